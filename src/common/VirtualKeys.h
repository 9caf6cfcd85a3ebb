#pragma once
// Windows virtual-key codes used by the program and the grounds.
#include <cstdint>

namespace ressona {

constexpr std::uint8_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                       VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
                       VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
                       VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
                       VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A,
                       VK_NUMLOCK = 0x90, VK_OEM_PERIOD = 0xBE, VK_OEM_3 = 0xC0;

constexpr std::uint32_t KEYEVENTF_EXTENDEDKEY = 1, KEYEVENTF_KEYUP = 2;

}  // namespace ressona
