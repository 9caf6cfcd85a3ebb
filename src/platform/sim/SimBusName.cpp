#include "platform/sim/SimBusName.h"

#include "platform/sim/SimWorld.h"

namespace ressona::sim {

bool SimBusName::Claim(Calls calls) {
  if (world_.BusNameOwner() && world_.BusNameOwner() != this) return false;
  calls_ = std::move(calls);
  world_.SetBusNameOwner(this);
  return true;
}

void SimBusName::Release() {
  if (world_.BusNameOwner() == this) world_.SetBusNameOwner(nullptr);
  calls_ = {};
}

bool SimBusName::CopyRunning() { return world_.BusNameOwner() != nullptr; }

BusName::HandOver SimBusName::AskToReadRequest(bool restore) {
  SimBusName* owner = world_.BusNameOwner();
  if (!owner) return HandOver::NoCopy;
  owner->calls_.readRequest(restore);
  return HandOver::Done;
}

std::optional<std::string> SimBusName::CallAction(SimWorld& world, const std::string& name) {
  SimBusName* owner = world.BusNameOwner();
  if (!owner) return std::nullopt;
  return owner->calls_.action(name);
}

}  // namespace ressona::sim
