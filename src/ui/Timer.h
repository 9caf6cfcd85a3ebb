#pragma once
#include <cstdint>
#include <functional>

#include "platform/EventLoop.h"

namespace ressona::ui {

// A form's timer: while enabled, OnTimer runs every Interval() ms on the UI thread.
class Timer {
 public:
  Timer(EventLoop& loop, std::uint32_t intervalMs, bool enabled);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return id_ != 0; }
  void SetEnabled(bool enabled);
  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t ms);
  std::function<void()> OnTimer;

 private:
  EventLoop& loop_;
  std::uint32_t interval_;
  TimerId id_ = 0;
};

}  // namespace ressona::ui
