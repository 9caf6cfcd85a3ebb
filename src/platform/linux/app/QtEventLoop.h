#pragma once
#include <map>
#include <memory>

#include "platform/EventLoop.h"

namespace ressona::linux_ground {

// The UI thread's message loop on Qt's event loop. Construct it on the UI thread after the
// QApplication exists.
class QtEventLoop : public EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;
  TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) override;
  void StopTimer(TimerId id) override;
  void Post(std::function<void()> task) override;
  void ProcessMessages() override;
  void RunUntil(const std::function<bool()>& done) override;

 private:
  class Receiver;
  struct Timer {
    int qtId;
    std::shared_ptr<std::function<void()>> onTick;
    bool tickWaiting = false;
  };
  void TimerFired(int qtId);
  void Tick(TimerId id);
  static void SendPostedTasks();
  static void WakeAfterHandler();

  std::unique_ptr<Receiver> receiver_;
  std::map<TimerId, Timer> timers_;
  std::map<int, TimerId> byQtId_;
  TimerId nextId_ = 1;
};

}  // namespace ressona::linux_ground
