#pragma once
// The tray icon and its menu: reading the clipboard, stopping, pausing, reading the memo again,
// showing the main window and ending the program, in the interface's language. Shown while the
// preference asks for it. UI thread.
#include <cstddef>

#include "core/Seam.h"

namespace ressona {

class TrayMenu {
 public:
  // Follows the interface language from now on.
  explicit TrayMenu(const Seam& seam);
  // Takes the icon away and lets go of its choices.
  ~TrayMenu();
  TrayMenu(const TrayMenu&) = delete;
  TrayMenu& operator=(const TrayMenu&) = delete;

  // Shows the icon, with the captions of the interface language, or takes it away, as the
  // preference says.
  void Update();
  bool Shown() const { return shown_; }

 private:
  void Choose(std::size_t index);
  void Hide();

  Seam seam_;
  bool shown_ = false;
};

}  // namespace ressona
