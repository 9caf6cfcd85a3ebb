#pragma once
#include <cstdint>

namespace ressona {

// Injected keystrokes and the keyboard state. UI thread.
class Input {
 public:
  virtual ~Input() = default;
  // keybd_event: flags are KEYEVENTF_KEYUP / KEYEVENTF_EXTENDEDKEY.
  virtual void KeyEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) = 0;
  // GetKeyState: bit 0 is the toggle state, bit 15 the pressed state.
  virtual std::int16_t GetKeyState(int vk) = 0;
  // MapVirtualKeyA.
  virtual std::uint32_t MapVirtualKey(std::uint32_t code, std::uint32_t mapType) = 0;
};

}  // namespace ressona
