#pragma once
#include <string>

#include "platform/Library.h"

namespace ressona::sim {

class SimWorld;

// LoadLibrary and friends on the world's fake libraries; loads and frees are journaled.
class SimLibrary : public Library {
 public:
  SimLibrary(SimWorld& world, std::string copyName);
  ModuleHandle Load(std::string_view name) override;
  void* GetProcAddress(ModuleHandle module, std::string_view name) override;
  void Free(ModuleHandle module) override;

 private:
  SimWorld& world_;
  std::string copyName_;
};

}  // namespace ressona::sim
