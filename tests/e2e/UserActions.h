#pragma once
// The user's keyboard, mouse and clipboard: xdotool presses and drags, xclip copies and
// pastes. Each call returns once the X server has passed its events on.
#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "XDisplay.h"

namespace ressona::e2e {

// Raises the window and gives it the keyboard, through the window manager; returns once the
// window manager has made it the active window.
void Activate(WindowId window);
// Keys as xdotool names them ("ctrl+End"), to whichever window has the keyboard.
void PressKeys(const std::vector<std::string>& keys);
// Types the text key by key, to whichever window has the keyboard.
void Type(const std::string& text);
// A left click at x,y of the window. (xdotool's "mousemove --sync" waits some 15 seconds when
// the pointer is already there, so it is not used.)
void Click(WindowId window, int x, int y);
// Holds the left button down from (fromX, y) to (toX, y) of the window, as a user selecting
// a line's text does.
void Drag(WindowId window, int fromX, int toX, int y);

// The CLIPBOARD's text (UTF-8); empty when nobody holds it.
std::string ClipboardText();

// A text on the CLIPBOARD, held as an application holds what it copied: until another one
// copies, or the holder is destroyed.
class ClipboardHolder {
 public:
  // `folder` takes a file with the text. Returns once the text is on the clipboard.
  ClipboardHolder(const std::string& text, const std::filesystem::path& folder);

 private:
  test::ChildProcess xclip_;
};

}  // namespace ressona::e2e
