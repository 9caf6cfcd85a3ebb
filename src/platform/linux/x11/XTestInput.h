#pragma once
#include <memory>

#include "platform/Input.h"
#include "x11/KeyboardWatch.h"
#include "x11/X11KeyboardPrivacy.h"

namespace ressona::linux_ground {

// Injected keystrokes through XTest, on a connection of its own opened from DISPLAY, and the
// keyboard state followed through events (KeyboardWatch): the questions the program asks at
// each hook message cost no round trip to the server. UI thread.
class XTestInput : public Input {
 public:
  XTestInput();
  ~XTestInput() override;
  XTestInput(const XTestInput&) = delete;
  XTestInput& operator=(const XTestInput&) = delete;

  // Virtual-key codes with no X key are ignored.
  void KeyEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;
  // VK_NUMLOCK and the other lock keys report their lock state in bit 0; any key reports
  // whether it is down in bit 15. The state as the last events told it, read back at once
  // after a key of our own (then at the cost of two round trips).
  std::int16_t GetKeyState(int vk) override;
  // Map type 0 (virtual key -> scan code) only: the X keycode - 8; 0 otherwise.
  std::uint32_t MapVirtualKey(std::uint32_t code, std::uint32_t mapType) override;
  // See X11KeyboardPrivacy: made with the QApplication, when there is one, whose grabs are
  // the program's.
  bool KeyboardPrivate() override;

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
  KeyboardWatch watch_;
  X11KeyboardPrivacy privacy_;
  // A key sent since the state was last read back.
  bool ownKeysUnseen_ = false;
};

}  // namespace ressona::linux_ground
