#include "x11/KeyboardMapping.h"

#include <algorithm>

#include "companions/hook/KeymapCodes.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {

KeyboardMapping::KeyboardMapping(xcb_connection_t* connection)
    : codes_(llibreria_ressona::KeymapCodes::FromServer(connection)) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  firstKeycode_ = setup->min_keycode;
  auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  auto keys = Await(connection, xcb_get_keyboard_mapping_reply,
                    xcb_get_keyboard_mapping(connection, firstKeycode_, count));
  auto modifiers =
      Await(connection, xcb_get_modifier_mapping_reply, xcb_get_modifier_mapping(connection));
  if (keys) {
    keysymsPerKeycode_ = keys->keysyms_per_keycode;
    xcb_keysym_t* first = xcb_get_keyboard_mapping_keysyms(keys.get());
    keysyms_.assign(first, first + xcb_get_keyboard_mapping_keysyms_length(keys.get()));
  }
  if (modifiers) {
    keycodesPerModifier_ = modifiers->keycodes_per_modifier;
    xcb_keycode_t* first = xcb_get_modifier_mapping_keycodes(modifiers.get());
    modifierKeys_.assign(first, first + xcb_get_modifier_mapping_keycodes_length(modifiers.get()));
  }
}

KeyboardMapping::~KeyboardMapping() = default;

std::span<const xcb_keysym_t> KeyboardMapping::Levels(xcb_keycode_t keycode) const {
  if (keycode < firstKeycode_) return {};
  std::size_t start = static_cast<std::size_t>(keycode - firstKeycode_) * keysymsPerKeycode_;
  if (start + keysymsPerKeycode_ > keysyms_.size()) return {};
  return std::span(keysyms_).subspan(start, keysymsPerKeycode_);
}

std::vector<xcb_keycode_t> KeyboardMapping::KeycodesOf(std::uint8_t vk) const {
  std::vector<xcb_keycode_t> keycodes;
  if (!codes_) return keycodes;
  for (xkb_keycode_t keycode : codes_->KeysGiving(vk, 0)) {
    // X keycodes stop at 255; XKB's may not.
    if (keycode <= 0xFF) keycodes.push_back(static_cast<xcb_keycode_t>(keycode));
  }
  return keycodes;
}

std::uint16_t KeyboardMapping::ModifierOf(xcb_keysym_t keysym) const {
  std::uint16_t mask = 0;
  for (std::size_t i = 0; i < modifierKeys_.size(); ++i) {
    std::span<const xcb_keysym_t> levels = Levels(modifierKeys_[i]);
    if (std::find(levels.begin(), levels.end(), keysym) != levels.end()) {
      mask = static_cast<std::uint16_t>(mask | (1u << (i / keycodesPerModifier_)));
    }
  }
  return mask;
}

}  // namespace ressona::linux_ground
