#pragma once
#include <string>

#include "common/Messages.h"

namespace ressona {

// The clipboard and its viewer chain. Notifications reach the viewer window as
// WM_DRAWCLIPBOARD / WM_CHANGECBCHAIN messages through its form's message handler. UI thread.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // SetClipboardViewer: returns the next viewer (0 when none). WM_DRAWCLIPBOARD is sent to
  // the new viewer once before this returns.
  virtual WindowHandle SetViewer(WindowHandle viewer) = 0;
  // ChangeClipboardChain.
  virtual bool ChangeChain(WindowHandle remove, WindowHandle next) = 0;
  // The clipboard's text, Windows-1252; empty when it holds none.
  virtual std::string GetText() = 0;
  virtual void SetText(const std::string& text) = 0;
  // The PRIMARY selection's text, Windows-1252: what the user last selected with the mouse
  // or the keys in any application, read without typing into it. Empty when there is none.
  // Waits for its owner as long as GetText does.
  virtual std::string GetPrimaryText() = 0;
  // Whether every application's copy reaches this clipboard and its viewer. False where only
  // some do: a Wayland session's clipboard read through XWayland, which holds a Wayland
  // application's copy only when the compositor hands it over.
  virtual bool SeesEveryCopy() { return true; }
};

}  // namespace ressona
