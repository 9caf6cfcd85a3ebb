#include <gtest/gtest.h>

#include <string>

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
  testing::AssertionResult RoleBecomes(Role role) {
    if (ground_.RunUntil([&] { return focused().FocusedRole() == role; }))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the focused role stayed "
                                       << static_cast<int>(focused().FocusedRole());
  }

  Ground ground_;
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

}  // namespace
}  // namespace ressona::contract
