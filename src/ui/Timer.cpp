#include "ui/Timer.h"

namespace ressona::ui {

Timer::Timer(EventLoop& loop, std::uint32_t intervalMs, bool enabled)
    : loop_(loop), interval_(intervalMs) {
  SetEnabled(enabled);
}

Timer::~Timer() { SetEnabled(false); }

void Timer::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  if (enabled) {
    id_ = loop_.StartTimer(interval_, [this] {
      if (OnTimer) OnTimer();
    });
  } else {
    loop_.StopTimer(id_);
    id_ = 0;
  }
}

void Timer::SetInterval(std::uint32_t ms) {
  interval_ = ms;
  if (Enabled()) {
    SetEnabled(false);
    SetEnabled(true);
  }
}

}  // namespace ressona::ui
