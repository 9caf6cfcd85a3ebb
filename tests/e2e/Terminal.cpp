#include "Terminal.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace ressona::e2e {

namespace {

// The shown line fills every row above the command line of a terminal up to 100 rows high.
std::filesystem::path WrittenLoop(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path loop = folder / "read-loop.sh";
  std::ofstream(loop) << "#!/bin/sh\n"
                      << "cd '" << folder.string() << "' || exit 1\n"
                      << "i=0\n"
                      << "while [ \"$i\" -lt 100 ]; do echo '" << Terminal::kShownLine
                      << "'; i=$((i + 1)); done\n"
                      << ": > reading\n"
                      << "while IFS= read -r line; do printf '%s\\n' \"$line\" >> received; done\n";
  std::filesystem::permissions(loop, std::filesystem::perms::owner_all);
  return loop;
}

std::map<std::string, std::string> Environment(const std::filesystem::path& home) {
  return {
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / "config").string()},
      {"XDG_CACHE_HOME", (home / "cache").string()},
      // lxterminal hands a start to a running one through a socket here.
      {"XDG_RUNTIME_DIR", home.string()},
      {"GSETTINGS_BACKEND", "memory"},
      {"DBUS_SESSION_BUS_ADDRESS", ""},
      {"NO_AT_BRIDGE", "1"},
  };
}

}  // namespace

Terminal::Terminal(const TerminalKind& kind, const std::filesystem::path& folder)
    : folder_(folder),
      process_({kind.program, kind.titleOption, kTitle, "-e", WrittenLoop(folder).string()},
               Environment(folder), "/dev/null", "/dev/null") {}

bool Terminal::Reading() const { return std::filesystem::exists(folder_ / "reading"); }

std::vector<std::string> Terminal::ReceivedLines() const {
  std::vector<std::string> lines;
  std::ifstream received(folder_ / "received", std::ios::binary);
  for (std::string line; std::getline(received, line);) lines.push_back(line);
  return lines;
}

}  // namespace ressona::e2e
