#pragma once
// Hot keys as Ressona.ini and the captions write them: "F7", "Ctrl+Alt+R", "Shift+F11".
// Windows-1252.
#include <string>
#include <string_view>

#include "core/Preferences.h"

namespace ressona {

// Modifiers in the order Ctrl, Alt, Shift, then the key's name; empty for no key.
std::string HotKeyText(const HotKey& key);
// The hot key the text names, or fallback when the text is empty or not understood.
HotKey ParseHotKeyText(std::string_view text, const HotKey& fallback);

}  // namespace ressona
