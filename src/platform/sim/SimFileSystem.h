#pragma once
#include <filesystem>

#include "platform/FileSystem.h"

namespace ressona::sim {

// Real files, with relative names resolved against this copy's own current directory.
class SimFileSystem : public FileSystem {
 public:
  SimFileSystem();
  void SetCurrentDirectory(std::filesystem::path path) { currentDirectory_ = std::move(path); }
  const std::filesystem::path& CurrentDirectory() const { return currentDirectory_; }
  // name is Windows-1252.
  std::optional<std::string> ReadFile(const std::string& name) override;

 private:
  std::filesystem::path currentDirectory_;
};

}  // namespace ressona::sim
