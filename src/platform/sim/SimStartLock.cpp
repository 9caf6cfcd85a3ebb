#include "platform/sim/SimStartLock.h"

#include "platform/sim/SimWorld.h"

namespace ressona::sim {

SimStartLock::SimStartLock(SimWorld& world, std::string copyName)
    : world_(world), copyName_(std::move(copyName)) {}

bool SimStartLock::Take() {
  const std::string& holder = world_.StartLockHolder();
  if (holder.empty() || holder == copyName_) {
    world_.SetStartLockHolder(copyName_);
    world_.journal().Add(copyName_, "startlock take");
    return true;
  }
  world_.AdvanceClock(kWaitMs);
  world_.journal().Add(copyName_, "startlock timeout, held by " + holder);
  return false;
}

void SimStartLock::Release() {
  if (world_.StartLockHolder() != copyName_) return;
  world_.SetStartLockHolder("");
  world_.journal().Add(copyName_, "startlock release");
}

}  // namespace ressona::sim
