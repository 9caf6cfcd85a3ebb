#include "platform/sim/SimKeyboard.h"

#include <cstdio>
#include <map>

#include "common/VirtualKeys.h"

namespace ressona::sim {

void SimKeyboard::Event(std::uint8_t vk, bool up) {
  events_.push_back(KeyName(vk) + (up ? " up" : " down"));
  if (up) {
    down_.erase(vk);
    return;
  }
  down_.insert(vk);
  if (vk == VK_NUMLOCK) numLock_ = !numLock_;
}

std::int16_t SimKeyboard::KeyState(int vk) const {
  std::uint16_t state = 0;
  if (vk == VK_NUMLOCK && numLock_) state |= 0x0001;
  if (vk >= 0 && vk <= 0xFF && IsDown(static_cast<std::uint8_t>(vk))) state |= 0x8000;
  // Shift, Ctrl and Alt stand for either hand's key, as Windows has them: VK_LSHIFT (0xA0)
  // and VK_RSHIFT, then Ctrl's and Alt's pairs.
  const int left = vk == VK_SHIFT ? 0xA0 : vk == VK_CONTROL ? 0xA2 : vk == VK_MENU ? 0xA4 : 0;
  if (left != 0 && (IsDown(static_cast<std::uint8_t>(left)) ||
                    IsDown(static_cast<std::uint8_t>(left + 1)))) {
    state |= 0x8000;
  }
  return static_cast<std::int16_t>(state);
}

std::string SimKeyboard::KeyName(std::uint8_t vk) {
  switch (vk) {
    case VK_CONTROL: return "Ctrl";
    case VK_SHIFT: return "Shift";
    case VK_INSERT: return "Insert";
    case VK_RIGHT: return "Right";
    case VK_LEFT: return "Left";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_NUMLOCK: return "NumLock";
    default: {
      char name[16];
      std::snprintf(name, sizeof name, "VK 0x%02X", vk);
      return name;
    }
  }
}

std::uint32_t SimKeyboard::ScanCode(std::uint32_t vk) {
  static const std::map<std::uint32_t, std::uint32_t> kOtherKeys = {
      {VK_BACK, 0x0E},   {VK_TAB, 0x0F},         {VK_RETURN, 0x1C},  {VK_SHIFT, 0x2A},
      {VK_CONTROL, 0x1D}, {VK_MENU, 0x38},       {VK_ESCAPE, 0x01},  {VK_SPACE, 0x39},
      {VK_END, 0x4F},    {VK_HOME, 0x47},        {VK_LEFT, 0x4B},    {VK_UP, 0x48},
      {VK_RIGHT, 0x4D},  {VK_DOWN, 0x50},        {VK_INSERT, 0x52},  {VK_DELETE, 0x53},
      {VK_NUMLOCK, 0x45}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_3, 0x29},   {0x7A, 0x57},
      {0x7B, 0x58}};
  // The letter rows of a PC keyboard, A to Z.
  static const std::uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (vk >= 'A' && vk <= 'Z') return kLetters[vk - 'A'];
  if (vk >= '1' && vk <= '9') return vk - '1' + 0x02;
  if (vk == '0') return 0x0B;
  if (vk >= 0x70 && vk <= 0x79) return vk - 0x70 + 0x3B;  // F1..F10
  auto it = kOtherKeys.find(vk);
  return it == kOtherKeys.end() ? 0 : it->second;
}

}  // namespace ressona::sim
