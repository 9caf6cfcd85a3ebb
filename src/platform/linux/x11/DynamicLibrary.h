#pragma once
#include <string>

#include "platform/Library.h"

namespace ressona::linux_ground {

// The platform's file name for a Windows library name: "lib" + stem + ".so", any folder
// dropped. A stem in capitals is lower-cased ("UPCTV.DLL" -> "libupctv.so"); one in mixed
// case is kept ("LlibreriaRessona.dll" -> "libLlibreriaRessona.so").
std::string SharedObjectName(std::string_view windowsName);

// LoadLibrary on dlopen. The bare name goes to the dynamic loader, so its search order
// applies (the program's RUNPATH is its own folder). The handle is the dlopen pointer. UI thread.
class DynamicLibrary : public Library {
 public:
  ModuleHandle Load(std::string_view name) override;
  void* GetProcAddress(ModuleHandle module, std::string_view name) override;
  void Free(ModuleHandle module) override;
};

}  // namespace ressona::linux_ground
