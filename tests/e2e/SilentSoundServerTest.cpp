// A sound server that takes connections and never answers: a start that hands its request
// over never asks it anything, and a first start shows its window and says the speech is
// discarded instead of waiting for it.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "RessonaTest.h"

namespace ressona::e2e {
namespace {

class SilentSoundServerTest : public RessonaTest {
 protected:
  void SetUp() override {
    RessonaTest::SetUp();
    if (IsSkipped()) return;
    // Connections wait in the listen queue, accepted by the kernel and never read.
    socketPath_ = Folder() / "pulse.sock";
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath_.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener_, 16), 0);
  }
  void TearDown() override {
    if (listener_ >= 0) ::close(listener_);
    RessonaTest::TearDown();
  }

  // Starts the program with its speech meant for the silent server.
  ChildProcess& StartAgainstServer(const std::vector<std::string>& request) {
    std::vector<std::string> argv{RESSONA_PROGRAM};
    argv.insert(argv.end(), request.begin(), request.end());
    started_.push_back(std::make_unique<ChildProcess>(
        argv,
        std::map<std::string, std::string>{
            {"XDG_CONFIG_HOME", (Folder() / "config").string()},
            {"RESSONA_AUDIO", ""},
            {"PULSE_SERVER", "unix:" + socketPath_.string()},
        },
        std::filesystem::path{}, Errors()));
    return *started_.back();
  }
  std::filesystem::path Errors() const { return Folder() / "stderr.txt"; }
  std::string ErrorsSaid() const {
    std::ifstream file(Errors());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path socketPath_;
  int listener_ = -1;
  std::vector<std::unique_ptr<ChildProcess>> started_;
};

TEST_F(SilentSoundServerTest, HandOverEndsWithoutWaitingAndTheRunningCopyReadsTheRequest) {
  Start({"/SN:", "/I:C", "/L:1", "Bon dia"}, "running");
  WaitForMainWindow();
  Recording first = WaitForSpeechEnd(Wav("running"), 0, kPatience);
  ASSERT_GT(first.Rms(), kSpeechRms);

  // The patience catches a hang; libpulse's own wait for a silent server is 30 s.
  EXPECT_EQ(StartAgainstServer({"/SN:", "/I:C", "/L:1", "Bona nit a tothom"}).WaitForExit(kPatience),
            0);

  Recording heard = WaitForSpeechEnd(Wav("running"), first.samples.size(), kPatience);
  ASSERT_GT(heard.samples.size(), first.samples.size());
  EXPECT_GT(heard.Rms(first.samples.size()), kSpeechRms);
}

TEST_F(SilentSoundServerTest, FirstStartShowsItsWindowAndSaysSpeechIsDiscarded) {
  ChildProcess& program = StartAgainstServer({"/SN:", "Bon dia"});
  WindowId window = WaitForMainWindow();
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(WaitUntil([&] { return ErrorsSaid().find("no sound server") != std::string::npos; }))
      << ErrorsSaid();
  // The window answers the user: it ends when told to.
  EXPECT_EQ(Quit(program, window), 0);
}

}  // namespace
}  // namespace ressona::e2e
