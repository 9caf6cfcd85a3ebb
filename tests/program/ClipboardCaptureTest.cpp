// How a clipboard change is read: for the capture that waits for it, or as an ordinary copy.
#include "TriggersFixture.h"
#include "common/VirtualKeys.h"
#include "triggers/CaptureText.h"
#include "shell/CaptureWait.h"

namespace ressona {
namespace {

class ClipboardCaptureTest : public TriggersFixture {};

TEST_F(ClipboardCaptureTest, APendingCaptureTakesTheNextChangeWhoeverMadeIt) {
  editor().SetCaret(3);  // nothing selected: the copy changes nothing
  Press(VK_F8);
  EXPECT_TRUE(Main().CaptureSelection);
  EXPECT_TRUE(Heard().empty());

  world.SetClipboardText("d'una altra aplicaci\xF3");
  world.RunUntilIdle();
  EXPECT_FALSE(Main().CaptureSelection);
  EXPECT_EQ(Heard(), std::vector<std::string>{"d'una altra aplicaci\xF3 "});
  EXPECT_EQ(world.KeyEvents(), InjectedKeys({"copy", "ctrl end"}));
}

// A capture whose copy copies nothing waits for it a bounded time, then is given up: the
// user's own copy, later and with the copy option off, is neither read nor answered with the
// capture's keys (Ctrl+End would throw the caret to the document's end).
TEST_F(ClipboardCaptureTest, ACaptureWhoseCopyNeverComesIsGivenUpAfterTheWait) {
  struct Case {
    const char* name;
    ui::CheckBox* option;
    std::uintptr_t code;
    std::size_t caret;  // nothing selected
    bool TFormPrincipal::*mark;
  };
  TFormPrincipal& m = Main();
  const Case cases[] = {
      {"F8", &m.CheckBoxF8, VK_F8, 3, &TFormPrincipal::CaptureSelection},
      {"button release", &m.CheckBoxLlegeixLoSeleccionatALaixecarElClic, WM_LBUTTONUP, 3,
       &TFormPrincipal::CaptureSelection},
      {"F10 at the end", &m.CheckBoxF10, VK_F10, 17, &TFormPrincipal::CaptureWordByWord},
      {"space at the start", &m.CheckBoxEspai, VK_SPACE, 0, &TFormPrincipal::CaptureWord},
      {"full stop at the start", &m.CheckBoxPunt, VK_OEM_PERIOD, 0,
       &TFormPrincipal::CaptureSentence},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOptions({c.option});
    editor().SetCaret(c.caret);
    Press(c.code);
    world.RunFor(CaptureWait::kLimitMs - 1);
    EXPECT_TRUE(m.*c.mark) << "still waiting";
    world.RunFor(1);
    EXPECT_FALSE(m.*c.mark) << "given up";

    world.ClearKeyEvents();
    ForgetHeard();
    world.SetClipboardText("la c\xF2pia de l'usuari");
    world.RunFor(CaptureWait::kLimitMs);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(world.KeyEvents().empty());
    EXPECT_FALSE(m.TimerParaulaPerParaula.Enabled());
  }
}

// The wait runs from the latest capture's copy; the copy that answers it in time is read.
TEST_F(ClipboardCaptureTest, EachCaptureWaitsTheWholeTimeForItsCopy) {
  SetOptions({&Main().CheckBoxF8});
  editor().SetCaret(3);
  Press(VK_F8);
  world.RunFor(CaptureWait::kLimitMs / 2);
  Press(VK_F8);
  world.RunFor(CaptureWait::kLimitMs - 1);
  world.SetClipboardText("a temps");
  world.RunUntilIdle();
  EXPECT_EQ(Heard(), std::vector<std::string>{"a temps "});
  EXPECT_EQ(world.KeyEvents(), InjectedKeys({"copy", "copy", "ctrl end"}));
}

// With the clipboard kept, a capture given up leaves nothing to put back: the user's copy
// made afterwards is what the next capture gives back.
TEST_F(ClipboardCaptureTest, AGivenUpCaptureForgetsTheClipboardItKept) {
  program().preferences.keepClipboard = true;
  SetOptions({&Main().CheckBoxF8});
  world.SetClipboardText("el primer");
  world.RunFor(10);
  editor().SetCaret(3);
  Press(VK_F8);
  world.RunFor(CaptureWait::kLimitMs);
  world.SetClipboardText("el segon");
  world.RunFor(10);

  editor().Select(4, 3);
  Press(VK_F8);
  EXPECT_EQ(Heard(), std::vector<std::string>{"dia "});
  EXPECT_EQ(world.ClipboardText(), "el segon");
}

TEST_F(ClipboardCaptureTest, TwoPendingMarksAreServedInOrderOfPrecedence) {
  Main().CaptureSentence = true;
  Main().CaptureWord = true;
  world.SetClipboardText("primer.");
  world.RunUntilIdle();
  EXPECT_FALSE(Main().CaptureWord);
  EXPECT_TRUE(Main().CaptureSentence);
  EXPECT_EQ(world.KeyEvents(), ShiftRightKeys(7)) << "served as the word";
  EXPECT_TRUE(Heard().empty()) << "a word ending in a full stop is not read";

  world.ClearKeyEvents();
  world.SetClipboardText("Una. Dues");
  world.RunUntilIdle();
  EXPECT_FALSE(Main().CaptureSentence);
  EXPECT_EQ(Heard(), std::vector<std::string>{" Dues "});
  EXPECT_EQ(world.KeyEvents(), InjectedKeys({"ctrl end"}));
}

TEST_F(ClipboardCaptureTest, AnOrdinaryCopyIsReadOnlyWithTheOptionOn) {
  world.SetClipboardText("no es llegeix");
  world.RunUntilIdle();
  EXPECT_TRUE(Heard().empty());

  Main().CheckBoxLlegeixDirectamentLaCarpeta.SetChecked(true);
  world.SetClipboardText("es llegeix");
  world.RunUntilIdle();
  EXPECT_EQ(Heard(), std::vector<std::string>{"es llegeix "});
  EXPECT_TRUE(world.KeyEvents().empty());
}

TEST_F(ClipboardCaptureTest, SentenceOverSeveralLinesIsReadWithTheBreaksRemoved) {
  Main().CheckBoxPunt.SetChecked(true);
  editor().SetText("Primera frase. La segona\r\nva en dues\r\nl\xEDnies.");
  editor().SetCaret(editor().Text().size());
  Press(VK_OEM_PERIOD);
  EXPECT_EQ(Heard(), std::vector<std::string>{" La segonava en duesl\xEDnies. "});
  EXPECT_EQ(Main().MemoTextARessona.Text(), " La segonava en duesl\xEDnies.");
}

TEST_F(ClipboardCaptureTest, SentenceInTheWordProcessorEndsWithRightInsteadOfCtrlEnd) {
  Main().CheckBoxPunt.SetChecked(true);
  world.SetCaption(editor().Handle(), "Document1 - Microsoft Word");
  editor().SetCaret(editor().Text().size());
  Press(VK_OEM_PERIOD);
  EXPECT_EQ(world.KeyEvents(), InjectedKeys({"select to start", "copy", "right"}));
  EXPECT_EQ(Heard(), std::vector<std::string>{"Bon dia a tothom. "});
}

TEST_F(ClipboardCaptureTest, ChangeWhileJoiningTheChainIsReadBeforeAnyVoiceIsChosen) {
  sim::SimWorld other;
  sim::SimPlatform copy(other, "B");
  other.SetClipboardText("ja hi era");
  WriteIniString(other.SettingsFolder() / settings::kOwnFile, settings::kSectionOptions,
                 "RESSONA DIRECTAMENT EL CONTINGUT DE LA CARPETA QUAN CANVIA", settings::kYes);
  Ressona ressona(copy);
  // A file that cannot be loaded leaves the memo as the window's creation left it.
  ASSERT_TRUE(ressona.Start({"/F:no-hi-es.txt"}));
  EXPECT_EQ(ressona.program().FormPrincipal->MemoTextARessona.Text(), "ja hi era");
  EXPECT_TRUE(copy.voice().Spoken().empty()) << "no engine was chosen yet: nothing is heard";
}

struct TextCase {
  const char* in;
  const char* withoutBreaks;
  const char* withoutSpaces;
  const char* lastSentence;
};

TEST(CaptureText, RemoveLineBreaksRemoveSpacesAndTheLastSentence) {
  const TextCase cases[] = {
      {"", "", "", ""},
      {"a b\r\nc", "a bc", "ab\r\nc", "a b\r\nc"},
      {"\r\r\n\n", "", "\r\r\n\n", "\r\r\n\n"},
      {"a\rb\nc", "a\rb\nc", "a\rb\nc", "a\rb\nc"},
      {"a \tb", "a \tb", "a\tb", "a \tb"},
      {"Una. Dues.", "Una. Dues.", "Una.Dues.", " Dues."},
      {"Una. Dues. ", "Una. Dues. ", "Una.Dues.", " "},
      {".Una", ".Una", ".Una", "Una"},
      {"Sense punt.", "Sense punt.", "Sensepunt.", "Sense punt."},
      {".", ".", ".", "."},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(RemoveLineBreaks(c.in), c.withoutBreaks) << "[" << c.in << "]";
    EXPECT_EQ(RemoveSpaces(c.in), c.withoutSpaces) << "[" << c.in << "]";
    EXPECT_EQ(LastSentence(c.in), c.lastSentence) << "[" << c.in << "]";
  }
}

TEST(CaptureText, CaretStepsTakeALineBreakAsOne) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"", 0}, {"dia ", 4}, {"a\r\nb", 3}, {"\r\r\n\n", 3}, {"\r\n\r\n", 2}, {"\n", 1}};
  for (const auto& [text, steps] : cases) EXPECT_EQ(CaretSteps(text), steps) << "[" << text << "]";
}

}  // namespace
}  // namespace ressona
