#pragma once
#include <cstdint>
#include <vector>

namespace ressona {

// Keys taken from the focused application while they serve as hot keys: the application
// never acts on them, and the hook library still reports them. Every other key passes through
// untouched. Windows has no need of it; toolkits elsewhere act on F7 and F10 themselves.
// UI thread.
class KeyGrab {
 public:
  virtual ~KeyGrab() = default;
  // The virtual-key codes to take from now on, in place of those taken before; an empty
  // list gives every key back. Codes the ground cannot take are ignored.
  virtual void Take(const std::vector<std::uint8_t>& keys) = 0;
};

}  // namespace ressona
