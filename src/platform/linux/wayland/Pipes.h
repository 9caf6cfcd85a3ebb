#pragma once
// The ends of the pipes a data-control transfer goes through. The other end belongs to
// another application, which may be slow, stopped or hostile: no call here waits past its
// deadline. Any thread.
#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace ressona::linux_ground {

using Deadline = std::chrono::steady_clock::time_point;

// Milliseconds left until the deadline, rounded up so that a wait of that long reaches it;
// 0 once it has passed.
int MillisecondsLeft(Deadline deadline);

// A new pipe, both ends close-on-exec: [0] to read, [1] to write. Nothing when the process
// has no descriptors left.
std::optional<std::pair<int, int>> MakePipe();

// What one read of a non-blocking descriptor brought.
enum class ReadStep { kMore, kEnd };
// Appends what can be read now; kEnd at the end of the data, or on an error.
ReadStep ReadAvailable(int fd, std::string& into);

// Everything the writer sends until it closes its end, or nothing when the deadline comes
// first. Makes fd non-blocking.
std::optional<std::string> ReadToEnd(int fd, Deadline deadline);

// Bytes written to a reader as fast as it takes them, never blocking: the writer's loop
// polls fd for POLLOUT and calls Continue. Owns fd and closes it when done or dropped.
class PipeWrite {
 public:
  PipeWrite(int fd, std::string bytes, Deadline deadline);
  ~PipeWrite();
  PipeWrite(PipeWrite&& other) noexcept;
  PipeWrite& operator=(PipeWrite&&) = delete;
  PipeWrite(const PipeWrite&) = delete;
  PipeWrite& operator=(const PipeWrite&) = delete;

  int Fd() const { return fd_; }
  Deadline Until() const { return deadline_; }
  // Writes what the pipe takes now; true once all is written, the reader has gone, or the
  // deadline has passed: then the descriptor is closed.
  bool Continue();

 private:
  int fd_;
  std::string bytes_;
  std::size_t written_ = 0;
  Deadline deadline_;
};

}  // namespace ressona::linux_ground
