// A writer of the settings folder stopped (SIGSTOP) while it holds one of its locks: a start
// waits a bounded time for it, goes on, says so on standard error, reads its request, and
// leaves every settings file whole.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RessonaTest.h"
#include "SpokenLength.h"

namespace ressona::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSpeech = "speech";
// The longest lock wait of a start (the start lock's), and time enough for a start on a busy
// machine besides.
constexpr std::chrono::seconds kBound(5);
constexpr std::chrono::seconds kStartTime(10);
constexpr double kLengthTolerance = 0.10;
// The request as a start stores it: every argument with a blank after it, /SN: taken out.
constexpr const char* kRequestText = "/S:U /I:C /L:1  Bon dia";

struct HeldLock {
  const char* lockFile;  // in the settings folder
  const char* said;      // what standard error names
};

// A process of its own that takes the lock and stops itself while holding it, as a writer
// stopped halfway through an edit.
class StoppedHolder {
 public:
  explicit StoppedHolder(const fs::path& lock) {
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only calls that are safe after fork in a process with threads.
      const int fd = ::open(lock.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      ::raise(SIGSTOP);
      ::_exit(0);
    }
    int status = 0;
    stopped_ = pid_ > 0 && ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  }
  ~StoppedHolder() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  StoppedHolder(const StoppedHolder&) = delete;
  StoppedHolder& operator=(const StoppedHolder&) = delete;
  bool Stopped() const { return stopped_; }
  // Lets it go on: it ends, and the lock with it.
  void Resume() {
    ::kill(pid_, SIGCONT);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

void PrintTo(const HeldLock& lock, std::ostream* out) { *out << lock.lockFile; }

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoppedWriterTest : public RessonaTest {
 protected:
  fs::path Settings() const { return Folder() / "config" / "tramuc"; }
  fs::path Errors() const { return Folder() / "stderr.txt"; }

  // As RessonaTest::Start, with standard error kept.
  ChildProcess& StartKeepingErrors(const std::vector<std::string>& request) {
    std::vector<std::string> argv{RESSONA_PROGRAM};
    argv.insert(argv.end(), request.begin(), request.end());
    started_.push_back(std::make_unique<ChildProcess>(
        argv,
        std::map<std::string, std::string>{
            {"XDG_CONFIG_HOME", (Folder() / "config").string()},
            {"RESSONA_AUDIO", "wav:" + Wav(kSpeech).string()},
        },
        fs::path{}, Errors()));
    return *started_.back();
  }

  std::size_t Heard() { return ReadRecording(Wav(kSpeech)).samples.size(); }

  // Waits for speech after `heardBefore` and for its end; whether it lasts as long as
  // espeak-ng's `text`.
  void ExpectHeard(const std::string& text, std::size_t heardBefore) {
    ASSERT_TRUE(WaitUntil([&] { return Heard() > heardBefore; })) << "nothing was heard";
    const Recording heard = WaitForSpeechEnd(Wav(kSpeech), heardBefore, kPatience);
    const double expected = ReferenceSeconds(text, Wav("reference"));
    EXPECT_NEAR(SpokenSeconds(heard, heardBefore), expected, kLengthTolerance * expected)
        << "against espeak-ng's length for \"" << text << "\"";
  }

 private:
  std::vector<std::unique_ptr<ChildProcess>> started_;
};

class StoppedSettingsWriterTest : public StoppedWriterTest,
                                  public ::testing::WithParamInterface<HeldLock> {
 protected:
  bool Locked(const std::string& file) const { return GetParam().lockFile == "." + file + ".lock"; }

  // No file half-written: the locked one is as it was, the other holds what it held and what
  // the program wrote, and no temporary file of an edit is left behind.
  void ExpectWhole(const std::map<std::string, std::string>& before) {
    for (const auto& [file, bytes] : before) {
      SCOPED_TRACE(file);
      if (Locked(file)) {
        EXPECT_EQ(Bytes(Settings() / file), bytes) << "changed while it was locked";
      } else {
        EXPECT_EQ(Setting(file, "FI", "fi"), "1");
      }
    }
    if (!Locked("Ressona.ini")) EXPECT_NE(Setting("Ressona.ini", "LlibreriaRessona", "F9"), "");
    if (!Locked("vezurevedadazu.ini"))
      EXPECT_EQ(Setting("vezurevedadazu.ini", "LLEGEIX", "RESSONA"), kRequestText);
    for (const auto& entry : fs::directory_iterator(Settings()))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " left behind";
  }
};

TEST_P(StoppedSettingsWriterTest, StartGoesOnWithinTheBoundAndSaysSo) {
  for (const char* file : {"Ressona.ini", "vezurevedadazu.ini"}) ChangeSetting(file, "FI", "fi", "1");
  const std::map<std::string, std::string> before{
      {"Ressona.ini", Bytes(Settings() / "Ressona.ini")},
      {"vezurevedadazu.ini", Bytes(Settings() / "vezurevedadazu.ini")}};
  StoppedHolder holder(Settings() / GetParam().lockFile);
  ASSERT_TRUE(holder.Stopped()) << "the holder did not take the lock and stop";

  ChildProcess& program = StartKeepingErrors({"/S:U", "/I:C", "/L:1", "/SN:", "Bon", "dia"});
  std::optional<WindowId> window = Display().WaitForWindow(kMainWindow, kBound + kStartTime);
  ASSERT_TRUE(window) << "no main window within " << (kBound + kStartTime).count() << " s";
  EXPECT_NE(Bytes(Errors()).find(GetParam().said), std::string::npos)
      << "standard error: " << Bytes(Errors());

  ExpectHeard("Bon dia", 0);

  EXPECT_EQ(Quit(program, *window), 0);
  ExpectWhole(before);
}

// A running copy, and a second start that cannot store its request in the shared file: asked
// to read, the running copy would read the request stored before, so it is not asked.
TEST_F(StoppedWriterTest, ARequestThatCannotBeStoredIsNotHandedOver) {
  Start({"/S:U", "/I:C", "/L:1", "/SN:", "Bon", "dia"}, kSpeech);
  WaitForMainWindow();
  ExpectHeard("Bon dia", 0);
  std::size_t before = Heard();

  StoppedHolder holder(Settings() / ".vezurevedadazu.ini.lock");
  ASSERT_TRUE(holder.Stopped()) << "the holder did not take the lock and stop";
  EXPECT_EQ(StartKeepingErrors({"/S:U", "/I:C", "/L:1", "/SN:", "Bona nit"}).WaitForExit(kStartTime), 1);
  EXPECT_NE(Bytes(Errors()).find("vezurevedadazu.ini not written"), std::string::npos)
      << "standard error: " << Bytes(Errors());

  // Once the lock is free a request is handed over, and only it is read.
  holder.Resume();
  EXPECT_EQ(StartKeepingErrors({"/S:U", "/I:C", "/L:1", "/SN:", "Bona nit a tothom"}).WaitForExit(kStartTime), 0);
  ExpectHeard("Bona nit a tothom", before);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, StoppedSettingsWriterTest,
    ::testing::Values(HeldLock{".Ressona.ini.lock", "Ressona.ini not written"},
                      HeldLock{".vezurevedadazu.ini.lock", "vezurevedadazu.ini not written"},
                      HeldLock{".ressona-start.lock", ".ressona-start.lock locked for over"}),
    [](const auto& info) {
      std::string name;
      for (char c : std::string(info.param.lockFile))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

}  // namespace
}  // namespace ressona::e2e
