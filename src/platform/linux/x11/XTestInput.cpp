#include "x11/XTestInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>

#include "common/VirtualKeys.h"
#include "x11/VirtualKeyMap.h"

namespace ressona::linux_ground {

namespace {

// Xlib's own handler ends the process; a failed keystroke must not.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

struct XTestInput::Connection {
  Display* display = nullptr;

  KeyCode KeycodeFor(int vk, bool extended) const {
    if (vk < 0 || vk > 0xFF) return 0;
    KeySym keysym = KeysymForVirtualKey(static_cast<std::uint8_t>(vk), extended);
    return keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
  }

  // The modifier bit a lock key sets, looked up: NumLock is often Mod2 but need not be.
  unsigned LockModifier(int vk) const {
    switch (vk) {
      case VK_NUMLOCK: return XkbKeysymToModifiers(display, XK_Num_Lock);
      case 0x14: return XkbKeysymToModifiers(display, XK_Caps_Lock);
      case 0x91: return XkbKeysymToModifiers(display, XK_Scroll_Lock);
      default: return 0;
    }
  }
};

XTestInput::XTestInput() : x_(std::make_unique<Connection>()), privacy_(watch_) {
  XSetErrorHandler(&IgnoreXError);
  x_->display = XOpenDisplay(nullptr);
  if (!x_->display) throw std::runtime_error("cannot open the X display");
  // Xlib reads the key map and XKB's the first time they are needed: here, rather than at
  // the first hook message.
  x_->LockModifier(VK_NUMLOCK);
  x_->KeycodeFor(VK_SHIFT, false);
}

XTestInput::~XTestInput() { XCloseDisplay(x_->display); }

void XTestInput::KeyEvent(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  KeyCode keycode = x_->KeycodeFor(vk, (flags & KEYEVENTF_EXTENDEDKEY) != 0);
  if (keycode == 0) return;
  bool press = (flags & KEYEVENTF_KEYUP) == 0;
  XTestFakeKeyEvent(x_->display, keycode, press ? True : False, CurrentTime);
  XFlush(x_->display);
  ownKeysUnseen_ = true;
}

std::int16_t XTestInput::GetKeyState(int vk) {
  // Our own keys are read back as soon as they are sent: the server has made them once the
  // XTest connection is in step with it, and the watch has their events once it is too.
  if (ownKeysUnseen_) {
    XSync(x_->display, False);
    watch_.Sync();
    ownKeysUnseen_ = false;
  }
  std::uint16_t state = 0;
  if (unsigned mask = x_->LockModifier(vk); (watch_.LockedModifiers() & mask) != 0)
    state |= 0x0001;
  // Shift, Ctrl and Alt stand for either hand's key, as on Windows: VK_LSHIFT (0xA0) and
  // VK_RSHIFT, then Ctrl's and Alt's pairs.
  const int left = vk == VK_SHIFT ? 0xA0 : vk == VK_CONTROL ? 0xA2 : vk == VK_MENU ? 0xA4 : 0;
  const KeyCode keycodes[] = {x_->KeycodeFor(left != 0 ? left : vk, false),
                              left != 0 ? x_->KeycodeFor(left + 1, false) : KeyCode{0}};
  for (KeyCode keycode : keycodes)
    if (keycode != 0 && watch_.Down(keycode)) state |= 0x8000;
  return static_cast<std::int16_t>(state);
}

std::uint32_t XTestInput::MapVirtualKey(std::uint32_t code, std::uint32_t mapType) {
  constexpr std::uint32_t kVirtualKeyToScanCode = 0;
  if (mapType != kVirtualKeyToScanCode) return 0;
  // An X keycode is the kernel's key number plus 8, and the kernel numbers the main keys by
  // their PC scan codes.
  KeyCode keycode = x_->KeycodeFor(static_cast<int>(code), false);
  return keycode == 0 ? 0 : keycode - 8u;
}

bool XTestInput::KeyboardPrivate() { return privacy_.Private(); }

}  // namespace ressona::linux_ground
