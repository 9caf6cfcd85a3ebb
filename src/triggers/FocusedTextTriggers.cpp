// The typing triggers on Wayland, where no program sees another application's keys or mouse
// button: the focused text tells each character typed into it and each selection that has
// settled, and they go through the hook's own echo and captures. On X11 the hook stays the
// source of both, and the focused text is only read.
#include <optional>

#include "common/VirtualKeys.h"
#include "shell/UnitRessona.h"

namespace ressona {

namespace {

// Where the hook reports "ç" (VK_OEM_2, as on a Spanish keyboard).
constexpr std::uintptr_t kCedillaKey = 0xBF;

// The code the hook reports for the key that types character (Windows-1252), for the
// characters the echo and the captures know; nullopt for any other.
std::optional<std::uintptr_t> HookCodeOf(char character) {
  const auto c = static_cast<unsigned char>(character);
  if (c >= 'a' && c <= 'z') return static_cast<std::uintptr_t>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  switch (c) {
    case 0xF1:  // ñ
    case 0xD1:  // Ñ
      return VK_OEM_3;
    case 0xE7:  // ç
    case 0xC7:  // Ç
      return kCedillaKey;
    case ' ':
      return VK_SPACE;
    case '.':
      return VK_OEM_PERIOD;
    default:
      return std::nullopt;
  }
}

}  // namespace

void TFormPrincipal::ListenToFocusedText() {
  FocusedText::Listener listener;
  // Both on the UI thread, from the bus's events.
  listener.typed = [this](char character) {
    Guard([this, character] { TypedInFocusedText(character); });
  };
  listener.selectionSettled = [this](FocusedText::Span) {
    Guard([this] { ReadSettledSelection(); });
  };
  program_.platform.focusedText().Listen(std::move(listener));
}

bool TFormPrincipal::TypingComesFromFocusedText() {
  return waylandSession_ &&
         program_.platform.focusedText().FocusedRole() == FocusedText::Role::Text;
}

void TFormPrincipal::TypedInFocusedText(char character) {
  const std::optional<std::uintptr_t> code = HookCodeOf(character);
  if (!code || KeptPrivate(*code)) return;
  ActOnTyping(*code);
}

void TFormPrincipal::ReadSettledSelection() {
  if (!CheckBoxLlegeixLoSeleccionatALaixecarElClic.Checked() || KeptPrivate(WM_LBUTTONUP))
    return;
  ReadUntouched(Capture::Selection);
}

}  // namespace ressona
