#include "ui/KeyText.h"

#include <array>
#include <cctype>
#include <utility>

namespace ressona::ui {

namespace {

// Keys named apart from the letters, the digits and the F-keys. The punctuation keys bear
// the codes Spanish Windows gives them: the "\xD1" key is 0xC0 there.
constexpr std::array<std::pair<std::uint8_t, const char*>, 23> kNamedKeys = {{
    {0x08, "Backspace"}, {0x09, "Tab"},      {0x0D, "Enter"},    {0x13, "Pause"},
    {0x1B, "Esc"},       {0x20, "Space"},    {0x21, "PageUp"},   {0x22, "PageDown"},
    {0x23, "End"},       {0x24, "Home"},     {0x25, "Left"},     {0x26, "Up"},
    {0x27, "Right"},     {0x28, "Down"},     {0x2C, "PrintScreen"}, {0x2D, "Insert"},
    {0x2E, "Delete"},    {0x5D, "Menu"},     {0x91, "ScrollLock"}, {0xBC, ","},
    {0xBD, "-"},         {0xBE, "."},        {0xC0, "\xD1"},
}};

constexpr std::uint8_t kF1 = 0x70, kF24 = 0x87, kNumpad0 = 0x60, kNumpad9 = 0x69;

constexpr std::array<std::pair<std::uint8_t, const char*>, 3> kModifiers = {{
    {MOD_CONTROL, "Ctrl"}, {MOD_ALT, "Alt"}, {MOD_SHIFT, "Shift"}}};

// Windows-1252 letters in either case: "\xF1" and "\xD1" are one name.
char Upper(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  return static_cast<char>(std::toupper(byte));
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<std::uint8_t> KeyNamed(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (int key = 1; key <= 0xFF; ++key)
    if (SameName(KeyName(static_cast<std::uint8_t>(key)), name))
      return static_cast<std::uint8_t>(key);
  return std::nullopt;
}

}  // namespace

std::string KeyName(std::uint8_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, key);
  if (key >= kF1 && key <= kF24) return "F" + std::to_string(key - kF1 + 1);
  if (key >= kNumpad0 && key <= kNumpad9) return "Num" + std::to_string(key - kNumpad0);
  for (const auto& [code, name] : kNamedKeys)
    if (code == key) return name;
  return {};
}

std::string KeyCombinationText(KeyCombination combination) {
  std::string name = KeyName(combination.key);
  if (name.empty()) return {};
  std::string text;
  for (const auto& [bit, modifier] : kModifiers)
    if (combination.modifiers & bit) text += std::string(modifier) + "+";
  return text + name;
}

// The key's name is what follows the last modifier: "Ctrl+-" and "Num+" would not split
// at every "+".
std::optional<KeyCombination> ParseKeyCombination(std::string_view text) {
  KeyCombination combination;
  text = Trimmed(text);
  for (;;) {
    std::size_t plus = text.find('+');
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    std::string_view part = Trimmed(text.substr(0, plus));
    std::uint8_t bit = 0;
    for (const auto& [modifierBit, name] : kModifiers)
      if (SameName(part, name)) bit = modifierBit;
    if (bit == 0) break;
    if (combination.modifiers & bit) return std::nullopt;
    combination.modifiers |= bit;
    text = Trimmed(text.substr(plus + 1));
  }
  std::optional<std::uint8_t> key = KeyNamed(text);
  if (!key) return std::nullopt;
  combination.key = *key;
  return combination;
}

}  // namespace ressona::ui
