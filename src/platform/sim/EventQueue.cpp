#include "platform/sim/EventQueue.h"

#include <algorithm>

namespace ressona::sim {

void EventQueue::AdvanceTo(std::uint64_t elapsed) { elapsed_ = std::max(elapsed_, elapsed); }

EventKey EventQueue::Add(std::uint64_t due, const SimLoop* owner, bool periodic,
                         std::function<void()> action) {
  EventKey key{due, nextSeq_++};
  events_.emplace(key, Event{owner, periodic, std::move(action)});
  return key;
}

void EventQueue::Cancel(const EventKey& key) { events_.erase(key); }

void EventQueue::RemoveOwner(const SimLoop* owner) {
  std::erase_if(events_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

std::optional<EventKey> EventQueue::First(const Scope& scope, std::uint64_t limit) const {
  for (const auto& [key, event] : events_) {
    if (key.due > limit) break;
    if (scope.Includes(event.owner)) return key;
  }
  return std::nullopt;
}

bool EventQueue::IsPeriodic(const EventKey& key) const {
  auto it = events_.find(key);
  return it != events_.end() && it->second.periodic;
}

bool EventQueue::HasNonPeriodic(const Scope& scope) const {
  return std::any_of(events_.begin(), events_.end(), [&scope](const auto& entry) {
    return !entry.second.periodic && scope.Includes(entry.second.owner);
  });
}

void EventQueue::Dispatch(const EventKey& key) {
  auto it = events_.find(key);
  if (it == events_.end()) return;
  std::function<void()> action = std::move(it->second.action);
  events_.erase(it);
  AdvanceTo(key.due);
  action();
}

}  // namespace ressona::sim
