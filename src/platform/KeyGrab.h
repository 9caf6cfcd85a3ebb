#pragma once
#include <cstdint>
#include <vector>

namespace ressona {

// The modifier bits of a key combination, numbered as Windows' RegisterHotKey numbers them.
constexpr std::uint8_t MOD_ALT = 0x1, MOD_CONTROL = 0x2, MOD_SHIFT = 0x4;

// A virtual-key code with the modifiers held with it; no modifiers stands for the key under
// any modifiers.
struct KeyCombination {
  std::uint8_t key = 0;
  std::uint8_t modifiers = 0;
  bool operator==(const KeyCombination&) const = default;
};

// Keys taken from the focused application while they serve as hot keys: the application
// never acts on them, and the hook library still reports them. Every other key passes through
// untouched. Windows has no need of it; toolkits elsewhere act on F7 and F10 themselves.
// UI thread.
class KeyGrab {
 public:
  virtual ~KeyGrab() = default;
  // The combinations to take from now on, in place of those taken before; an empty list
  // gives every key back. A key without modifiers is taken whatever modifiers are held; one
  // with modifiers only while exactly those are held (the lock keys do not count), so the
  // key alone and its other combinations still reach the application. Codes the ground
  // cannot take are ignored.
  virtual void TakeCombinations(const std::vector<KeyCombination>& combinations) = 0;
  // The virtual-key codes to take under any modifiers, in place of those taken before.
  void Take(const std::vector<std::uint8_t>& keys) {
    std::vector<KeyCombination> combinations;
    for (std::uint8_t key : keys) combinations.push_back({key, 0});
    TakeCombinations(combinations);
  }
};

}  // namespace ressona
