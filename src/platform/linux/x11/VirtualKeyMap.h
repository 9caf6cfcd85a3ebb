#pragma once
// Windows virtual-key codes to X keysyms.
#include <cstdint>

namespace ressona::linux_ground {

// extended: KEYEVENTF_EXTENDEDKEY, which picks the right-hand Ctrl and Alt and the keypad's
// Enter. 0 (NoSymbol) for a code with no key here.
std::uint32_t KeysymForVirtualKey(std::uint8_t vk, bool extended);

}  // namespace ressona::linux_ground
