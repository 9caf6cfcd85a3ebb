// What one key press or button release anywhere on the desktop makes the program do: the keys
// it injects into the foreground editor and what it says, for each option.
#include "TriggersFixture.h"
#include "common/VirtualKeys.h"

namespace ressona {
namespace {

enum Option { F7, F8, F9, F10, Copied, Letters, Word, Sentence, MouseRelease };

struct KeyCase {
  const char* name;
  std::vector<Option> options;
  const char* document;
  std::size_t selectFrom, selectLength;  // the editor's selection; the caret at its end
  std::uintptr_t code;
  std::vector<std::string> keys;
  std::vector<std::string> heard;
};

class HotKeyCases : public TriggersFixture, public ::testing::WithParamInterface<KeyCase> {
 protected:
  ui::CheckBox* Box(Option option) { return AllOptions()[option]; }
};

TEST_P(HotKeyCases, InjectAndSay) {
  const KeyCase& c = GetParam();
  for (ui::CheckBox* box : AllOptions()) box->SetChecked(false);
  for (Option option : c.options) Box(option)->SetChecked(true);
  editor().SetText(c.document);
  editor().Select(c.selectFrom, c.selectLength);
  world.SetClipboardText("copiat");
  ForgetHeard();

  Press(c.code);
  EXPECT_EQ(world.KeyEvents(), c.keys);
  EXPECT_EQ(Heard(), c.heard);
}

const char* const kDoc = "Bon dia. Fa sol.";

INSTANTIATE_TEST_SUITE_P(
    Codes, HotKeyCases,
    ::testing::Values(
        KeyCase{"F7ReadsTheWholeDocument", {F7}, kDoc, 4, 0, VK_F7,
                InjectedKeys({"select document", "copy", "ctrl end"}), {"Bon dia. Fa sol. "}},
        KeyCase{"F8ReadsTheSelection", {F8}, kDoc, 4, 3, VK_F8,
                InjectedKeys({"copy", "ctrl end"}), {"dia "}},
        KeyCase{"F9ReadsTheClipboard", {F9}, kDoc, 0, 0, VK_F9, {}, {"copiat "}},
        KeyCase{"MouseReleaseReadsTheSelection", {MouseRelease}, kDoc, 9, 7, WM_LBUTTONUP,
                InjectedKeys({"copy", "ctrl end"}), {"Fa sol. "}},
        KeyCase{"F7Off", {F8, F9, F10, Letters}, kDoc, 0, 0, VK_F7, {}, {}},
        KeyCase{"F8Off", {F7, Letters}, kDoc, 4, 3, VK_F8, {}, {}},
        KeyCase{"F9Off", {F7, Letters}, kDoc, 0, 0, VK_F9, {}, {}},
        KeyCase{"F10Off", {F7, Letters}, kDoc, 0, 0, VK_F10, {}, {}},
        KeyCase{"MouseReleaseOff", {F7, F8, Letters}, kDoc, 4, 3, WM_LBUTTONUP, {}, {}},
        KeyCase{"LetterEchoIgnoresShiftAndCaps", {Letters}, kDoc, 0, 0, 'Q', {}, {"Q "}},
        KeyCase{"DigitEcho", {Letters}, kDoc, 0, 0, '7', {}, {"7 "}},
        KeyCase{"EnyeEcho", {Letters}, kDoc, 0, 0, VK_OEM_3, {}, {"\xF1 "}},
        KeyCase{"SpaceSaysEspaiWithoutTheWordOption", {Letters}, kDoc, 0, 0, VK_SPACE, {},
                {"espai "}},
        KeyCase{"KeypadDigitsAreNotEchoed", {Letters}, kDoc, 0, 0, 0x60, {}, {}},
        KeyCase{"FullStopIsNeverEchoed", {Letters}, kDoc, 0, 0, VK_OEM_PERIOD, {}, {}},
        KeyCase{"NoEchoWithTheLetterOptionOff", {F7, F8, F9, F10, Word, Sentence}, kDoc, 0, 0, 'A',
                {}, {}},
        KeyCase{"HotKeysAreNeverEchoed", {Letters}, kDoc, 0, 0, VK_F7, {}, {}},
        KeyCase{"SpaceCapturesTheWordJustTyped", {Letters, Word}, "Bon dia ", 8, 0, VK_SPACE,
                InjectedKeys({"select previous word", "copy"}) + ShiftRightKeys(4), {"dia  "}},
        KeyCase{"WordEndingASentenceIsNotRead", {Word}, "Bon dia. ", 9, 0, VK_SPACE,
                InjectedKeys({"select previous word", "copy"}) + ShiftRightKeys(5), {}},
        KeyCase{"FullStopCapturesTheSentenceJustTyped", {Sentence}, kDoc, 16, 0, VK_OEM_PERIOD,
                InjectedKeys({"select to start", "copy", "ctrl end"}), {" Fa sol. "}},
        KeyCase{"FullStopOff", {Letters, Word}, kDoc, 16, 0, VK_OEM_PERIOD, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class HotKeysTest : public TriggersFixture {};

// Whatever the toolkit does with Right after a selection (LibreOffice moves on from the caret,
// at the word's start), the user goes on typing after the blank, with nothing selected that
// the next key would replace; also when the word lies on the line before the blank.
TEST_F(HotKeysTest, SpaceCaptureLeavesTheCaretAfterTheSpaceInEveryToolkit) {
  using Toolkit = sim::SimEditor::Toolkit;
  Main().CheckBoxEspai.SetChecked(true);
  const std::pair<const char*, const char*> typed[] = {{"Bon dia a ", "a  "},
                                                       {"Bon dia\r\n ", "dia\r\n  "}};
  for (auto toolkit : {Toolkit::Qt, Toolkit::Gtk, Toolkit::GtkTextView, Toolkit::LibreOffice}) {
    for (const auto& [text, word] : typed) {
      SCOPED_TRACE(testing::Message() << "toolkit " << static_cast<int>(toolkit) << ", " << text);
      editor().SetToolkit(toolkit);
      editor().SetText(text);
      editor().SetCaret(editor().Text().size());
      ForgetHeard();
      Press(VK_SPACE);
      EXPECT_EQ(Heard(), std::vector<std::string>{word});
      EXPECT_EQ(editor().Caret(), editor().Text().size());
      EXPECT_EQ(editor().SelectionLength(), 0u);
    }
  }
}

TEST_F(HotKeysTest, F11StopsWithEveryOptionOff) {
  SetOptions({});
  Main().MemoTextARessona.SetText("Una frase prou llarga per sentir-la parar.");
  Main().ButtonRessonaClick();
  world.RunFor(50);
  ASSERT_TRUE(platform.voice().Speaking());

  Press(VK_F11);
  EXPECT_FALSE(platform.voice().Speaking());
  EXPECT_TRUE(Main().StopRequested);
  EXPECT_TRUE(Main().ButtonRessona.Enabled());
  EXPECT_TRUE(world.KeyEvents().empty());
}

TEST_F(HotKeysTest, F9WithAnEmptyClipboardEmptiesTheMemoAndReadsAllTheSame) {
  Main().MemoTextARessona.SetText("abans");
  world.SetClipboardText("");
  ForgetHeard();
  Press(VK_F9);
  EXPECT_EQ(Main().MemoTextARessona.Text(), "");
  EXPECT_EQ(Heard(), std::vector<std::string>{" "});
}

TEST_F(HotKeysTest, NumLockGoesOffFirstOnEveryMessageWhateverItsCode) {
  SetOptions({&Main().CheckBoxF8});  // nothing else acts: the NumLock step alone shows
  for (std::uintptr_t code : {std::uintptr_t{'A'}, std::uintptr_t{WM_LBUTTONUP},
                              std::uintptr_t{VK_F11}, std::uintptr_t{0x60}}) {
    world.SetNumLock(true);
    world.ClearKeyEvents();
    Press(code);
    EXPECT_FALSE(world.NumLock()) << "code " << code;
    EXPECT_EQ(world.KeyEvents(), InjectedKeys({"numlock"})) << "code " << code;
  }
  editor().Select(0, 3);
  world.SetNumLock(true);
  world.ClearKeyEvents();
  Press(VK_F8);
  EXPECT_EQ(world.KeyEvents(), InjectedKeys({"numlock", "copy", "ctrl end"}));
}

TEST_F(HotKeysTest, TheHotKeysOnAreTakenFromTheFocusedApplication) {
  auto taken = [this] { return platform.keyGrabFake().Taken(); };
  EXPECT_EQ(taken(), (std::vector<std::uint8_t>{VK_F7, VK_F8, VK_F9, VK_F10, VK_F11}));
  Main().CheckBoxF9.UserClick();
  Main().CheckBoxF7.UserClick();
  EXPECT_EQ(taken(), (std::vector<std::uint8_t>{VK_F8, VK_F10, VK_F11}));
  Main().ButtonSortir.UserClick();
  EXPECT_TRUE(taken().empty());
}

TEST_F(HotKeysTest, StartUpSaysWhenSomeApplicationsAreOutOfReach) {
  EXPECT_TRUE(platform.shellFake().Notices().empty());

  sim::SimWorld wayland;
  wayland.SetSomeApplicationsOutOfReach(true);
  sim::SimPlatform copy(wayland, "W");
  Ressona ressona(copy);
  ASSERT_TRUE(ressona.Start({"/I:C", "Bon dia"}));
  ASSERT_EQ(copy.shellFake().Notices().size(), 1u);
  EXPECT_NE(copy.shellFake().Notices()[0].find("Wayland"), std::string::npos);
  EXPECT_TRUE(ressona.program().FormPrincipal->MenuCatala.Checked());
}

}  // namespace
}  // namespace ressona
