#pragma once
#include <cstdint>
#include <functional>

namespace ressona {

using TimerId = std::uint64_t;  // 0 = no timer

// The thread's message loop: timers, posted tasks, ProcessMessages and (nested) loops.
// Everything but Post is called on the UI thread.
class EventLoop {
 public:
  virtual ~EventLoop() = default;
  // Calls onTick on the UI thread every intervalMs until StopTimer. A tick that falls due
  // while the previous tick of the same timer still waits is not queued a second time.
  virtual TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) = 0;
  // Unknown or already stopped ids are ignored; a tick already due is dropped.
  virtual void StopTimer(TimerId id) = 0;
  // Any thread. Runs task on the UI thread, after what was posted before it.
  virtual void Post(std::function<void()> task) = 0;
  // Dispatches everything that is due now, then returns (Application.ProcessMessages).
  virtual void ProcessMessages() = 0;
  // Dispatches, waiting for more, until done() holds (checked before each wait). Nests:
  // modal dialogs and the main loop both use it.
  virtual void RunUntil(const std::function<bool()>& done) = 0;
};

}  // namespace ressona
