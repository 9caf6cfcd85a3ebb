#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace ressona::sim {

class SimLoop;

// Identifies one queued event: its due time, then its place in posting order.
struct EventKey {
  std::uint64_t due = 0;
  std::uint64_t seq = 0;
  auto operator<=>(const EventKey&) const = default;
};

// Which owners a loop may dispatch for: the driver dispatches for everyone, a copy's loop for
// itself and for the world's own actions (the simulated user).
struct Scope {
  bool everyone = false;
  const SimLoop* loop = nullptr;
  bool Includes(const SimLoop* owner) const { return everyone || owner == nullptr || owner == loop; }
};

// The one timeline of a simulated world: virtual time in ms since the world was made (it never
// wraps; the tick count shown to programs is derived from it), and every event that waits,
// ordered by due time, then posting order.
class EventQueue {
 public:
  std::uint64_t Elapsed() const { return elapsed_; }
  // Moves time forward; never back.
  void AdvanceTo(std::uint64_t elapsed);

  // owner nullptr: an action of the world itself. periodic: a timer tick.
  EventKey Add(std::uint64_t due, const SimLoop* owner, bool periodic, std::function<void()> action);
  void Cancel(const EventKey& key);
  // Drops every event an owner has queued (the owner is going away).
  void RemoveOwner(const SimLoop* owner);

  // The first event within scope, due at or before limit.
  std::optional<EventKey> First(const Scope& scope, std::uint64_t limit = UINT64_MAX) const;
  bool IsPeriodic(const EventKey& key) const;
  bool HasNonPeriodic(const Scope& scope) const;
  // Takes the event out of the queue, moves time to its due time when that is later, runs it.
  void Dispatch(const EventKey& key);

 private:
  struct Event {
    const SimLoop* owner;
    bool periodic;
    std::function<void()> action;
  };
  std::uint64_t elapsed_ = 0;
  std::uint64_t nextSeq_ = 1;
  std::map<EventKey, Event> events_;
};

}  // namespace ressona::sim
