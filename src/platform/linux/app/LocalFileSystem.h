#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace ressona::linux_ground {

// The bytes of the file at path (UTF-8), only when it is a regular file of at most
// FileSystem::kMaxFileSize bytes; nullopt at once for anything else (a folder, a device, a
// FIFO) and when it cannot be opened or read. Never waits: opening a device can act on it,
// and opening a FIFO waits for a writer. Any thread.
inline std::optional<std::string> ReadRegularFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  // Closes the descriptor on every way out.
  struct Descriptor {
    int fd;
    ~Descriptor() { close(fd); }
  } file{fd};
  // The name may have been replaced by something else since the check.
  if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) > FileSystem::kMaxFileSize)
    return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(file.fd, buffer, sizeof buffer);
    if (got == 0) return bytes;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() > FileSystem::kMaxFileSize) return std::nullopt;
  }
}

// Files read from the disk, whose names are UTF-8: a Windows-1252 name is converted, a name
// as the command line gave it is taken as it is. UI thread.
class LocalFileSystem : public FileSystem {
 public:
  std::optional<std::string> ReadFile(const std::string& name) override;
  std::optional<std::string> ReadFileByGivenName(const std::string& givenName) override;
};

}  // namespace ressona::linux_ground
