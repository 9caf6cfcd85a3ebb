#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace ressona {

// Reading a named file the way the memo loads one. UI thread.
class FileSystem {
 public:
  // A larger file counts as one that cannot be loaded: no text to read aloud is this long.
  static constexpr std::uintmax_t kMaxFileSize = 8 * 1024 * 1024;

  virtual ~FileSystem() = default;
  // The file's bytes; name is Windows-1252, and a relative name is resolved against this
  // copy's current directory.
  // nullopt at once, without waiting, for anything but a regular file of at most kMaxFileSize
  // bytes (a device, a FIFO, a folder), and when the file cannot be opened or read.
  virtual std::optional<std::string> ReadFile(const std::string& name) = 0;
  // The same for a name exactly as the command line gave it: its bytes, in this ground's own
  // encoding, which may hold characters that Windows-1252 has no form for.
  virtual std::optional<std::string> ReadFileByGivenName(const std::string& givenName) = 0;
};

}  // namespace ressona
