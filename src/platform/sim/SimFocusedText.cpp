#include "platform/sim/SimFocusedText.h"

#include <algorithm>
#include <memory>

#include "platform/sim/SimEditor.h"
#include "platform/sim/SimWorld.h"

namespace ressona::sim {

SimFocusedText::~SimFocusedText() {
  for (const EventKey& key : pending_) world_.events().Cancel(key);
}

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

void SimFocusedText::UserInserts(const std::string& inserted) {
  SimEditor& editor = world_.editor();
  const std::size_t start = editor.SelectionStart();
  std::string text = editor.Text();
  text.replace(start, editor.SelectionLength(), inserted);
  editor.SetText(std::move(text));
  editor.SetCaret(start + inserted.size());
  StopSettling();
  if (inserted.size() != 1 || !Reports()) return;
  const char character = inserted.front();
  Tell(0, [this, character] {
    if (listener_.typed) listener_.typed(character);
  });
}

void SimFocusedText::UserSelects(int start, int end) {
  const Span span{std::min(start, end), std::max(start, end)};
  world_.editor().Select(static_cast<std::size_t>(span.start),
                         static_cast<std::size_t>(span.end - span.start));
  StopSettling();
  if (span.start == span.end || !Reports()) return;
  settling_ = Tell(kSettleMs, [this, span] {
    settling_.reset();
    if (listener_.selectionSettled) listener_.selectionSettled(span);
  });
}

EventKey SimFocusedText::Tell(std::uint32_t delayMs, std::function<void()> tell) {
  auto key = std::make_shared<EventKey>();
  *key = world_.events().Add(world_.Elapsed() + delayMs, nullptr, false,
                             [this, key, tell = std::move(tell)] {
                               pending_.erase(*key);
                               tell();
                             });
  pending_.insert(*key);
  return *key;
}

void SimFocusedText::StopSettling() {
  if (!settling_) return;
  world_.events().Cancel(*settling_);
  pending_.erase(*settling_);
  settling_.reset();
}

}  // namespace ressona::sim
