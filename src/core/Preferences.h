#pragma once
// The preferences: the hot keys the main window takes, and the settings of the features beyond
// the original program, each of which, at its default, leaves the program as it was. Kept in
// Ressona.ini in sections of their own (PREFERENCIES, PROPIETATS DE LES VEUS), read at
// start-up, written when the preferences dialog is accepted.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "common/VirtualKeys.h"
#include "platform/KeyGrab.h"
#include "platform/Profile.h"
#include "speech/VoiceProperties.h"

namespace ressona {

// A key with the modifiers held with it (MOD_ALT, MOD_CONTROL, MOD_SHIFT). A key with no
// modifiers acts whatever modifiers are held, as the original F-keys do; one with modifiers
// acts only with exactly those. The same value the ground takes keys by.
using HotKey = KeyCombination;

// The hot keys' actions, in the order of Preferences::hotKeys.
enum class HotKeyAction : std::size_t {
  ReadDocument, ReadSelection, ReadClipboard, WordByWord, Stop, PauseResume, Count
};

struct Preferences {
  // A new echo or reading stops the speech in progress instead of queueing behind it.
  bool interrupt = false;
  // A capture puts back the clipboard's text once the copied text has been read.
  bool keepClipboard = false;
  // The memo highlights the word being spoken.
  bool followReading = false;
  // An icon in the desktop's status-notifier area.
  bool trayIcon = false;
  // The captures read the focused application's text through the accessibility bus, where it
  // offers it, instead of typing selection and copy keys into it: its caret, selection and
  // the clipboard stay as the user left them.
  bool readUntouched = false;
  // The pause has no key until the user gives it one: the hook reports F11 whatever modifiers
  // are held, and every F11 stops, as it always did. Key 0 is no key.
  std::array<HotKey, static_cast<std::size_t>(HotKeyAction::Count)> hotKeys = {{
      {VK_F7, 0}, {VK_F8, 0}, {VK_F9, 0}, {VK_F10, 0}, {VK_F11, 0}, {0, 0}}};
  // By the voice chooser's name of the voice. A voice without an entry is left as it is.
  std::map<std::string, VoiceProperties> voices;

  const HotKey& Key(HotKeyAction action) const {
    return hotKeys[static_cast<std::size_t>(action)];
  }
};

// A value that is missing or not understood reads as its default.
Preferences ReadPreferences(Profile& profile);
// Writes every value; false when a write failed (the others are still tried).
bool SavePreferences(Profile& profile, const Preferences& preferences);

}  // namespace ressona
