#pragma once
// How long a capture waits for the copy it asked for. An application where the copy keys copy
// nothing (nothing selected, or keys of its own) never changes the clipboard; without a limit
// the capture would take the user's own next copy, however much later, as its answer. UI
// thread.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/EventLoop.h"
#include "ui/Timer.h"

namespace ressona {

class CaptureWait {
 public:
  // Measured from the copy keys to the new clipboard owner, on a machine busy building: at most
  // 12 ms in mousepad, featherpad and a plain GtkTextView, 112 ms for a word and 917 ms for a
  // whole document of 160 KB in LibreOffice Writer.
  static constexpr std::uint32_t kLimitMs = 2000;

  CaptureWait(EventLoop& loop, std::function<void()> onGivenUp)
      : timer_(loop, kLimitMs, false), onGivenUp_(std::move(onGivenUp)) {
    timer_.OnTimer = [this] {
      timer_.SetEnabled(false);
      onGivenUp_();
    };
  }

  // A capture's copy keys have been sent: the wait starts again from now.
  void Start() {
    timer_.SetEnabled(false);
    timer_.SetEnabled(true);
  }
  // No capture waits for a copy any longer.
  void Stop() { timer_.SetEnabled(false); }

 private:
  ui::Timer timer_;
  std::function<void()> onGivenUp_;
};

}  // namespace ressona
