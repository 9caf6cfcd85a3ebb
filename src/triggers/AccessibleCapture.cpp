#include "triggers/AccessibleCapture.h"

#include <algorithm>

namespace ressona {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// From the start of the last word of text: the blanks after it stay, as a selection made
// backwards by word from the caret takes them.
std::string LastWordOn(const std::string& text) {
  std::size_t start = text.size();
  while (start > 0 && IsBlank(text[start - 1])) --start;
  while (start > 0 && !IsBlank(text[start - 1])) --start;
  return text.substr(start);
}

}  // namespace

std::string NextWordOn(const std::string& text) {
  std::size_t end = 0;
  while (end < text.size() && IsBlank(text[end])) ++end;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  while (end < text.size() && IsBlank(text[end])) ++end;
  // Blanks alone are no word.
  return text.find_first_not_of(" \t\r\n") == std::string::npos ? std::string()
                                                                   : text.substr(0, end);
}

std::optional<std::string> CaptureFromFocusedText(FocusedText& focused, Capture capture) {
  if (focused.FocusedRole() != FocusedText::Role::Text) return std::nullopt;
  switch (capture) {
    case Capture::Document:
      return focused.DocumentText();
    case Capture::Selection: {
      const std::optional<FocusedText::Span> selection = focused.Selection();
      if (!selection) return std::nullopt;
      if (selection->start == selection->end) return std::string();
      return focused.Text(selection->start, selection->end);
    }
    case Capture::PreviousWord:
    case Capture::Sentence: {
      const std::optional<int> caret = focused.Caret();
      if (!caret) return std::nullopt;
      const int reach = capture == Capture::PreviousWord ? kWordReach : kSentenceReach;
      std::optional<std::string> before = focused.Text(std::max(0, *caret - reach), *caret);
      if (!before || capture == Capture::Sentence) return before;
      return LastWordOn(*before);
    }
  }
  return std::nullopt;
}

}  // namespace ressona
