#pragma once

namespace ressona {

// The lock that makes starts of the program take turns with the one-slot request in the
// shared settings file (a named mutex on Windows): a start holds it from writing its request
// until a running copy, or the start itself, has read it back, so no start overwrites a
// request that has not been read yet. Held by one start of one process at a time. UI thread.
class StartLock {
 public:
  virtual ~StartLock() = default;
  // Waits a bounded time for the lock. False when another start kept it for the whole bound
  // (said on standard error): the caller then goes on without it. Taking it twice is taking it once.
  virtual bool Take() = 0;
  // Lets the next start in; does nothing when this copy does not hold the lock.
  virtual void Release() = 0;
};

}  // namespace ressona
