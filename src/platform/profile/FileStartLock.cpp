#include "platform/profile/FileStartLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <thread>

namespace ressona {

FileStartLock::FileStartLock(std::filesystem::path folder, std::chrono::milliseconds wait)
    : file_(std::move(folder) / ".ressona-start.lock"), wait_(wait) {}

bool FileStartLock::Take() {
  if (held_) return true;
  // A descriptor of its own: flock belongs to the open file, so each start's open contends
  // with every other's, in this process too. Read-only is enough for flock.
  UniqueFd fd(::open(file_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666));
  if (!fd.Valid()) {
    std::cerr << "ressona: " << file_.string() << " cannot be opened; starting without waiting\n";
    return false;
  }
  // flock has no time limit of its own, and a holder that is stopped would keep every start
  // waiting: ask without blocking until the bound runs out.
  constexpr auto kPause = std::chrono::milliseconds(2);
  const auto deadline = std::chrono::steady_clock::now() + wait_;
  for (;;) {
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) break;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      // One write, so that the lines of starts that time out together do not mix.
      std::cerr << "ressona: another start has kept " + file_.string() + " locked for over " +
                       std::to_string(wait_.count()) + " ms; going on without it\n";
      return false;
    }
    std::this_thread::sleep_for(kPause);
  }
  held_.emplace(fd.Release());
  return true;
}

void FileStartLock::Release() {
  // Closing the only descriptor of the open file lets go of the lock.
  held_.reset();
}

}  // namespace ressona
