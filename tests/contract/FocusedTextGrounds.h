#pragma once
// How each ground makes the focused text under test and an editor in another application
// that has the focus: the simulated editor (sim::SimWorld::editor()) on the simulated ground, a
// GTK 3 window of the tests' own (linux/AtspiTestEditor.h) on the accessibility bus on the
// linux one. A ground offers focused(), Open(text, start, end) (Windows-1252 text, characters
// start to end selected, the focus in it), FocusText(), FocusPassword(), FocusButton(), the
// user's Insert(text) (Windows-1252: one character typed, more pasted, at the focused
// widget's caret) and Select(start, end) in the text, and RunUntil(condition).
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/FocusedText.h"
#include "support/RunLoopUntil.h"

#ifdef RESSONA_CONTRACT_SIM
#include "platform/sim/SimEditor.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"
#endif

#ifdef RESSONA_CONTRACT_LINUX
#include "app/QtEventLoop.h"
#include "atspi/AtspiFocusedText.h"
#include "common/Text.h"
#include "linux/AtspiTestEditor.h"
#include "linux/AtspiTestSession.h"
#include "support/TestApplication.h"
#endif

namespace ressona::contract {

constexpr std::chrono::seconds kFocusLimit(20);

#ifdef RESSONA_CONTRACT_SIM
class SimFocusedTextGround {
 public:
  FocusedText& focused() { return platform_.focusedText(); }
  void Open(const std::string& text, int start, int end) {
    world_.editor().SetText(text);
    world_.editor().Select(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    platform_.focusedTextFake().SetRole(FocusedText::Role::Text);
  }
  void FocusText() { platform_.focusedTextFake().SetRole(FocusedText::Role::Text); }
  void FocusPassword() { platform_.focusedTextFake().SetRole(FocusedText::Role::PasswordText); }
  void FocusButton() { platform_.focusedTextFake().SetRole(FocusedText::Role::Other); }
  void Insert(const std::string& text) { platform_.focusedTextFake().UserInserts(text); }
  void Select(int start, int end) { platform_.focusedTextFake().UserSelects(start, end); }
  bool RunUntil(const std::function<bool()>& condition) {
    return test::RunLoopUntil(platform_.loop(), condition, kFocusLimit);
  }

 private:
  sim::SimWorld world_;
  sim::SimPlatform platform_{world_};
};
using FocusedTextGroundTypes = testing::Types<SimFocusedTextGround>;
#endif

#ifdef RESSONA_CONTRACT_LINUX
class LinuxFocusedTextGround {
 public:
  FocusedText& focused() { return *focused_; }
  // The editor starts before the focused text, whose start must find the focus it already has.
  void Open(const std::string& text, int start, int end) {
    ASSERT_TRUE(test::AtspiTestSession::Start()) << "the session bus did not start";
    editor_.emplace(AnsiToUtf8(text), start, end);
    ASSERT_TRUE(editor_->WaitUntilShown()) << "the editor's window did not come up";
    focused_.emplace();
  }
  void FocusText() { editor_->FocusText(); }
  void FocusPassword() { editor_->FocusPassword(); }
  void FocusButton() { editor_->FocusButton(); }
  void Insert(const std::string& text) { editor_->Insert(AnsiToUtf8(text)); }
  void Select(int start, int end) { editor_->Select(start, end); }
  bool RunUntil(const std::function<bool()>& condition) {
    return test::RunLoopUntil(loop_, condition, kFocusLimit);
  }

 private:
  struct Setting {
    Setting() { test::EnsureApplication(); }
  } setting_;
  linux_ground::QtEventLoop loop_;
  std::optional<test::AtspiTestEditor> editor_;
  std::optional<linux_ground::AtspiFocusedText> focused_;
};
using FocusedTextGroundTypes = testing::Types<LinuxFocusedTextGround>;
#endif

}  // namespace ressona::contract
