#pragma once
#include <optional>
#include <string>

namespace ressona {

// Reading a named file the way the memo loads one. UI thread.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The file's bytes; a relative name is resolved against this copy's current directory.
  // nullopt when it cannot be opened or read.
  virtual std::optional<std::string> ReadFile(const std::string& name) = 0;
};

}  // namespace ressona
