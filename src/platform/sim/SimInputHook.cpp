#include "platform/sim/SimInputHook.h"

#include "platform/sim/SimWorld.h"

namespace ressona::sim {

SimInputHook::SimInputHook(SimWorld& world, std::string copyName)
    : world_(world), copyName_(std::move(copyName)) {}

void SimInputHook::SetHookKeyBoard() {
  world_.journal().Add(copyName_, "hook SetHookKeyBoard");
  keyboard_ = true;
}

void SimInputHook::SetHookMouse() {
  world_.journal().Add(copyName_, "hook SetHookMouse");
  mouse_ = true;
}

void SimInputHook::UnHookMouse() {
  world_.journal().Add(copyName_, "hook UnHookMouse");
  mouse_ = false;
}

void SimInputHook::UnHookKeyBoard() {
  world_.journal().Add(copyName_, "hook UnHookKeyBoard");
  keyboard_ = false;
}

}  // namespace ressona::sim
