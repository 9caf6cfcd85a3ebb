// While another client holds the keyboard (a screen locker, a password prompt) or the screen
// saver is on, what the user types is private: no echo, no reading on a hot key, no key typed
// into whatever holds the keyboard. Once it is let go, everything acts as before.
#include "TriggersFixture.h"
#include "common/VirtualKeys.h"

namespace ressona {
namespace {

enum Option { F7, F8, F9, F10, Copied, Letters, Word, Sentence, MouseRelease };

struct PrivateCase {
  const char* name;
  std::vector<Option> options;
  const char* document;
  std::size_t selectFrom, selectLength;  // the editor's selection; the caret at its end
  std::uintptr_t code;
  bool numLock;
  // What the same press does once the keyboard is the user's again: whether it types (the
  // keys themselves are the captures' own tests' business) and what it says.
  bool typesAfter;
  std::vector<std::string> heardAfter;
};

// GoogleTest names a case by its name.
void PrintTo(const PrivateCase& c, std::ostream* out) { *out << c.name; }

class PrivateKeyboardTest : public TriggersFixture {
 protected:
  void SetPrivate(bool on) { world.keyboard().SetPrivate(on); }
  int Questions() { return world.keyboard().PrivacyQuestions(); }
};

class PrivateCases : public PrivateKeyboardTest,
                     public ::testing::WithParamInterface<PrivateCase> {
 protected:
  // The editor and the clipboard as the case wants them, nothing heard or typed yet.
  void Prepare(const PrivateCase& c) {
    editor().SetText(c.document);
    editor().Select(c.selectFrom, c.selectLength);
    world.SetClipboardText("copiat");
    world.SetNumLock(c.numLock);
    world.RunUntilIdle();
    world.ClearKeyEvents();
    ForgetHeard();
  }
};

TEST_P(PrivateCases, NothingIsSaidOrTypedThenAllIsAsBefore) {
  const PrivateCase& c = GetParam();
  for (ui::CheckBox* box : AllOptions()) box->SetChecked(false);
  for (Option option : c.options) AllOptions()[option]->SetChecked(true);

  Prepare(c);
  SetPrivate(true);
  Press(c.code);
  EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
  EXPECT_EQ(Heard(), std::vector<std::string>{});
  EXPECT_EQ(world.NumLock(), c.numLock);
  EXPECT_FALSE(Main().CaptureSelection || Main().CaptureWord || Main().CaptureSentence ||
               Main().CaptureWordByWord)
      << "a capture mark left behind would take the user's next copy for its answer";

  Prepare(c);
  SetPrivate(false);
  Press(c.code);
  EXPECT_EQ(!world.KeyEvents().empty(), c.typesAfter);
  EXPECT_EQ(Heard(), c.heardAfter);
}

// A password field, as the accessibility bus tells of one: what is typed there is neither
// echoed nor captured (nor is NumLock touched); the hot keys and the mouse release act as
// anywhere. In a plain text field everything acts as before.
TEST_P(PrivateCases, WhatIsTypedIntoAPasswordFieldIsNeverSaid) {
  const PrivateCase& c = GetParam();
  for (ui::CheckBox* box : AllOptions()) box->SetChecked(false);
  for (Option option : c.options) AllOptions()[option]->SetChecked(true);
  const bool typing = c.code != WM_LBUTTONUP && !(c.code >= VK_F7 && c.code <= VK_F11);

  platform.focusedTextFake().SetRole(FocusedText::Role::PasswordText);
  Prepare(c);
  Press(c.code);
  if (typing) {
    EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
    EXPECT_EQ(Heard(), std::vector<std::string>{});
    EXPECT_EQ(world.NumLock(), c.numLock);
  } else {
    EXPECT_EQ(!world.KeyEvents().empty(), c.typesAfter);
    EXPECT_EQ(Heard(), c.heardAfter);
  }

  platform.focusedTextFake().SetRole(FocusedText::Role::Text);
  Prepare(c);
  Press(c.code);
  EXPECT_EQ(!world.KeyEvents().empty(), c.typesAfter);
  EXPECT_EQ(Heard(), c.heardAfter);
}

const char* const kDoc = "Bon dia. Fa sol.";

INSTANTIATE_TEST_SUITE_P(
    Codes, PrivateCases,
    ::testing::Values(
        PrivateCase{"LetterEcho", {Letters}, kDoc, 0, 0, 'A', false, false, {"A "}},
        PrivateCase{"SpaceEcho", {Letters}, kDoc, 0, 0, VK_SPACE, false, false, {"espai "}},
        PrivateCase{"WordCapture", {Word}, "Bon dia ", 8, 0, VK_SPACE, false, true, {"dia  "}},
        PrivateCase{"SentenceCapture", {Sentence}, kDoc, 16, 0, VK_OEM_PERIOD, false, true,
                    {" Fa sol. "}},
        PrivateCase{"F7", {F7}, kDoc, 4, 0, VK_F7, false, true, {"Bon dia. Fa sol. "}},
        PrivateCase{"F8", {F8}, kDoc, 4, 3, VK_F8, false, true, {"dia "}},
        PrivateCase{"F9", {F9}, kDoc, 0, 0, VK_F9, false, false, {"copiat "}},
        PrivateCase{"F10", {F10}, kDoc, 0, 0, VK_F10, false, true, {"Bon  "}},
        PrivateCase{"MouseRelease", {MouseRelease}, kDoc, 9, 7, WM_LBUTTONUP, false, true,
                    {"Fa sol. "}},
        PrivateCase{"NumLockStaysOn", {Letters}, kDoc, 0, 0, 'B', true, true, {"B "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrivateKeyboardTest, WordByWordWaitsWhileTheKeyboardIsHeldAndGoesOnAfter) {
  world.PressKey(VK_F10);
  world.RunFor(100);  // "Bon  " has been read and is being said
  SetPrivate(true);
  world.ClearKeyEvents();
  world.RunFor(3000);
  EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
  EXPECT_EQ(Heard(), std::vector<std::string>{"Bon  "});
  EXPECT_TRUE(Main().TimerParaulaPerParaula.Enabled()) << "the reading waits";

  SetPrivate(false);
  world.RunFor(5000);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Bon  ", "dia  ", "a  ", "tothom. "}));
}

TEST_F(PrivateKeyboardTest, F11StillStopsTheSpeech) {
  Main().MemoTextARessona.SetText("Una frase prou llarga per sentir-la parar.");
  Main().ButtonRessonaClick();
  world.RunFor(50);
  ASSERT_TRUE(platform.voice().Speaking());
  SetPrivate(true);
  Press(VK_F11);
  EXPECT_FALSE(platform.voice().Speaking());
  EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
}

TEST_F(PrivateKeyboardTest, OnlyAKeyThatWouldActAsksWhetherTheKeyboardIsPrivate) {
  SetOptions({&Main().CheckBoxF8, &Main().CheckBoxEspai});
  const int before = Questions();
  for (std::uintptr_t code : {std::uintptr_t{'A'}, std::uintptr_t{VK_OEM_PERIOD},
                              std::uintptr_t{WM_LBUTTONUP}, std::uintptr_t{VK_SHIFT}})
    Press(code);
  EXPECT_EQ(Questions(), before);

  SetPrivate(true);
  for (std::uintptr_t code : {std::uintptr_t{VK_SPACE}, std::uintptr_t{VK_F8}}) {
    const int asked = Questions();
    Press(code);
    EXPECT_GT(Questions(), asked) << "code " << code;
  }
}

}  // namespace
}  // namespace ressona
