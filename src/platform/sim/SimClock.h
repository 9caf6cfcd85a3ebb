#pragma once
#include "platform/Clock.h"

namespace ressona::sim {

class SimWorld;

// GetTickCount and Sleep on the world's virtual clock.
class SimClock : public Clock {
 public:
  explicit SimClock(SimWorld& world) : world_(world) {}
  std::uint32_t GetTickCount() override;
  // Moves the clock on; dispatches nothing.
  void Sleep(std::uint32_t ms) override;

 private:
  SimWorld& world_;
};

}  // namespace ressona::sim
