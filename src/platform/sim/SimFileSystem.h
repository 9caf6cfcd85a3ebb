#pragma once
#include <filesystem>

#include "platform/FileSystem.h"

namespace ressona::sim {

// Real files, with relative names resolved against this copy's own current directory.
class SimFileSystem : public FileSystem {
 public:
  SimFileSystem();
  void SetCurrentDirectory(std::filesystem::path path) { currentDirectory_ = std::move(path); }
  // name is Windows-1252.
  std::optional<std::string> ReadFile(const std::string& name) override;
  // givenName is UTF-8, as a command line on Linux gives it.
  std::optional<std::string> ReadFileByGivenName(const std::string& givenName) override;

 private:
  std::optional<std::string> ReadPath(std::filesystem::path path);

  std::filesystem::path currentDirectory_;
};

}  // namespace ressona::sim
