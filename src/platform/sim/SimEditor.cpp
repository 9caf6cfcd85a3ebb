#include "platform/sim/SimEditor.h"

#include <algorithm>

#include "common/VirtualKeys.h"
#include "platform/sim/SimWorld.h"

namespace ressona::sim {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

SimEditor::SimEditor(SimWorld& world, WindowHandle window) : world_(world), window_(window) {}

void SimEditor::SetText(std::string text) {
  text_ = std::move(text);
  anchor_ = caret_ = 0;
}

void SimEditor::SetCaret(std::size_t pos) { anchor_ = caret_ = std::min(pos, text_.size()); }

void SimEditor::Select(std::size_t start, std::size_t length) {
  anchor_ = std::min(start, text_.size());
  caret_ = std::min(start + length, text_.size());
}

std::size_t SimEditor::SelectionStart() const { return std::min(anchor_, caret_); }

std::size_t SimEditor::SelectionLength() const { return std::max(anchor_, caret_) - SelectionStart(); }

std::string SimEditor::Selection() const { return text_.substr(SelectionStart(), SelectionLength()); }

void SimEditor::KeyDown(std::uint8_t vk, bool ctrl, bool shift) {
  switch (vk) {
    case VK_HOME:
      MoveTo(ctrl ? 0 : LineStart(caret_), shift);
      break;
    case VK_END:
      MoveTo(ctrl ? text_.size() : LineEnd(caret_), shift);
      break;
    case VK_LEFT:
      if (ctrl) {
        MoveTo(PreviousWordStart(shift ? caret_ : WordMoveStart(false)), shift);
      } else if (!shift && SelectionLength() > 0 && toolkit_ != Toolkit::LibreOffice) {
        MoveTo(SelectionStart(), false);
      } else {
        MoveTo(PreviousCharacter(caret_), shift);
      }
      break;
    case VK_RIGHT:
      if (ctrl) {
        const std::size_t from = shift ? caret_ : WordMoveStart(true);
        const bool gtk = toolkit_ == Toolkit::Gtk || toolkit_ == Toolkit::GtkTextView;
        MoveTo(gtk ? NextWordEnd(from) : NextWordStart(from), shift);
      } else if (!shift && SelectionLength() > 0 && toolkit_ != Toolkit::LibreOffice) {
        MoveTo(SelectionStart() + SelectionLength(), false);
      } else {
        MoveTo(NextCharacter(caret_), shift);
      }
      break;
    case VK_INSERT:
      if (ctrl && SelectionLength() > 0) world_.CopyFromEditor(Selection());
      break;
    default:
      break;
  }
}

std::size_t SimEditor::WordMoveStart(bool forwards) const {
  if (toolkit_ != Toolkit::GtkTextView) return caret_;
  return forwards ? SelectionStart() + SelectionLength() : SelectionStart();
}

void SimEditor::MoveTo(std::size_t pos, bool extend) {
  caret_ = pos;
  if (!extend) anchor_ = pos;
}

std::size_t SimEditor::NextCharacter(std::size_t pos) const {
  if (pos >= text_.size()) return text_.size();
  return text_.compare(pos, 2, "\r\n") == 0 ? pos + 2 : pos + 1;
}

std::size_t SimEditor::PreviousCharacter(std::size_t pos) const {
  if (pos == 0) return 0;
  return pos >= 2 && text_.compare(pos - 2, 2, "\r\n") == 0 ? pos - 2 : pos - 1;
}

std::size_t SimEditor::LineStart(std::size_t pos) const {
  while (pos > 0 && text_[pos - 1] != '\n' && text_[pos - 1] != '\r') --pos;
  return pos;
}

std::size_t SimEditor::LineEnd(std::size_t pos) const {
  while (pos < text_.size() && text_[pos] != '\r' && text_[pos] != '\n') ++pos;
  return pos;
}

std::size_t SimEditor::NextWordStart(std::size_t pos) const {
  while (pos < text_.size() && !IsBlank(text_[pos])) ++pos;
  while (pos < text_.size() && IsBlank(text_[pos])) ++pos;
  return pos;
}

std::size_t SimEditor::NextWordEnd(std::size_t pos) const {
  while (pos < text_.size() && IsBlank(text_[pos])) ++pos;
  while (pos < text_.size() && !IsBlank(text_[pos])) ++pos;
  return pos;
}

std::size_t SimEditor::PreviousWordStart(std::size_t pos) const {
  while (pos > 0 && IsBlank(text_[pos - 1])) --pos;
  while (pos > 0 && !IsBlank(text_[pos - 1])) --pos;
  return pos;
}

}  // namespace ressona::sim
