#include "Editor.h"

#include <unistd.h>

#include <map>
#include <regex>

namespace ressona::e2e {

namespace {

std::map<std::string, std::string> Environment(const std::filesystem::path& home) {
  return {
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / "config").string()},
      {"XDG_DATA_HOME", (home / "data").string()},
      {"XDG_CACHE_HOME", (home / "cache").string()},
      // GTK settings in memory: nothing read from an earlier run, nothing written.
      {"GSETTINGS_BACKEND", "memory"},
      // No session bus: each start is an instance of its own, never a window of another.
      {"DBUS_SESSION_BUS_ADDRESS", ""},
      {"NO_AT_BRIDGE", "1"},
  };
}

}  // namespace

Editor::Editor(const EditorKind& kind, const std::filesystem::path& document,
               const std::filesystem::path& home)
    : kind_(kind),
      document_(document),
      process_({kind.program, document.string()}, Environment(home), "/dev/null") {}

std::string Editor::WindowPattern() const {
  static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(document_.filename().string(), kSpecial, R"(\$&)");
}

int Editor::LineMiddle(int line) const {
  int top = ::geteuid() == 0 ? kind_.rootWarningHeight : 0;
  return top + kind_.firstLineMiddle + (line - 1) * kind_.lineHeight;
}

}  // namespace ressona::e2e
