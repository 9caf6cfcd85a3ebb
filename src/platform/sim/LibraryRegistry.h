#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/Messages.h"

namespace ressona::sim {

// The fake libraries LoadLibrary can find, by name (case-insensitive), with their exports.
class LibraryRegistry {
 public:
  // handle 0: a fresh one is allocated (>= 0x10000). Registering a name again replaces it.
  void Register(std::string name, std::map<std::string, void*> exports, ModuleHandle handle);
  void Unregister(std::string_view name);
  void SetLoadFails(std::string_view name, bool fails);
  void SetLoadFailsFrom(std::string_view name, int n);
  // 0 when the library is unknown or its load fails. Counts the attempt.
  ModuleHandle Load(std::string_view name);
  void* GetProcAddress(ModuleHandle module, std::string_view name) const;
  // Counts the free against the library that has this handle.
  void Free(ModuleHandle module);
  int LoadCount(std::string_view name) const;
  int FreeCount(std::string_view name) const;

 private:
  struct Entry {
    std::map<std::string, void*> exports;
    ModuleHandle handle = 0;
    bool registered = false;
    bool fails = false;
    int failsFrom = 0;  // 0: never
    int loads = 0;
    int frees = 0;
  };
  static std::string Key(std::string_view name);
  // Counts survive unregistering, so a test can still ask after the library is gone.
  std::map<std::string, Entry> entries_;
  ModuleHandle nextHandle_ = 0x10000000;
};

}  // namespace ressona::sim
