#include "extras/TrayMenu.h"

#include <array>
#include <vector>

#include "platform/TrayIcon.h"

namespace ressona {

namespace {

constexpr const char* kToolTip = "Ressona";

struct Item {
  TwoLanguageText caption;
  Action action;
};

// Windows-1252: "continúa" and "última" hold the byte 0xFA.
constexpr std::array<Item, 6> kItems = {{
    {{"Llegeix la carpeta", "Leer el portapapeles"}, Action::ReadCopiedText},
    {{"Para", "Parar"}, Action::Stop},
    {{"Pausa o continua", "Pausa o contin\xFA" "a"}, Action::PauseResume},
    {{"Repeteix la darrera lectura", "Repetir la \xFAltima lectura"}, Action::ReadAgain},
    {{"Mostra la finestra", "Mostrar la ventana"}, Action::ShowWindow},
    {{"Surt", "Salir"}, Action::Quit},
}};

}  // namespace

TrayMenu::TrayMenu(const Seam& seam) : seam_(seam) {
  seam_.language.AddListener([this] { Update(); });
}

TrayMenu::~TrayMenu() { Hide(); }

void TrayMenu::Update() {
  if (!seam_.preferences.trayIcon) {
    Hide();
    return;
  }
  TrayIcon& icon = seam_.platform.trayIcon();
  if (!shown_) {
    icon.SetHandlers([this](std::size_t index) { Choose(index); },
                     [this] { seam_.window.RunGuarded([this] { seam_.actions.Run(Action::ShowWindow); }); });
  }
  std::vector<TrayItem> items;
  for (const Item& item : kItems) items.push_back({seam_.language(item.caption)});
  icon.Show(kToolTip, items);
  shown_ = true;
}

void TrayMenu::Hide() {
  if (!shown_) return;
  TrayIcon& icon = seam_.platform.trayIcon();
  icon.Hide();
  icon.SetHandlers(nullptr, nullptr);
  shown_ = false;
}

void TrayMenu::Choose(std::size_t index) {
  if (index >= kItems.size()) return;
  // As a click on the window's own controls: an error goes to the standard error box.
  seam_.window.RunGuarded([this, index] { seam_.actions.Run(kItems[index].action); });
}

}  // namespace ressona
