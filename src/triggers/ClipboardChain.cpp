// The main window's place in the clipboard viewer chain.
#include "shell/UnitRessona.h"

namespace ressona {

void TFormPrincipal::WMDrawClipboard() {
  // Forwarding comes first: the next viewer hears of the change before this one acts on it.
  if (program_.NextClipboardViewer != 0)
    program_.platform.desktop().SendMessage(program_.NextClipboardViewer,
                                            Message{WM_DRAWCLIPBOARD, 0, 0});
  TakeClipboardChange();
}

void TFormPrincipal::WMChangeCBChain(const Message& message) {
  if (message.wParam == program_.NextClipboardViewer)
    program_.NextClipboardViewer = static_cast<WindowHandle>(message.lParam);
  else if (program_.NextClipboardViewer != 0)
    program_.platform.desktop().SendMessage(program_.NextClipboardViewer, message);
}

}  // namespace ressona
