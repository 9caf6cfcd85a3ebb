#include "LocalFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/Text.h"

namespace ressona::linux_ground {

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

std::optional<std::string> ReadRegularFile(const std::string& path) {
  // Checked before opening: opening a device can act on it, and opening a FIFO waits for a writer.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) return std::nullopt;
  // The name may have been replaced by something else since the check.
  if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) > FileSystem::kMaxFileSize)
    return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t got = read(file.fd, buffer, sizeof buffer);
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

}  // namespace

std::optional<std::string> LocalFileSystem::ReadFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  return ReadRegularFile(AnsiToUtf8(name));
}

std::optional<std::string> LocalFileSystem::ReadFileByGivenName(const std::string& givenName) {
  if (givenName.empty()) return std::nullopt;
  return ReadRegularFile(givenName);
}

}  // namespace ressona::linux_ground
