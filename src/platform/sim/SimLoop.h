#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/EventLoop.h"
#include "platform/sim/EventQueue.h"

namespace ressona::sim {

class SimWorld;

// One copy's message loop on the world's timeline. It dispatches its own events and the
// world's actions (the simulated user), never another copy's. Single-threaded: Post too is
// called on the test's thread.
class SimLoop : public EventLoop {
 public:
  // A loop that waits with nothing but timers queued gives up after this much quiet time.
  static constexpr std::uint64_t kQuietLimitMs = 60000;

  SimLoop(SimWorld& world, std::string copyName);
  ~SimLoop() override;
  SimLoop(const SimLoop&) = delete;
  SimLoop& operator=(const SimLoop&) = delete;

  TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) override;
  void StopTimer(TimerId id) override;
  void Post(std::function<void()> task) override;
  // Dispatches what is due now for this copy and the world; never moves the clock.
  void ProcessMessages() override;
  // Dispatches this copy's events and the world's in time order, moving the clock to each,
  // until done(). Returns anyway when nothing is queued, or when only timers are and they
  // have ticked for kQuietLimitMs with no other event. Journals "loop enter" / "loop leave".
  void RunUntil(const std::function<bool()>& done) override;

  // Runs task at world time due (Elapsed); for the fakes whose events come later.
  EventKey PostAt(std::uint64_t due, std::function<void()> task);
  void Cancel(const EventKey& key);

 private:
  struct Timer {
    std::uint32_t interval;
    std::function<void()> onTick;
    std::optional<EventKey> pending;
  };
  void QueueTick(TimerId id, std::uint64_t due);
  void Tick(TimerId id, std::uint64_t due);
  Scope Mine() const { return Scope{false, this}; }

  SimWorld& world_;
  std::string copyName_;
  std::map<TimerId, Timer> timers_;
  TimerId nextTimer_ = 1;
};

}  // namespace ressona::sim
