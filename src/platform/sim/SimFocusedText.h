#pragma once
// The accessibility bus of the simulated desktop: the focused object's role, set by a test,
// and, for the roles that offer text, the editor's text, caret and selection. UI thread.
#include "platform/FocusedText.h"

namespace ressona::sim {

class SimWorld;

class SimFocusedText : public FocusedText {
 public:
  explicit SimFocusedText(SimWorld& world) : world_(world) {}

  // None until a test says what has the focus.
  void SetRole(Role role) { role_ = role; }
  // An application that hangs on the bus: every question goes unanswered.
  void SetAnswering(bool answering) { answering_ = answering; }
  int Questions() const { return questions_; }
  // The focused text is one paragraph object of a document made of them, as LibreOffice
  // shows its documents: the whole document cannot be read from it.
  void SetParagraphOfDocument(bool paragraph) { paragraph_ = paragraph; }

  Role FocusedRole() override { return role_; }
  std::optional<std::string> Text(int start, int end) override;
  std::optional<std::string> DocumentText() override;
  std::optional<int> CharacterCount() override;
  std::optional<int> Caret() override;
  std::optional<Span> Selection() override;
  bool MoveCaret(int offset) override;

 private:
  // Whether the focused object answers with text; counts the question.
  bool Answers();

  SimWorld& world_;
  Role role_ = Role::None;
  bool answering_ = true;
  bool paragraph_ = false;
  int questions_ = 0;
};

}  // namespace ressona::sim
