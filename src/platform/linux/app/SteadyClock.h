#pragma once
#include "platform/Clock.h"

namespace ressona::linux_ground {

// GetTickCount on the monotonic clock, cut to 32 bits so it wraps as Windows' does.
class SteadyClock : public Clock {
 public:
  std::uint32_t GetTickCount() override;
  void Sleep(std::uint32_t ms) override;
};

}  // namespace ressona::linux_ground
