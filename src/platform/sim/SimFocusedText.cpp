#include "platform/sim/SimFocusedText.h"

#include <algorithm>

#include "platform/sim/SimEditor.h"
#include "platform/sim/SimWorld.h"

namespace ressona::sim {

bool SimFocusedText::Answers() {
  ++questions_;
  return answering_ && (role_ == Role::Text || role_ == Role::PasswordText ||
                        role_ == Role::Terminal);
}

std::optional<std::string> SimFocusedText::Text(int start, int end) {
  if (!Answers()) return std::nullopt;
  const std::string& text = world_.editor().Text();
  const auto size = static_cast<int>(text.size());
  const int from = std::clamp(start, 0, size);
  const int to = end < 0 ? size : std::clamp(end, from, size);
  return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

std::optional<std::string> SimFocusedText::DocumentText() {
  if (paragraph_) {
    ++questions_;
    return std::nullopt;
  }
  return Text(0, -1);
}

std::optional<int> SimFocusedText::CharacterCount() {
  if (!Answers()) return std::nullopt;
  return static_cast<int>(world_.editor().Text().size());
}

std::optional<int> SimFocusedText::Caret() {
  if (!Answers()) return std::nullopt;
  return static_cast<int>(world_.editor().Caret());
}

std::optional<FocusedText::Span> SimFocusedText::Selection() {
  if (!Answers()) return std::nullopt;
  const SimEditor& editor = world_.editor();
  const auto start = static_cast<int>(editor.SelectionStart());
  return Span{start, start + static_cast<int>(editor.SelectionLength())};
}

bool SimFocusedText::MoveCaret(int offset) {
  if (!Answers()) return false;
  world_.editor().SetCaret(static_cast<std::size_t>(std::max(offset, 0)));
  return true;
}

}  // namespace ressona::sim
