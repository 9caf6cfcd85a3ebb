#pragma once
// The keystrokes with which the program makes the foreground application select and copy
// text. Each is injected as keybd_event does it: the virtual-key code, scan code 0, no
// extended-key flag; a release with KEYEVENTF_KEYUP.
#include <cstdint>
#include <vector>

#include "platform/Input.h"

namespace ressona::keys {

struct KeyStroke {
  std::uint8_t vk;
  bool up;
};
using KeySequence = std::vector<KeyStroke>;

// Ctrl down, Insert down, Insert up, Ctrl up.
extern const KeySequence Copy;
// Ctrl+Home, then Shift+End with Ctrl still held: the whole document.
extern const KeySequence SelectDocument;
extern const KeySequence SelectNextWord;
extern const KeySequence SelectPreviousWord;
extern const KeySequence SelectToStart;
extern const KeySequence CtrlEnd;
// Collapses a selection to its end, in Qt and GTK editors alike.
extern const KeySequence Right;
// Between two words of a word-by-word reading: leaves the caret at the start of the word
// after the one just read, with nothing selected.
extern const KeySequence NextWordStep;

void Send(Input& input, const KeySequence& sequence);

}  // namespace ressona::keys
