#include "platform/profile/ProfileFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/profile/IniFile.h"

namespace ressona {

namespace {

// An absolute path in the variable, or nothing: the XDG rules say a relative one is ignored.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

std::filesystem::path HomeFolder() {
  std::filesystem::path home = AbsoluteFromEnvironment("HOME");
  if (!home.empty()) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "/";
}

}  // namespace

ProfileFolder::ProfileFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
  // It stands for the Windows directory, which is always there. When it cannot be made,
  // every write reports failure and every read gives its default.
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
}

// A bare name lives in the folder; a path with folders in it is taken as given, as Windows
// does with a full path.
std::string ProfileFolder::GetString(std::string_view file, std::string_view section,
                                     std::string_view key, std::string_view defaultValue,
                                     std::size_t size) {
  return ReadIniString(folder_ / file, section, key, defaultValue, size);
}

bool ProfileFolder::WriteString(std::string_view file, std::string_view section,
                                std::string_view key, std::string_view value) {
  return WriteIniString(folder_ / file, section, key, value);
}

std::filesystem::path SettingsFolder() {
  std::filesystem::path config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
  if (config.empty()) config = HomeFolder() / ".config";
  std::filesystem::path folder = config / "tramuc";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace ressona
