#pragma once
#include "platform/FileSystem.h"

namespace ressona::linux_ground {

// Files read from the disk, whose names are UTF-8: a Windows-1252 name is converted, a name
// as the command line gave it is taken as it is. UI thread.
class LocalFileSystem : public FileSystem {
 public:
  std::optional<std::string> ReadFile(const std::string& name) override;
  std::optional<std::string> ReadFileByGivenName(const std::string& givenName) override;
};

}  // namespace ressona::linux_ground
