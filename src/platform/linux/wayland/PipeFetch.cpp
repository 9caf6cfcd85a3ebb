#include "wayland/PipeFetch.h"

#include <fcntl.h>

#include <utility>

#include "wayland/Pipes.h"

namespace ressona::linux_ground {

PipeFetch::PipeFetch(int fd, std::chrono::milliseconds patience, Done done)
    : fd_(fd), notifier_(fd, QSocketNotifier::Read), done_(std::move(done)) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { Take(); });
  patience_.setSingleShot(true);
  QObject::connect(&patience_, &QTimer::timeout, [this] { Finish(std::nullopt); });
  patience_.start(patience);
}

void PipeFetch::Take() {
  if (ReadAvailable(fd_.Get(), bytes_) == ReadStep::kEnd) Finish(std::move(bytes_));
}

void PipeFetch::Finish(std::optional<std::string> bytes) {
  notifier_.setEnabled(false);
  patience_.stop();
  fd_.Close();
  if (Done done = std::exchange(done_, nullptr)) done(std::move(bytes));
}

}  // namespace ressona::linux_ground
