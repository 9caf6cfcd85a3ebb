#pragma once
// The tray icon's menu: reading the clipboard, stopping, pausing, reading the memo again,
// showing the main window and ending the program, in the interface's language. UI thread.
#include <cstddef>

namespace ressona {

class TFormPrincipal;
class TrayIcon;

class TrayMenu {
 public:
  // Takes the icon's choices and clicks over to the window's actions.
  TrayMenu(TFormPrincipal& window, TrayIcon& icon);
  // Takes the icon away and lets go of its choices.
  ~TrayMenu();
  TrayMenu(const TrayMenu&) = delete;
  TrayMenu& operator=(const TrayMenu&) = delete;

  // Shows the icon with the captions of the language, or brings a shown one up to date.
  void Show(bool castellano);

 private:
  void Choose(std::size_t index);

  TFormPrincipal& window_;
  TrayIcon& icon_;
};

}  // namespace ressona
