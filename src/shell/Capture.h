#pragma once
// What a capture of the main window takes from the focused application.
namespace ressona {

enum class Capture {
  Document,      // the whole text (F7)
  Selection,     // what is selected (F8, the mouse release); empty when nothing is
  PreviousWord,  // from the start of the word before the caret up to the caret (the space)
  Sentence,      // what comes before the caret, at most a bounded reach (the full stop)
};

}  // namespace ressona
