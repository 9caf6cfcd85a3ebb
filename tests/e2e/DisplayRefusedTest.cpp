// A display that lets the program's first connection in and turns the next one away (a server
// at its client limit, an access list changed meanwhile): the program says there is no display
// and ends with exit code 1, as it does without one, and never aborts.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "RessonaTest.h"

namespace ressona::e2e {
namespace {

std::string SocketPath(int display) { return "/tmp/.X11-unix/X" + std::to_string(display); }

sockaddr_un Address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof(address.sun_path) - 1);
  return address;
}

// A display of its own, ":N", that relays the first connection to the test's X server and
// closes every later one as soon as it comes.
class OneConnectionDisplay {
 public:
  explicit OneConnectionDisplay(int upstreamDisplay) : upstream_(SocketPath(upstreamDisplay)) {
    for (number_ = 300; std::filesystem::exists(SocketPath(number_)); ++number_) {
    }
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = Address(SocketPath(number_));
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 8) != 0 || ::pipe(stop_) != 0)
      throw std::runtime_error("cannot listen on " + SocketPath(number_));
    relay_ = std::thread([this] { Relay(); });
  }
  ~OneConnectionDisplay() {
    ::close(stop_[1]);
    relay_.join();
    ::close(stop_[0]);
    ::close(listener_);
    std::filesystem::remove(SocketPath(number_));
  }
  OneConnectionDisplay(const OneConnectionDisplay&) = delete;
  OneConnectionDisplay& operator=(const OneConnectionDisplay&) = delete;

  std::string Name() const { return ":" + std::to_string(number_); }

 private:
  // Relay thread.
  void Relay() {
    int client = -1, server = -1;
    for (;;) {
      pollfd watched[] = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0},
                          {client, POLLIN, 0}, {server, POLLIN, 0}};
      if (::poll(watched, 4, -1) < 0) continue;
      if (watched[0].revents) break;
      if (watched[1].revents & POLLIN) {
        int accepted = ::accept(listener_, nullptr, nullptr);
        if (client < 0 && !served_) {
          served_ = true;
          client = accepted;
          server = ::socket(AF_UNIX, SOCK_STREAM, 0);
          sockaddr_un address = Address(upstream_);
          ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        } else {
          ::close(accepted);
        }
      }
      if (!Pass(watched[2], client, server) || !Pass(watched[3], server, client)) {
        ::close(client);
        ::close(server);
        client = server = -1;
      }
    }
    if (client >= 0) ::close(client);
    if (server >= 0) ::close(server);
  }

  // False once either side has hung up.
  static bool Pass(const pollfd& from, int source, int target) {
    if (source < 0 || !from.revents) return true;
    char buffer[4096];
    ssize_t got = ::read(source, buffer, sizeof(buffer));
    return got > 0 && ::write(target, buffer, static_cast<std::size_t>(got)) == got;
  }

  std::string upstream_;
  int number_ = 0;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  bool served_ = false;
  std::thread relay_;
};

using DisplayRefusedTest = RessonaTest;

TEST_F(DisplayRefusedTest, QtTurnedAwayAfterTheCheckEndsWithTheNoDisplayMessage) {
  std::string display = std::getenv("DISPLAY");
  if (!display.starts_with(":")) GTEST_SKIP() << "needs a local display, not " << display;
  OneConnectionDisplay proxy(std::atoi(display.c_str() + 1));
  const std::filesystem::path errors = Folder() / "stderr.txt";

  ChildProcess program({RESSONA_PROGRAM, "Bon dia"},
                       {{"DISPLAY", proxy.Name()},
                        {"XDG_CONFIG_HOME", (Folder() / "config").string()},
                        {"RESSONA_AUDIO", "null"}},
                       {}, errors);

  EXPECT_EQ(program.WaitForExit(kPatience), 1);
  std::ifstream file(errors);
  std::string said{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_NE(said.find("ressona: no X display"), std::string::npos) << said;
}

}  // namespace
}  // namespace ressona::e2e
