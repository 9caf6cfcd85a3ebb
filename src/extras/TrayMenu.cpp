#include "extras/TrayMenu.h"

#include <array>
#include <functional>
#include <vector>

#include "platform/TrayIcon.h"
#include "shell/UnitRessona.h"

namespace ressona {

namespace {

constexpr const char* kToolTip = "Ressona";

struct Item {
  const char* catala;
  const char* castellano;
  void (TFormPrincipal::*action)();
};

// Windows-1252: "continúa" and "última" hold the byte 0xFA.
const std::array<Item, 6> kItems = {{
    {"Llegeix la carpeta", "Leer el portapapeles", &TFormPrincipal::ReadClipboard},
    {"Para", "Parar", &TFormPrincipal::ButtonPararClick},
    {"Pausa o continua", "Pausa o contin\xFA" "a", &TFormPrincipal::PauseOrResume},
    {"Repeteix la darrera lectura", "Repetir la \xFAltima lectura",
     &TFormPrincipal::ButtonRessonaClick},
    {"Mostra la finestra", "Mostrar la ventana", &TFormPrincipal::ShowFromTray},
    {"Surt", "Salir", &TFormPrincipal::ButtonSortirClick},
}};

}  // namespace

TrayMenu::TrayMenu(TFormPrincipal& window, TrayIcon& icon) : window_(window), icon_(icon) {
  icon_.SetHandlers([this](std::size_t index) { Choose(index); },
                    [this] { window_.Guard([this] { window_.ShowFromTray(); }); });
}

TrayMenu::~TrayMenu() {
  icon_.Hide();
  icon_.SetHandlers(nullptr, nullptr);
}

void TrayMenu::Show(bool castellano) {
  std::vector<TrayItem> items;
  for (const Item& item : kItems) items.push_back({castellano ? item.castellano : item.catala});
  icon_.Show(kToolTip, items);
}

void TrayMenu::Choose(std::size_t index) {
  if (index >= kItems.size()) return;
  // As a click on the window's own controls: an error goes to the standard error box.
  window_.Guard([this, index] { std::invoke(kItems[index].action, window_); });
}

}  // namespace ressona
