#include "core/HotKeyRules.h"

namespace ressona {

namespace {

constexpr std::uint8_t kF1 = 0x70, kF24 = 0x87, kPause = 0x13, kPrintScreen = 0x2C,
                       kScrollLock = 0x91;

// Whether writing text in an application needs the key as pressed. Keys that type nothing and
// edit nothing (the F-keys, Pause, Print Screen, Scroll Lock, Insert) are free; every key is
// free with Ctrl or Alt.
bool TypingNeeds(const HotKey& key) {
  if (key.modifiers & (MOD_CONTROL | MOD_ALT)) return false;
  if (key.key >= kF1 && key.key <= kF24) return false;
  return key.key != kPause && key.key != kPrintScreen && key.key != kScrollLock &&
         key.key != VK_INSERT;
}

}  // namespace

HotKeyProblem CheckHotKey(HotKeyAction action, const HotKey& key) {
  if (key.key == 0)
    return action == HotKeyAction::PauseResume ? HotKeyProblem::None : HotKeyProblem::Missing;
  return TypingNeeds(key) ? HotKeyProblem::NeededForTyping : HotKeyProblem::None;
}

std::optional<std::pair<std::size_t, std::size_t>> SharedHotKey(const HotKeys& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i)
    for (std::size_t j = i + 1; j < keys.size(); ++j)
      if (keys[i].key != 0 && keys[i] == keys[j]) return std::pair(i, j);
  return std::nullopt;
}

// Each round puts back one key that is not its default; the defaults share no key, so the
// rounds end.
HotKeys WithoutRefusedHotKeys(HotKeys keys) {
  const HotKeys defaults = Preferences{}.hotKeys;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // No key is no key, whatever modifiers came with it.
    if (keys[i].key == 0) keys[i] = {};
    if (CheckHotKey(static_cast<HotKeyAction>(i), keys[i]) != HotKeyProblem::None)
      keys[i] = defaults[i];
  }
  while (const auto shared = SharedHotKey(keys)) {
    const auto [first, second] = *shared;
    const std::size_t refused = keys[second] != defaults[second] ? second : first;
    keys[refused] = defaults[refused];
  }
  return keys;
}

}  // namespace ressona
