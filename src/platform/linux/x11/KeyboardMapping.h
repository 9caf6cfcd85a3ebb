#pragma once
// The server's key map, read through XKB as the hook library reads it, and its modifier map,
// read through the core protocol.
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace llibreria_ressona {
class KeymapCodes;
}

namespace ressona::linux_ground {

// A snapshot of both maps, taken when made; a later change of the keyboard is not seen.
// Any thread that owns the connection.
class KeyboardMapping {
 public:
  // Empty when the server does not answer: no key has any keysym or code.
  explicit KeyboardMapping(xcb_connection_t* connection);
  ~KeyboardMapping();

  // The keys that the hook library reports as the virtual-key code in the first layout group
  // (the keypad's left out: their codes follow NumLock).
  std::vector<xcb_keycode_t> KeycodesOf(std::uint8_t vk) const;
  // The modifier bits set by the keys that give keysym at any level: NumLock's bit is often
  // Mod2 but need not be. 0 when none of them sets a modifier (ScrollLock, most often).
  std::uint16_t ModifierOf(xcb_keysym_t keysym) const;

 private:
  // Every level of the key, in the core protocol's order; empty for a key out of range.
  std::span<const xcb_keysym_t> Levels(xcb_keycode_t keycode) const;

  std::unique_ptr<llibreria_ressona::KeymapCodes> codes_;
  xcb_keycode_t firstKeycode_ = 0;
  std::size_t keysymsPerKeycode_ = 0;
  std::vector<xcb_keysym_t> keysyms_;
  std::size_t keycodesPerModifier_ = 0;
  // Eight rows (Shift, Lock, Control, Mod1 … Mod5) of keycodesPerModifier_ keys each.
  std::vector<xcb_keycode_t> modifierKeys_;
};

}  // namespace ressona::linux_ground
