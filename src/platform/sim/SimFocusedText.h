#pragma once
// The accessibility bus of the simulated desktop: the focused object's role, set by a test,
// and, for the roles that offer text, the editor's text, caret and selection. The user's typing
// and selecting in that object are told to the listener as the bus would, through the world's
// timeline. UI thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/FocusedText.h"
#include "platform/sim/EventQueue.h"

namespace ressona::sim {

class SimWorld;

class SimFocusedText : public FocusedText {
 public:
  explicit SimFocusedText(SimWorld& world) : world_(world) {}
  ~SimFocusedText() override;
  SimFocusedText(const SimFocusedText&) = delete;
  SimFocusedText& operator=(const SimFocusedText&) = delete;

  // None until a test says what has the focus.
  void SetRole(Role role) { role_ = role; }
  // An application that hangs on the bus: every question goes unanswered.
  void SetAnswering(bool answering) { answering_ = answering; }
  int Questions() const { return questions_; }
  // The focused text is one paragraph object of a document made of them, as LibreOffice
  // shows its documents: the whole document cannot be read from it.
  void SetParagraphOfDocument(bool paragraph) { paragraph_ = paragraph; }

  // The user types (one character) or pastes (more) Windows-1252 text at the editor's caret,
  // over what is selected; the caret ends after it.
  void UserInserts(const std::string& inserted);
  // The user selects characters start to end in the editor; the caret ends at end.
  void UserSelects(int start, int end);

  Role FocusedRole() override { return role_; }
  std::optional<std::string> Text(int start, int end) override;
  std::optional<std::string> DocumentText() override;
  std::optional<int> CharacterCount() override;
  std::optional<int> Caret() override;
  std::optional<Span> Selection() override;
  bool MoveCaret(int offset) override;
  void Listen(Listener listener) override { listener_ = std::move(listener); }

 private:
  // Whether the focused object answers with text; counts the question.
  bool Answers();
  // Whether the focused object reports what the user does in it.
  bool Reports() const { return answering_ && role_ == Role::Text; }
  // Runs tell on the world's timeline after delayMs, unless this goes first.
  EventKey Tell(std::uint32_t delayMs, std::function<void()> tell);
  // A change to the selection starts its wait again.
  void StopSettling();

  SimWorld& world_;
  Role role_ = Role::None;
  bool answering_ = true;
  bool paragraph_ = false;
  int questions_ = 0;
  Listener listener_;
  std::set<EventKey> pending_;
  // The wait for the user's selection to settle, while one runs.
  std::optional<EventKey> settling_;
};

}  // namespace ressona::sim
