#pragma once
#include "platform/FileSystem.h"

namespace ressona::linux_ground {

// Files named in Windows-1252, read from the disk as UTF-8 paths. UI thread.
class LocalFileSystem : public FileSystem {
 public:
  std::optional<std::string> ReadFile(const std::string& name) override;
};

}  // namespace ressona::linux_ground
