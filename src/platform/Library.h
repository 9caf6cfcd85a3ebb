#pragma once
#include <string_view>

#include "common/Messages.h"

namespace ressona {

// LoadLibrary / GetProcAddress / FreeLibrary. UI thread.
class Library {
 public:
  virtual ~Library() = default;
  // The Windows file name ("UPCTV.DLL"); the ground maps it to its own. 0 when not loadable.
  virtual ModuleHandle Load(std::string_view name) = 0;
  // nullptr when the module has no such export.
  virtual void* GetProcAddress(ModuleHandle module, std::string_view name) = 0;
  virtual void Free(ModuleHandle module) = 0;
};

}  // namespace ressona
