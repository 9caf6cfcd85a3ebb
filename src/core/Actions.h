#pragma once
// What the user can set in motion from a menu item, a hot key or the tray, each by one entry:
// the main window fills in its own, each feature beyond the original program its own, and
// menus, keys and the tray run them by name. UI thread.
#include <array>
#include <cstddef>
#include <functional>

#include "core/Preferences.h"

namespace ressona {

// The hot keys' actions first, in the order of HotKeyAction.
enum class Action : std::size_t {
  ReadDocument,
  ReadSelection,
  ReadClipboard,
  WordByWord,
  Stop,
  PauseResume,
  ReadCopiedText,  // the clipboard's text, whatever the F9 box says
  ReadAgain,       // the read button: the memo's text once more
  ShowWindow,
  Quit,
  ShowPreferences,
  SaveAsAudio,
  Count
};

constexpr Action ActionOf(HotKeyAction action) { return static_cast<Action>(action); }
static_assert(static_cast<std::size_t>(HotKeyAction::Count) ==
              static_cast<std::size_t>(Action::ReadCopiedText));

class ActionTable {
 public:
  void Set(Action action, std::function<void()> run) { runs_[Index(action)] = std::move(run); }
  // Nothing for an action no one filled in: its feature is not there.
  void Run(Action action) const {
    if (const auto& run = runs_[Index(action)]) run();
  }
  bool Has(Action action) const { return static_cast<bool>(runs_[Index(action)]); }

 private:
  static std::size_t Index(Action action) { return static_cast<std::size_t>(action); }
  std::array<std::function<void()>, static_cast<std::size_t>(Action::Count)> runs_;
};

}  // namespace ressona
