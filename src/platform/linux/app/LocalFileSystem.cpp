#include "LocalFileSystem.h"

#include "common/Text.h"

namespace ressona::linux_ground {

std::optional<std::string> LocalFileSystem::ReadFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  return ReadRegularFile(AnsiToUtf8(name));
}

std::optional<std::string> LocalFileSystem::ReadFileByGivenName(const std::string& givenName) {
  if (givenName.empty()) return std::nullopt;
  return ReadRegularFile(givenName);
}

}  // namespace ressona::linux_ground
