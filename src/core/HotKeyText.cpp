#include "core/HotKeyText.h"

#include "ui/KeyText.h"

namespace ressona {

std::string HotKeyText(const HotKey& key) { return ui::KeyCombinationText(key); }

HotKey ParseHotKeyText(std::string_view text, const HotKey& fallback) {
  return ui::ParseKeyCombination(text).value_or(fallback);
}

}  // namespace ressona
