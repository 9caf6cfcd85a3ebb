// The main window's actions that the tray icon offers beside its own controls, and the icon
// itself.
#include "extras/TrayMenu.h"
#include "shell/UnitRessona.h"

namespace ressona {

void TFormPrincipal::ReadClipboard() {
  PasteClipboard();
  ButtonRessonaClick();
}

void TFormPrincipal::ShowFromTray() {
  Desktop& desktop = program_.platform.desktop();
  desktop.Restore(Handle());
  desktop.SetForeground(Handle());
}

void TFormPrincipal::UpdateTray() {
  if (!program_.Preferencies.trayIcon) {
    program_.Tray.reset();
    return;
  }
  if (!program_.Tray)
    program_.Tray = std::make_unique<TrayMenu>(*this, program_.platform.trayIcon());
  program_.Tray->Show(MenuCastellano.Checked());
}

}  // namespace ressona
