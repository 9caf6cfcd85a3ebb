#pragma once
// What the Wayland tests share: the session run-under-compositor.sh made, the editors they read
// from as native Wayland clients, and the user's hand there, as the compositor lets a test type
// and select.
#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace ressona::linux_ground {

// The process's one QCoreApplication, made by the first suite that needs it and never
// destroyed: the test itself shows no window, on X11 or Wayland.
inline void EnsureCoreApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "wayland_tests";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

struct Editor {
  const char* name;
  const char* toolkit;
  std::vector<std::string> argv;  // the document's path follows
};

inline std::ostream& operator<<(std::ostream& out, const Editor& editor) {
  return out << editor.name;
}

inline const std::vector<Editor>& Editors() {
  static const std::vector<Editor> editors{
      {"mousepad", "GTK 3", {"mousepad", "--disable-server"}},
      {"gnome_text_editor", "GTK 4", {"gnome-text-editor", "--standalone"}},
      {"featherpad", "Qt 5", {"featherpad"}}};
  return editors;
}

// The editor's environment: a native Wayland client with its accessibility on, its settings
// in `home`.
inline std::map<std::string, std::string> EditorEnvironment(const std::filesystem::path& home) {
  return {{"GDK_BACKEND", "wayland"},
          {"QT_QPA_PLATFORM", "wayland"},
          {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"},
          {"HOME", home.string()},
          {"XDG_CONFIG_HOME", (home / "config").string()},
          {"NO_AT_BRIDGE", ""}};
}

inline std::string Compositor() {
  const char* name = std::getenv("RESSONA_WAYLAND_COMPOSITOR");
  return name != nullptr ? name : "";
}

inline std::filesystem::path Logs() {
  const char* logs = std::getenv("RESSONA_WAYLAND_LOGS");
  return logs != nullptr ? logs : std::filesystem::temp_directory_path();
}

inline bool User(const std::vector<std::string>& argv) {
  return test::RunTool(argv, {}, std::chrono::seconds(15)).exitCode == 0;
}

inline std::string UserScript() {
  return (std::filesystem::path(RESSONA_WAYLAND_TESTS) / "wayland_user.py").string();
}

// The user types one character where the keyboard is: with sway's virtual keyboard, else as
// an insert over AT-SPI (KWin offers a test no keyboard).
inline bool Type(const std::string& character) {
  // Each wtype is a new keyboard, which takes the window's focus away and back: the key waits.
  if (Compositor() == "sway") return User({"wtype", "-s", "300", character});
  return User({"/usr/bin/python3", UserScript(), "insert", character});
}

// The user selects from start to end over AT-SPI, also on sway: there wtype's keys other than
// text (-k Left) did not reach mousepad.
inline bool Select(int start, int end) {
  return User({"/usr/bin/python3", UserScript(), "select", std::to_string(start),
               std::to_string(end)});
}

}  // namespace ressona::linux_ground
