// With the keep-the-clipboard preference on, every capture puts back the text the user had
// on the clipboard once the captured text has been read; ordinary copies are left alone.
#include "TriggersFixture.h"
#include "common/VirtualKeys.h"

namespace ressona {
namespace {

constexpr const char* kUsersText = "el text de l'usuari";

enum Option { F7, F8, F10, MouseRelease, Word, Sentence };

struct CaptureCase {
  const char* name;
  Option option;
  const char* document;
  std::size_t selectFrom, selectLength;  // the caret at the selection's end
  std::uintptr_t code;
  std::vector<std::string> heard;
  std::string lastCopied;  // on the clipboard at the end when it is not kept
};

class KeptClipboard : public TriggersFixture, public ::testing::WithParamInterface<CaptureCase> {
 protected:
  ui::CheckBox* Box(Option option) {
    TFormPrincipal& m = Main();
    ui::CheckBox* boxes[] = {&m.CheckBoxF7, &m.CheckBoxF8, &m.CheckBoxF10,
                             &m.CheckBoxLlegeixLoSeleccionatALaixecarElClic, &m.CheckBoxEspai,
                             &m.CheckBoxPunt};
    return boxes[option];
  }
};

TEST_P(KeptClipboard, AfterEachCapture) {
  const CaptureCase& c = GetParam();
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    program().preferences.keepClipboard = keep;
    SetOptions({Box(c.option)});
    editor().SetText(c.document);
    editor().Select(c.selectFrom, c.selectLength);
    world.SetClipboardText(kUsersText);
    world.RunFor(10);
    ForgetHeard();

    if (c.code == WM_LBUTTONUP)
      world.ReleaseLeftButton();
    else
      world.PressKey(static_cast<std::uint8_t>(c.code));
    world.RunFor(5000);
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(world.ClipboardText(), keep ? kUsersText : c.lastCopied);
  }
}

const char* const kDoc = "Bon dia. Fa sol.";

INSTANTIATE_TEST_SUITE_P(
    Captures, KeptClipboard,
    ::testing::Values(
        CaptureCase{"F7", F7, kDoc, 4, 0, VK_F7, {"Bon dia. Fa sol. "}, kDoc},
        CaptureCase{"F8", F8, kDoc, 4, 3, VK_F8, {"dia "}, "dia"},
        // The clipboard comes back after each word; the copy at the document's end changes
        // nothing.
        CaptureCase{"F10AndTheWordsAfter", F10, "Bon dia", 0, 0, VK_F10, {"Bon  ", "dia "}, "dia"},
        CaptureCase{"MouseRelease", MouseRelease, kDoc, 9, 7, WM_LBUTTONUP, {"Fa sol. "},
                    "Fa sol."},
        CaptureCase{"WordAtTheSpace", Word, "Bon dia ", 8, 0, VK_SPACE, {"dia  "}, "dia "},
        CaptureCase{"SentenceAtTheFullStop", Sentence, kDoc, 16, 0, VK_OEM_PERIOD, {" Fa sol. "},
                    kDoc}),
    [](const auto& info) { return std::string(info.param.name); });

class KeepClipboardTest : public TriggersFixture {
 protected:
  void SetUp() override {
    TriggersFixture::SetUp();
    program().preferences.keepClipboard = true;
    world.SetClipboardText(kUsersText);
    world.RunFor(10);
    ForgetHeard();
  }
};

TEST_F(KeepClipboardTest, ThePutBackIsNotReadAsACopy) {
  SetOptions({&Main().CheckBoxF8, &Main().CheckBoxLlegeixDirectamentLaCarpeta});
  editor().Select(4, 3);
  Press(VK_F8);
  EXPECT_EQ(Heard(), std::vector<std::string>{"dia "});
  EXPECT_EQ(world.ClipboardText(), kUsersText);
}

TEST_F(KeepClipboardTest, AnOrdinaryCopyIsLeftOnTheClipboard) {
  SetOptions({&Main().CheckBoxF8, &Main().CheckBoxLlegeixDirectamentLaCarpeta});
  world.SetClipboardText("una c\xF2pia");
  world.RunFor(10);
  EXPECT_EQ(Heard(), std::vector<std::string>{"una c\xF2pia "});
  EXPECT_EQ(world.ClipboardText(), "una c\xF2pia");
}

// A copy that never came leaves its mark and the remembered text waiting; the next capture
// served puts that text back, and the put-back does not serve the mark still waiting.
TEST_F(KeepClipboardTest, ThePutBackServesNoPendingCapture) {
  SetOptions({&Main().CheckBoxF8, &Main().CheckBoxEspai});
  editor().SetText("Bon dia ");
  editor().SetCaret(8);
  Press(VK_F8);  // nothing selected: no copy
  ASSERT_TRUE(Main().CaptureSelection);

  Press(VK_SPACE);  // its copy serves the selection mark first
  EXPECT_EQ(Heard(), std::vector<std::string>{"dia  "});
  EXPECT_EQ(world.ClipboardText(), kUsersText);
  EXPECT_TRUE(Main().CaptureWord) << "still waiting for a copy of its own";
}

TEST_F(KeepClipboardTest, AClipboardWithoutTextIsLeftWithTheCapturedText) {
  world.SetClipboardText("");
  SetOptions({&Main().CheckBoxF8});
  editor().Select(4, 3);
  Press(VK_F8);
  EXPECT_EQ(Heard(), std::vector<std::string>{"dia "});
  EXPECT_EQ(world.ClipboardText(), "dia");
}

}  // namespace
}  // namespace ressona
