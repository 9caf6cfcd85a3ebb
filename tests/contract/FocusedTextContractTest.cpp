#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FocusedTextGrounds.h"

namespace ressona::contract {
namespace {

using Role = FocusedText::Role;
using Span = FocusedText::Span;

// Windows-1252: ç and à are one character each, as offsets count them.
const std::string kText = "Bon dia, ca\xE7" "a l'\xE0via.";

template <typename Ground>
class FocusedTextContract : public testing::Test {
 protected:
  FocusedText& focused() { return ground_.focused(); }
  // Opens the text with nothing selected and listens to what the user does in it.
  void OpenAndListen(int caret) {
    ground_.Open(kText, caret, caret);
    ASSERT_TRUE(RoleBecomes(Role::Text));
    focused().Listen({[this](char c) { typed_.push_back(c); },
                      [this](Span span) { settled_.push_back(span); }});
  }
  testing::AssertionResult Becomes(const std::function<bool()>& condition, const char* what) {
    if (ground_.RunUntil(condition)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << what << " did not come";
  }
  testing::AssertionResult RoleBecomes(Role role) {
    if (ground_.RunUntil([&] { return focused().FocusedRole() == role; }))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the focused role stayed "
                                       << static_cast<int>(focused().FocusedRole());
  }

  Ground ground_;
  std::string typed_;
  std::vector<Span> settled_;
};

TYPED_TEST_SUITE(FocusedTextContract, FocusedTextGroundTypes);

TYPED_TEST(FocusedTextContract, ReadsTheFocusedEditorsTextInCharacters) {
  this->ground_.Open(kText, 0, 0);
  ASSERT_TRUE(this->RoleBecomes(Role::Text));
  EXPECT_EQ(this->focused().Text(0, -1), kText);
  EXPECT_EQ(this->focused().Text(9, 13), "ca\xE7" "a");
  EXPECT_EQ(this->focused().Text(16, -1), "\xE0via.");
  EXPECT_EQ(this->focused().CharacterCount(), 21);
}

TYPED_TEST(FocusedTextContract, TellsTheSelectionAndMovesTheCaret) {
  this->ground_.Open(kText, 9, 13);
  ASSERT_TRUE(this->RoleBecomes(Role::Text));
  EXPECT_EQ(this->focused().Selection(), (Span{9, 13}));
  EXPECT_EQ(this->focused().Caret(), 13);

  ASSERT_TRUE(this->focused().MoveCaret(4));
  EXPECT_EQ(this->focused().Caret(), 4);
  // Nothing selected: an empty stretch at the caret.
  EXPECT_EQ(this->focused().Selection(), (Span{4, 4}));
  EXPECT_EQ(this->focused().Text(0, -1), kText);
}

TYPED_TEST(FocusedTextContract, TheRoleFollowsTheFocusToAPasswordAndAButton) {
  this->ground_.Open(kText, 0, 0);
  ASSERT_TRUE(this->RoleBecomes(Role::Text));
  this->ground_.FocusPassword();
  EXPECT_TRUE(this->RoleBecomes(Role::PasswordText));
  this->ground_.FocusButton();
  EXPECT_TRUE(this->RoleBecomes(Role::Other));
}

// Each character typed is told; a paste is not typing, nor is what goes into a password field.
// The later typing shows that nothing came in between.
TYPED_TEST(FocusedTextContract, TellsEachCharacterTypedButNotAPasteNorAPassword) {
  ASSERT_NO_FATAL_FAILURE(this->OpenAndListen(3));
  this->ground_.Insert("x");
  ASSERT_TRUE(this->Becomes([&] { return this->typed_ == "x"; }, "the x typed"));
  EXPECT_EQ(this->focused().Text(0, 5), "Bonx ");

  this->ground_.Insert("\xE7");
  this->ground_.Insert("enganxat");
  this->ground_.FocusPassword();
  ASSERT_TRUE(this->RoleBecomes(Role::PasswordText));
  this->ground_.Insert("k");
  this->ground_.FocusText();
  ASSERT_TRUE(this->RoleBecomes(Role::Text));
  this->ground_.Insert(".");
  ASSERT_TRUE(this->Becomes([&] { return this->typed_.size() >= 3; }, "the full stop typed"))
      << "typed \"" << this->typed_ << "\"";
  EXPECT_EQ(this->typed_, "x\xE7.");
}

// A selection being made is told once, where it came to rest; the next one is told in turn.
TYPED_TEST(FocusedTextContract, TellsASelectionOnceItHasSettled) {
  ASSERT_NO_FATAL_FAILURE(this->OpenAndListen(0));
  this->ground_.Select(0, 2);
  this->ground_.Select(0, 3);
  ASSERT_TRUE(this->Becomes([&] { return !this->settled_.empty(); }, "the settled selection"));
  this->ground_.Select(4, 7);
  ASSERT_TRUE(this->Becomes([&] { return this->settled_.size() >= 2; }, "the second selection"));
  EXPECT_EQ(this->settled_, (std::vector<Span>{{0, 3}, {4, 7}}));
  EXPECT_TRUE(this->typed_.empty());
}

}  // namespace
}  // namespace ressona::contract
