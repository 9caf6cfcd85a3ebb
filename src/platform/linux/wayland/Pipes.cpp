#include "wayland/Pipes.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace ressona::linux_ground {

namespace {

void MakeNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

int MillisecondsLeft(Deadline deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline -
                                                           std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

std::optional<std::pair<int, int>> MakePipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  return std::pair{ends[0], ends[1]};
}

ReadStep ReadAvailable(int fd, std::string& into) {
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ReadStep::kMore;
    return ReadStep::kEnd;
  }
}

std::optional<std::string> ReadToEnd(int fd, Deadline deadline) {
  MakeNonBlocking(fd);
  std::string text;
  for (;;) {
    if (ReadAvailable(fd, text) == ReadStep::kEnd) return text;
    int left = MillisecondsLeft(deadline);
    if (left == 0) return std::nullopt;
    pollfd readable{fd, POLLIN, 0};
    poll(&readable, 1, left);
  }
}

PipeWrite::PipeWrite(int fd, std::string bytes, Deadline deadline)
    : fd_(fd), bytes_(std::move(bytes)), deadline_(deadline) {
  MakeNonBlocking(fd_);
}

PipeWrite::PipeWrite(PipeWrite&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      bytes_(std::move(other.bytes_)),
      written_(other.written_),
      deadline_(other.deadline_) {}

PipeWrite::~PipeWrite() {
  if (fd_ >= 0) close(fd_);
}

bool PipeWrite::Continue() {
  while (written_ < bytes_.size()) {
    ssize_t put = write(fd_, bytes_.data() + written_, bytes_.size() - written_);
    if (put > 0) {
      written_ += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
        std::chrono::steady_clock::now() < deadline_)
      return false;
    break;  // the reader has gone, or it took too long
  }
  close(std::exchange(fd_, -1));
  return true;
}

}  // namespace ressona::linux_ground
