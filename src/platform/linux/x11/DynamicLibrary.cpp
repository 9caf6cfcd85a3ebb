#include "x11/DynamicLibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace ressona::linux_ground {

namespace {

bool HasLowerCase(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::islower(c) != 0; });
}

}  // namespace

// Windows file names are case-blind and old programs write them in capitals ("UPCTV.DLL"):
// an all-capitals stem is lower-cased. A stem written in mixed case ("LlibreriaRessona.dll")
// is taken as its author spelt it, the way our own libraries are named on disk.
std::string SharedObjectName(std::string_view windowsName) {
  std::string_view stem = windowsName;
  if (auto slash = stem.find_last_of("/\\"); slash != std::string_view::npos) {
    stem.remove_prefix(slash + 1);
  }
  if (auto dot = stem.rfind('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
  std::string name(stem);
  if (!HasLowerCase(stem)) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  return "lib" + name + ".so";
}

// As Windows looks in the program's own folder first, so do we, by full path: a bare name
// would be searched with the run path of whoever calls dlopen, which is not the program when
// a tool such as AddressSanitizer stands between. Elsewhere the usual search follows.
ModuleHandle DynamicLibrary::Load(std::string_view name) {
  std::string file = SharedObjectName(name);
  std::error_code error;
  std::filesystem::path beside =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / file;
  if (!error && std::filesystem::is_regular_file(beside, error)) {
    if (void* module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL))
      return reinterpret_cast<ModuleHandle>(module);
  }
  return reinterpret_cast<ModuleHandle>(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* DynamicLibrary::GetProcAddress(ModuleHandle module, std::string_view name) {
  if (module == 0) return nullptr;
  return dlsym(reinterpret_cast<void*>(module), std::string(name).c_str());
}

void DynamicLibrary::Free(ModuleHandle module) {
  if (module != 0) dlclose(reinterpret_cast<void*>(module));
}

}  // namespace ressona::linux_ground
