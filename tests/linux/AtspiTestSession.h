#pragma once
// A private D-Bus session with the accessibility bus beside it, as a desktop session has, for
// the tests of AtspiFocusedText. libatspi connects once per process, so the session is the
// process's: made by the first test that asks, before its AtspiFocusedText, which finds the
// bus through the environment (the launcher also names it on the X display's root window
// while it runs), and ended when the process ends. UI thread.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "support/WaitUntil.h"

namespace ressona::test {

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class AtspiTestSession {
 public:
  // Whether the session bus and the accessibility bus's launcher are up.
  static bool Start() {
    static AtspiTestSession session;
    return session.started_;
  }

  // A folder for the test's own files, kept for the process.
  static const std::filesystem::path& Folder() {
    static TemporaryFolder folder("ressona-atspi");
    return folder.Path();
  }

 private:
  AtspiTestSession()
      : session_({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, {},
                 Folder() / "session-bus") {
    std::string address;
    started_ = WaitUntil(
        [&] {
          address = FileText(Folder() / "session-bus");
          return address.find('\n') != std::string::npos;
        },
        std::chrono::seconds(10));
    address.erase(address.find_last_not_of('\n') + 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    launcher_.emplace(std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher",
                                               "--launch-immediately"});
    // Until it holds its name, a call to it would have the session bus start another.
    started_ = started_ && WaitUntil(
                              [] {
                                return RunTool({"dbus-send", "--session", "--print-reply",
                                                "--dest=org.freedesktop.DBus", "/",
                                                "org.freedesktop.DBus.NameHasOwner",
                                                "string:org.a11y.Bus"})
                                           .output.find("boolean true") != std::string::npos;
                              },
                              std::chrono::seconds(10));
  }
  ~AtspiTestSession() {
    launcher_.reset();
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }

  ChildProcess session_;
  std::optional<ChildProcess> launcher_;
  bool started_ = false;
};

}  // namespace ressona::test
