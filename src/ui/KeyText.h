#pragma once
// Key combinations as text, as the form library writes shortcuts: "Ctrl+Alt+Shift+F7". The
// hot key field shows this text and the settings keep it. Windows-1252.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/KeyGrab.h"

namespace ressona::ui {

// The key's name: "F7", "R", "5", "Space", "Num5", "\xD1"; empty for a key without one.
std::string KeyName(std::uint8_t key);
// The modifiers in the order Ctrl, Alt, Shift, then the key's name. Empty when the key has
// no name (no key at all included).
std::string KeyCombinationText(KeyCombination combination);
// The combination a text names: modifiers in any order, names in any case, blanks around the
// parts ignored. nullopt for an empty text, an unknown name, a repeated modifier or
// modifiers without a key.
std::optional<KeyCombination> ParseKeyCombination(std::string_view text);

}  // namespace ressona::ui
