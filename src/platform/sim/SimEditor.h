#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/Messages.h"

namespace ressona::sim {

class SimWorld;

// A plain text editor of another application ("Document - Editor"), as a Qt editor behaves,
// or a GTK one, or LibreOffice Writer: it obeys the control keys injected while it is the
// foreground window. Printable keys are ignored. A word is a run of characters other than
// blanks (space, tab, CR, LF).
class SimEditor {
 public:
  // Where Ctrl+Right stops: Qt editors (and Windows edit controls) and LibreOffice at the
  // start of the next word, so a word selected forwards takes its trailing blanks; GTK
  // editors at the end of the word, so it does not.
  // Where the moves start from while something is selected (without Shift): Qt editors and
  // GtkSourceView (Gtk) move the words from the caret, and Left or Right put the caret at the
  // selection's start or end; a plain GtkTextView also moves the words from the selection's
  // start or end, whichever lies the way it moves; LibreOffice moves the characters from the
  // caret too.
  enum class Toolkit { Qt, Gtk, GtkTextView, LibreOffice };
  void SetToolkit(Toolkit toolkit) { toolkit_ = toolkit; }

  SimEditor(SimWorld& world, WindowHandle window);
  WindowHandle Handle() const { return window_; }

  // Replaces the text (Windows-1252); the caret goes to the start, nothing selected.
  void SetText(std::string text);
  const std::string& Text() const { return text_; }
  // Moves the caret; nothing selected.
  void SetCaret(std::size_t pos);
  // Selects length characters from start; the caret ends at start + length.
  void Select(std::size_t start, std::size_t length);
  std::size_t Caret() const { return caret_; }
  std::size_t SelectionStart() const;
  std::size_t SelectionLength() const;
  // The selected text; empty when nothing is selected.
  std::string Selection() const;

  // A key went down while the editor is in the foreground, with the modifiers held then.
  // Home/End (line), Ctrl+Home/Ctrl+End (text), Left/Right (a CR LF pair at once),
  // Ctrl+Left/Ctrl+Right (words), Shift extends the selection; Ctrl+Insert copies the
  // selection when there is one.
  void KeyDown(std::uint8_t vk, bool ctrl, bool shift);

 private:
  void MoveTo(std::size_t pos, bool extend);
  // One character on or back from pos; a CR LF pair is one character, as the caret crosses it.
  std::size_t NextCharacter(std::size_t pos) const;
  std::size_t PreviousCharacter(std::size_t pos) const;
  std::size_t LineStart(std::size_t pos) const;
  std::size_t LineEnd(std::size_t pos) const;
  std::size_t NextWordStart(std::size_t pos) const;
  std::size_t NextWordEnd(std::size_t pos) const;
  std::size_t PreviousWordStart(std::size_t pos) const;
  // Where a move without Shift starts: the caret, or in a plain GtkTextView with a word move
  // the selection's edge on the side it moves to.
  std::size_t WordMoveStart(bool forwards) const;

  SimWorld& world_;
  WindowHandle window_;
  std::string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  Toolkit toolkit_ = Toolkit::Qt;
};

}  // namespace ressona::sim
