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
  // Whether what the user types now is private: another client holds the whole keyboard or
  // the pointer (a screen locker, a password prompt, an open menu, a window being moved) or
  // the screen saver is on. The program's own grabs do not count. The program then echoes,
  // reads and injects nothing. The answer may cost a round trip to the display server, so
  // the program asks only when it is about to act.
  virtual bool KeyboardPrivate() = 0;
};

}  // namespace ressona
