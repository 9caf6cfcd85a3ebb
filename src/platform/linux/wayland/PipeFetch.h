#pragma once
// One reading of what another application writes into a pipe, without making the UI thread
// wait: the bytes are taken as they come, from the UI thread's loop, until the writer closes
// its end or the patience has passed. UI thread.
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/profile/UniqueFd.h"

namespace ressona::linux_ground {

class PipeFetch {
 public:
  // Everything written; nothing when the writer had not closed its end in time.
  using Done = std::function<void(std::optional<std::string> bytes)>;

  // Takes fd, the pipe's read end, and closes it once done has been called. done is called
  // once, from the loop (the pipe's notifier or the patience timer), never inside this
  // constructor.
  PipeFetch(int fd, std::chrono::milliseconds patience, Done done);
  PipeFetch(const PipeFetch&) = delete;
  PipeFetch& operator=(const PipeFetch&) = delete;

 private:
  void Take();
  void Finish(std::optional<std::string> bytes);

  UniqueFd fd_;
  std::string bytes_;
  QSocketNotifier notifier_;
  QTimer patience_;
  Done done_;
};

}  // namespace ressona::linux_ground
