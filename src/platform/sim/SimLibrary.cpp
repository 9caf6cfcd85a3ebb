#include "platform/sim/SimLibrary.h"

#include "platform/sim/SimWorld.h"

namespace ressona::sim {

SimLibrary::SimLibrary(SimWorld& world, std::string copyName)
    : world_(world), copyName_(std::move(copyName)) {}

ModuleHandle SimLibrary::Load(std::string_view name) {
  ModuleHandle handle = world_.libraries().Load(name);
  world_.journal().Add(copyName_, "library load " + std::string(name) + " -> " + std::to_string(handle));
  return handle;
}

void* SimLibrary::GetProcAddress(ModuleHandle module, std::string_view name) {
  return world_.libraries().GetProcAddress(module, name);
}

void SimLibrary::Free(ModuleHandle module) {
  world_.journal().Add(copyName_, "library free " + std::to_string(module));
  world_.libraries().Free(module);
}

}  // namespace ressona::sim
