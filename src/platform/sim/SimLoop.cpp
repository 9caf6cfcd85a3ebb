#include "platform/sim/SimLoop.h"

#include <algorithm>

#include "platform/sim/SimWorld.h"

namespace ressona::sim {

SimLoop::SimLoop(SimWorld& world, std::string copyName)
    : world_(world), copyName_(std::move(copyName)) {}

SimLoop::~SimLoop() { world_.events().RemoveOwner(this); }

TimerId SimLoop::StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) {
  TimerId id = nextTimer_++;
  timers_[id] = Timer{std::max<std::uint32_t>(intervalMs, 1), std::move(onTick), std::nullopt};
  QueueTick(id, world_.Elapsed() + timers_[id].interval);
  return id;
}

void SimLoop::StopTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  if (it->second.pending) world_.events().Cancel(*it->second.pending);
  timers_.erase(it);
}

void SimLoop::QueueTick(TimerId id, std::uint64_t due) {
  timers_.at(id).pending = world_.events().Add(due, this, true, [this, id, due] { Tick(id, due); });
}

void SimLoop::Tick(TimerId id, std::uint64_t due) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // The next tick is queued before this one runs, so it is the one tick that waits while this
  // handler runs (or sleeps, or runs a nested loop); the ticks it missed are not queued again.
  const std::uint64_t now = world_.Elapsed();
  const std::uint64_t interval = it->second.interval;
  QueueTick(id, due + interval * ((now - due) / interval + 1));
  // A copy: the handler may stop its own timer.
  std::function<void()> onTick = it->second.onTick;
  onTick();
}

void SimLoop::Post(std::function<void()> task) { PostAt(world_.Elapsed(), std::move(task)); }

EventKey SimLoop::PostAt(std::uint64_t due, std::function<void()> task) {
  return world_.events().Add(due, this, false, std::move(task));
}

void SimLoop::Cancel(const EventKey& key) { world_.events().Cancel(key); }

void SimLoop::ProcessMessages() {
  EventQueue& events = world_.events();
  while (auto next = events.First(Mine(), events.Elapsed())) events.Dispatch(*next);
}

void SimLoop::RunUntil(const std::function<bool()>& done) {
  EventQueue& events = world_.events();
  world_.journal().Add(copyName_, "loop enter");
  std::uint64_t quietSince = events.Elapsed();
  while (!done()) {
    auto next = events.First(Mine());
    if (!next) break;
    bool periodic = events.IsPeriodic(*next);
    if (periodic && next->due > quietSince + kQuietLimitMs && !events.HasNonPeriodic(Mine())) break;
    events.Dispatch(*next);
    if (!periodic) quietSince = std::max(quietSince, next->due);
  }
  world_.journal().Add(copyName_, "loop leave");
}

}  // namespace ressona::sim
