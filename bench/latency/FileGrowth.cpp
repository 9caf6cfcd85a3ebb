#include "FileGrowth.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ressona::latency {

FileGrowth::FileGrowth(std::filesystem::path file) : file_(std::move(file)) {
  inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_ < 0) throw std::runtime_error(std::string("inotify: ") + std::strerror(errno));
  const std::filesystem::path folder = file_.parent_path();
  if (inotify_add_watch(inotify_, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE) < 0) {
    ::close(inotify_);
    throw std::runtime_error("cannot watch " + folder.string() + ": " + std::strerror(errno));
  }
  size_ = Size();
}

FileGrowth::~FileGrowth() { ::close(inotify_); }

std::uintmax_t FileGrowth::Size() const {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(file_, error);
  return error ? 0 : size;
}

bool FileGrowth::ReadPending() {
  alignas(inotify_event) char buffer[16384];
  const std::string name = file_.filename().string();
  bool concerned = false;
  for (;;) {
    ssize_t length = ::read(inotify_, buffer, sizeof buffer);
    if (length <= 0) return concerned;
    for (char* at = buffer; at < buffer + length;) {
      auto* event = reinterpret_cast<inotify_event*>(at);
      concerned = concerned || (event->len > 0 && name == event->name) ||
                  (event->mask & IN_Q_OVERFLOW) != 0;
      at += sizeof(inotify_event) + event->len;
    }
  }
}

void FileGrowth::Drain() {
  ReadPending();
  size_ = Size();
}

std::optional<Instant> FileGrowth::NextGrowth(Instant until) {
  for (;;) {
    Instant now = Clock::now();
    if (now >= until) return std::nullopt;
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now);
    timespec timeout{static_cast<time_t>(left.count() / 1000000000),
                     static_cast<long>(left.count() % 1000000000)};
    pollfd watch{inotify_, POLLIN, 0};
    if (::ppoll(&watch, 1, &timeout, nullptr) <= 0) continue;
    Instant seen = Clock::now();
    if (!ReadPending()) continue;
    std::uintmax_t size = Size();
    bool grew = size > size_;
    size_ = size;  // a file made anew starts again from its new size
    if (grew) return seen;
  }
}

std::optional<Instant> FileGrowth::WaitBeyond(std::uintmax_t bytes, Duration limit) {
  const Instant until = Clock::now() + limit;
  if (Size() > bytes) {
    size_ = Size();
    return Clock::now();
  }
  while (std::optional<Instant> grew = NextGrowth(until))
    if (size_ > bytes) return grew;
  return std::nullopt;
}

void FileGrowth::Follow(Duration span) {
  const Instant until = Clock::now() + span;
  while (NextGrowth(until)) {
  }
}

FileGrowth::Quiet FileGrowth::WaitUntilQuiet(Duration quiet, Duration limit) {
  const Instant start = Clock::now();
  const Instant deadline = start + limit;
  Quiet result;
  for (;;) {
    Instant quietBy = result.lastGrowth.value_or(start) + quiet;
    std::optional<Instant> grew = NextGrowth(std::min(quietBy, deadline));
    if (grew) {
      result.lastGrowth = grew;
      continue;
    }
    result.settled = quietBy <= deadline;
    return result;
  }
}

}  // namespace ressona::latency
