#include "x11/VirtualKeyMap.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include "common/VirtualKeys.h"

namespace ressona::linux_ground {

namespace {

struct KeyName {
  std::uint8_t vk;
  std::uint32_t keysym;
};

// Letters, digits and F-keys are ranges, handled below.
constexpr KeyName kKeys[] = {
    {VK_BACK, XK_BackSpace},   {VK_TAB, XK_Tab},
    {VK_RETURN, XK_Return},    {VK_SHIFT, XK_Shift_L},
    {VK_CONTROL, XK_Control_L}, {VK_MENU, XK_Alt_L},
    {0x13, XK_Pause},          {0x14, XK_Caps_Lock},
    {VK_ESCAPE, XK_Escape},    {VK_SPACE, XK_space},
    {0x21, XK_Prior},          {0x22, XK_Next},
    {VK_END, XK_End},          {VK_HOME, XK_Home},
    {VK_LEFT, XK_Left},        {VK_UP, XK_Up},
    {VK_RIGHT, XK_Right},      {VK_DOWN, XK_Down},
    {VK_INSERT, XK_Insert},    {VK_DELETE, XK_Delete},
    {0x5B, XK_Super_L},        {0x5C, XK_Super_R},
    {0x6A, XK_KP_Multiply},    {0x6B, XK_KP_Add},
    {0x6D, XK_KP_Subtract},    {0x6E, XK_KP_Decimal},
    {0x6F, XK_KP_Divide},      {VK_NUMLOCK, XK_Num_Lock},
    {0x91, XK_Scroll_Lock},    {0xA0, XK_Shift_L},
    {0xA1, XK_Shift_R},        {0xA2, XK_Control_L},
    {0xA3, XK_Control_R},      {0xA4, XK_Alt_L},
    {0xA5, XK_Alt_R},          {0xBA, XK_semicolon},
    {0xBB, XK_equal},          {0xBC, XK_comma},
    {0xBD, XK_minus},          {VK_OEM_PERIOD, XK_period},
    {0xBF, XK_slash},          {VK_OEM_3, XK_grave},
    {0xDB, XK_bracketleft},    {0xDC, XK_backslash},
    {0xDD, XK_bracketright},   {0xDE, XK_apostrophe},
};

}  // namespace

std::uint32_t KeysymForVirtualKey(std::uint8_t vk, bool extended) {
  if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
  if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
  if (vk >= 0x60 && vk <= 0x69) return XK_KP_0 + (vk - 0x60);
  if (vk >= 0x70 && vk <= 0x87) return XK_F1 + (vk - 0x70);
  if (extended) {
    if (vk == VK_CONTROL) return XK_Control_R;
    if (vk == VK_MENU) return XK_Alt_R;
    if (vk == VK_RETURN) return XK_KP_Enter;
  }
  for (const KeyName& key : kKeys) {
    if (key.vk == vk) return key.keysym;
  }
  return NoSymbol;
}

}  // namespace ressona::linux_ground
