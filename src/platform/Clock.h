#pragma once
#include <cstdint>

namespace ressona {

// GetTickCount and Sleep. UI thread.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps at 2^32 like GetTickCount.
  virtual std::uint32_t GetTickCount() = 0;
  // Blocks the caller for ms milliseconds and dispatches nothing.
  virtual void Sleep(std::uint32_t ms) = 0;
};

}  // namespace ressona
