#pragma once
// The keystrokes with which the program makes the foreground application select and copy
// text. Each is injected as keybd_event does it: the virtual-key code, scan code 0, no
// extended-key flag; a release with KEYEVENTF_KEYUP.
#include <cstddef>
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
// Between two words of a word-by-word reading, with the word just read selected forwards:
// leaves the caret where the next selected word starts, with nothing selected. Left drops the
// selection at its start (Qt, GTK) or one character before its end (LibreOffice); either lies
// in the word just read or on the blank after it, and Ctrl+Right goes on from there to the
// end of that word (GTK) or the start of the next (Qt, LibreOffice). Ctrl+Left first would
// start, in a plain GtkTextView, from the selection's start and come back to the same word.
extern const KeySequence NextWordStep;

// Shift+Right `characters` times: a selection made backwards shrinks back to its anchor,
// where the caret was before it, in every editor (Right instead would leave LibreOffice's
// caret one character after the selection's start).
KeySequence ShrinkSelectionToAnchor(std::size_t characters);

void Send(Input& input, const KeySequence& sequence);

}  // namespace ressona::keys
