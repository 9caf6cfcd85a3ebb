// With "read without touching the application" on, the captures take the focused text from
// the accessibility bus: the same words are heard as through the keys and the clipboard, but
// no key is typed and the editor's selection and the clipboard stay as the user left them.
// Where the bus has no text to offer (no bus, an object without text, an application that
// does not answer), the keys and the clipboard make the capture as before.
#include "TriggersFixture.h"
#include "common/VirtualKeys.h"

namespace ressona {
namespace {

enum Option { F7, F8, F9, F10, Copied, Letters, Word, Sentence, MouseRelease };

struct CaptureCase {
  const char* name;
  Option option;
  const char* document;
  std::size_t selectFrom, selectLength;  // the caret at the selection's end
  std::uintptr_t code;
  std::vector<std::string> heard;
};

// How the bus stands when the key comes.
enum class Bus { PreferenceOff, Answers, NoBus, NoText, Hangs };

const char* NameOf(Bus bus) {
  switch (bus) {
    case Bus::PreferenceOff:
      return "PreferenceOff";
    case Bus::Answers:
      return "ThroughTheBus";
    case Bus::NoBus:
      return "WithoutABus";
    case Bus::NoText:
      return "WithoutText";
    case Bus::Hangs:
      return "WhenTheApplicationHangs";
  }
  return "";
}

class UntouchedCaptures
    : public TriggersFixture,
      public ::testing::WithParamInterface<std::tuple<CaptureCase, Bus>> {};

TEST_P(UntouchedCaptures, ReadTheSameTextAndTypeNothingWhereTheBusGivesIt) {
  const auto& [c, bus] = GetParam();
  for (ui::CheckBox* box : AllOptions()) box->SetChecked(false);
  AllOptions()[c.option]->SetChecked(true);
  program().preferences.readUntouched = bus != Bus::PreferenceOff;
  sim::SimFocusedText& focused = platform.focusedTextFake();
  focused.SetRole(bus == Bus::NoBus    ? FocusedText::Role::None
                  : bus == Bus::NoText ? FocusedText::Role::Other
                                       : FocusedText::Role::Text);
  focused.SetAnswering(bus != Bus::Hangs);
  editor().SetText(c.document);
  editor().Select(c.selectFrom, c.selectLength);
  world.SetClipboardText("copiat");
  world.ClearKeyEvents();
  ForgetHeard();

  Press(c.code);
  world.RunFor(3000);
  EXPECT_EQ(Heard(), c.heard);
  if (bus == Bus::Answers) {
    EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
    EXPECT_EQ(world.ClipboardText(), "copiat");
    EXPECT_EQ(editor().SelectionStart(), c.selectFrom);
    EXPECT_EQ(editor().SelectionLength(), c.selectLength);
  } else {
    EXPECT_NE(world.KeyEvents(), std::vector<std::string>{}) << "the keys make the capture";
  }
}

const char* const kDocument = "Bon dia. Fa sol.";

INSTANTIATE_TEST_SUITE_P(
    Captures, UntouchedCaptures,
    ::testing::Combine(
        ::testing::Values(
            CaptureCase{"F7", F7, kDocument, 4, 3, VK_F7, {"Bon dia. Fa sol. "}},
            CaptureCase{"F8", F8, kDocument, 4, 3, VK_F8, {"dia "}},
            CaptureCase{"MouseRelease", MouseRelease, kDocument, 9, 7, WM_LBUTTONUP,
                        {"Fa sol. "}},
            CaptureCase{"WordAtTheSpace", Word, "Bon dia ", 8, 0, VK_SPACE, {"dia  "}},
            CaptureCase{"SentenceAtTheFullStop", Sentence, kDocument, 16, 0, VK_OEM_PERIOD,
                        {" Fa sol. "}}),
        ::testing::Values(Bus::PreferenceOff, Bus::Answers, Bus::NoBus, Bus::NoText,
                          Bus::Hangs)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + NameOf(std::get<1>(info.param));
    });

class UntouchedCaptureTest : public TriggersFixture {
 protected:
  void SetUp() override {
    TriggersFixture::SetUp();
    program().preferences.readUntouched = true;
    platform.focusedTextFake().SetRole(FocusedText::Role::Text);
    world.ClearKeyEvents();
  }
};

// A copy of nothing would have brought nothing: nothing is read, and the memo keeps its text.
TEST_F(UntouchedCaptureTest, NothingSelectedReadsNothing) {
  SetOptions({&Main().CheckBoxF8});
  editor().SetText(kDocument);
  editor().SetCaret(4);
  Main().MemoTextARessona.SetText("abans");
  ForgetHeard();
  Press(VK_F8);
  world.RunFor(3000);
  EXPECT_EQ(Heard(), std::vector<std::string>{});
  EXPECT_EQ(Main().MemoTextARessona.Text(), "abans");
  EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
}

// The word before a full stop is left to the sentence capture, as through the clipboard.
TEST_F(UntouchedCaptureTest, AWordEndingASentenceIsLeftToTheSentence) {
  SetOptions({&Main().CheckBoxEspai});
  editor().SetText("Bon dia. ");
  editor().SetCaret(9);
  ForgetHeard();
  Press(VK_SPACE);
  world.RunFor(3000);
  EXPECT_EQ(Heard(), std::vector<std::string>{});
}

// A document made of paragraph objects (LibreOffice) cannot be read whole over the bus: F7
// reads it through the keys; F8 still reads the selection in its paragraph without them.
TEST_F(UntouchedCaptureTest, ADocumentOfParagraphObjectsIsReadWholeThroughTheKeys) {
  SetOptions({&Main().CheckBoxF7, &Main().CheckBoxF8});
  editor().SetText(kDocument);
  editor().Select(4, 3);
  platform.focusedTextFake().SetParagraphOfDocument(true);
  ForgetHeard();
  Press(VK_F7);
  world.RunFor(3000);
  EXPECT_EQ(Heard(), std::vector<std::string>{"Bon dia. Fa sol. "});
  EXPECT_NE(world.KeyEvents(), std::vector<std::string>{});

  editor().Select(4, 3);
  world.ClearKeyEvents();
  ForgetHeard();
  Press(VK_F8);
  world.RunFor(3000);
  EXPECT_EQ(Heard(), std::vector<std::string>{"dia "});
  EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
}

// An application that does not answer costs one bounded question per capture, then the keys.
TEST_F(UntouchedCaptureTest, AHungApplicationIsAskedOnceAndTheKeysTakeOver) {
  SetOptions({&Main().CheckBoxF7});
  editor().SetText(kDocument);
  platform.focusedTextFake().SetAnswering(false);
  const int before = platform.focusedTextFake().Questions();
  ForgetHeard();
  Press(VK_F7);
  world.RunFor(3000);
  EXPECT_EQ(platform.focusedTextFake().Questions(), before + 1);
  EXPECT_EQ(Heard(), std::vector<std::string>{"Bon dia. Fa sol. "});
}

// Word by word from the caret, each word found by the program in the focused text: the same
// words as through the keys, none typed, and a stop ends it.
TEST_F(UntouchedCaptureTest, WordByWordReadsFromTheCaretWithoutAKey) {
  SetOptions({&Main().CheckBoxF10});
  editor().SetText("Ara. Bon dia a tothom.");
  editor().SetCaret(5);
  world.SetClipboardText("copiat");
  ForgetHeard();
  Press(VK_F10);
  world.RunFor(10000);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Bon  ", "dia  ", "a  ", "tothom. "}));
  EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
  EXPECT_EQ(world.ClipboardText(), "copiat");
  EXPECT_EQ(editor().Caret(), 5u);

  ForgetHeard();
  editor().SetCaret(5);
  Press(VK_F10);
  world.RunFor(100);
  Press(VK_F11);
  world.RunFor(10000);
  EXPECT_EQ(Heard(), std::vector<std::string>{"Bon  "});
}

}  // namespace
}  // namespace ressona
