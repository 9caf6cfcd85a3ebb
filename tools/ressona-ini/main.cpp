// ressona-ini: reads or writes one value of the program's INI settings, the way the program
// itself does. Arguments are bytes as given (Windows-1252 in, Windows-1252 out).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/IniFile.h"
#include "platform/profile/ProfileFolder.h"

namespace {

constexpr int kUsageError = 2;
constexpr std::size_t kDefaultSize = 65536;

constexpr std::string_view kUsage =
    "usage: ressona-ini get FILE SECTION KEY [DEFAULT] [SIZE]\n"
    "       ressona-ini set FILE SECTION KEY VALUE\n"
    "\n"
    "get prints the value (or DEFAULT, empty unless given) cut to SIZE - 1 bytes;\n"
    "SIZE is the reader's buffer size, 65536 unless given.\n"
    "set writes the value; it exits with 1 when the file cannot be written.\n"
    "A FILE name without '/' is in the settings folder ($XDG_CONFIG_HOME/tramuc,\n"
    "else ~/.config/tramuc); one with '/' is used as given.\n";

int Usage() {
  std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
  return kUsageError;
}

std::filesystem::path ResolveFile(std::string_view name) {
  if (name.find('/') == std::string_view::npos) return ressona::SettingsFolder() / name;
  return name;
}

std::optional<std::size_t> ParseSize(std::string_view text) {
  std::size_t size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return size;
}

int Get(const std::vector<std::string_view>& args) {
  std::optional<std::size_t> size = kDefaultSize;
  if (args.size() == 6) size = ParseSize(args[5]);
  if (!size) return Usage();
  const std::string value = ressona::ReadIniString(ResolveFile(args[1]), args[2], args[3],
                                                   args.size() >= 5 ? args[4] : "", *size);
  std::fwrite(value.data(), 1, value.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

int Set(const std::vector<std::string_view>& args) {
  const std::filesystem::path file = ResolveFile(args[1]);
  if (ressona::WriteIniString(file, args[2], args[3], args[4])) return 0;
  std::fprintf(stderr,
               "ressona-ini: cannot write %s (its folder must exist, and the file and the "
               "folder must be writable)\n",
               file.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
    return 0;
  }
  if (!args.empty() && args[0] == "get" && args.size() >= 4 && args.size() <= 6) return Get(args);
  if (!args.empty() && args[0] == "set" && args.size() == 5) return Set(args);
  return Usage();
}
