#include "platform/sim/LibraryRegistry.h"

#include <cctype>

namespace ressona::sim {

std::string LibraryRegistry::Key(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

void LibraryRegistry::Register(std::string name, std::map<std::string, void*> exports,
                               ModuleHandle handle) {
  Entry& entry = entries_[Key(name)];
  entry.exports = std::move(exports);
  entry.handle = handle != 0 ? handle : (nextHandle_ += 0x10000);
  entry.registered = true;
}

void LibraryRegistry::Unregister(std::string_view name) {
  auto it = entries_.find(Key(name));
  if (it != entries_.end()) it->second.registered = false;
}

void LibraryRegistry::SetLoadFails(std::string_view name, bool fails) {
  entries_[Key(name)].fails = fails;
}

void LibraryRegistry::SetLoadFailsFrom(std::string_view name, int n) {
  entries_[Key(name)].failsFrom = n;
}

ModuleHandle LibraryRegistry::Load(std::string_view name) {
  Entry& entry = entries_[Key(name)];
  ++entry.loads;
  bool fails = !entry.registered || entry.fails || (entry.failsFrom > 0 && entry.loads >= entry.failsFrom);
  return fails ? 0 : entry.handle;
}

void* LibraryRegistry::GetProcAddress(ModuleHandle module, std::string_view name) const {
  for (const auto& [key, entry] : entries_) {
    if (!entry.registered || entry.handle != module) continue;
    auto it = entry.exports.find(std::string(name));
    return it == entry.exports.end() ? nullptr : it->second;
  }
  return nullptr;
}

void LibraryRegistry::Free(ModuleHandle module) {
  for (auto& [key, entry] : entries_)
    if (entry.handle == module) ++entry.frees;
}

int LibraryRegistry::LoadCount(std::string_view name) const {
  auto it = entries_.find(Key(name));
  return it == entries_.end() ? 0 : it->second.loads;
}

int LibraryRegistry::FreeCount(std::string_view name) const {
  auto it = entries_.find(Key(name));
  return it == entries_.end() ? 0 : it->second.frees;
}

}  // namespace ressona::sim
