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
        MoveTo(PreviousWordStart(caret_), shift);
      } else if (!shift && SelectionLength() > 0) {
        MoveTo(SelectionStart(), false);
      } else {
        MoveTo(caret_ > 0 ? caret_ - 1 : 0, shift);
      }
      break;
    case VK_RIGHT:
      if (ctrl) {
        MoveTo(toolkit_ == Toolkit::Gtk ? NextWordEnd(caret_) : NextWordStart(caret_), shift);
      } else if (!shift && SelectionLength() > 0) {
        MoveTo(SelectionStart() + SelectionLength(), false);
      } else {
        MoveTo(std::min(caret_ + 1, text_.size()), shift);
      }
      break;
    case VK_INSERT:
      if (ctrl && SelectionLength() > 0) world_.CopyFromEditor(Selection());
      break;
    default:
      break;
  }
}

void SimEditor::MoveTo(std::size_t pos, bool extend) {
  caret_ = pos;
  if (!extend) anchor_ = pos;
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
