#pragma once
// The rules a hot key is held to: those the preferences dialog tells the user of, and those
// the keys read from Ressona.ini, which may have been edited by hand, are held to as well.
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "core/Preferences.h"

namespace ressona {

using HotKeys = std::array<HotKey, static_cast<std::size_t>(HotKeyAction::Count)>;

// Why an action cannot take a key, whatever keys the others have.
enum class HotKeyProblem {
  None,
  Missing,          // key 0, for an action that must have a key: only the pause may have none
  NeededForTyping,  // taken from every application, it would stop the user from writing
};
HotKeyProblem CheckHotKey(HotKeyAction action, const HotKey& key);

// The first two actions, in the actions' order, given the same key; none share no key.
std::optional<std::pair<std::size_t, std::size_t>> SharedHotKey(const HotKeys& keys);

// The keys with each key the rules refuse put back to its action's default. Of two actions
// that share a key, the one whose key is not its default gives it up, the later one when
// neither has its default.
HotKeys WithoutRefusedHotKeys(HotKeys keys);

}  // namespace ressona
