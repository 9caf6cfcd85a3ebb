#pragma once
// Injects a key with modifiers held, the way the program injects its keystrokes.
#include <cstdint>
#include <vector>

#include "common/VirtualKeys.h"
#include "platform/Input.h"

namespace ressona::sim {

inline void PressWith(Input& input, const std::vector<std::uint8_t>& modifiers, std::uint8_t vk) {
  for (std::uint8_t modifier : modifiers) input.KeyEvent(modifier, 0, 0);
  input.KeyEvent(vk, 0, KEYEVENTF_EXTENDEDKEY);
  input.KeyEvent(vk, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP);
  for (std::uint8_t modifier : modifiers) input.KeyEvent(modifier, 0, KEYEVENTF_KEYUP);
}

}  // namespace ressona::sim
