#include "platform/sim/SimFileSystem.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "common/Text.h"

namespace ressona::sim {

SimFileSystem::SimFileSystem() : currentDirectory_(std::filesystem::current_path()) {}

std::optional<std::string> SimFileSystem::ReadFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  return ReadPath(AnsiToUtf8(name));
}

std::optional<std::string> SimFileSystem::ReadFileByGivenName(const std::string& givenName) {
  if (givenName.empty()) return std::nullopt;
  return ReadPath(givenName);
}

std::optional<std::string> SimFileSystem::ReadPath(std::filesystem::path path) {
  if (path.is_relative()) path = currentDirectory_ / path;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileSize) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace ressona::sim
