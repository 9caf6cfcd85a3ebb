#include "platform/sim/SimClock.h"

#include "platform/sim/SimWorld.h"

namespace ressona::sim {

std::uint32_t SimClock::GetTickCount() { return world_.Now(); }

void SimClock::Sleep(std::uint32_t ms) { world_.AdvanceClock(ms); }

}  // namespace ressona::sim
