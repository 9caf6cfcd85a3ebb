// F10: the document is read one word at a time, each taken once the voice has fallen silent
// and the pause has passed, until a stop, an empty word or a copy that changes nothing.
#include "TriggersFixture.h"
#include "common/VirtualKeys.h"
#include "triggers/WaitPumping.h"

namespace ressona {
namespace {

// The pause between two words runs inside a timer's handler, so what happens during it is
// looked at from actions the simulated user takes at given moments.
class WordByWordTest : public TriggersFixture {
 protected:
  const std::vector<std::string> kAllWords{"Bon  ", "dia  ", "a  ", "tothom. "};
};

TEST_F(WordByWordTest, ReadsEveryWordInOrderAndHaltsWhereNothingIsLeftToSelect) {
  world.PressKey(VK_F10);
  world.RunFor(5000);
  EXPECT_EQ(Heard(), kAllWords);
  EXPECT_FALSE(Main().CaptureWordByWord) << "the last copy changed nothing: the mark is given up";
  EXPECT_FALSE(Main().TimerParaulaPerParaula.Enabled());

  // A later change of any origin is no word of the reading.
  world.SetClipboardText("repr\xE8n");
  world.RunFor(10);
  EXPECT_EQ(Heard(), kAllWords);
  EXPECT_FALSE(Main().TimerParaulaPerParaula.Enabled());
}

TEST_F(WordByWordTest, AGtkEditorGivesTheWordsWithTheirLeadingBlank) {
  editor().SetToolkit(sim::SimEditor::Toolkit::Gtk);
  world.PressKey(VK_F10);
  world.RunFor(5000);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Bon ", " dia ", " a ", " tothom. "}));
  EXPECT_FALSE(Main().CaptureWordByWord) << "ends at the end of the document";
}

// The step between two words moves on in every toolkit, also in a plain GtkTextView, whose
// word moves start from the selection's edge (Ctrl+Left then Ctrl+Right came back to the word
// just read there, again and again).
TEST_F(WordByWordTest, EveryToolkitIsReadOnceWordByWordToTheEnd) {
  using Toolkit = sim::SimEditor::Toolkit;
  const std::vector<std::string> withTrailingBlank{"Dem\xE0  ", "visitarem  ", "Barcelona. "};
  const std::vector<std::string> withLeadingBlank{"Dem\xE0 ", " visitarem ", " Barcelona. "};
  const std::pair<Toolkit, std::vector<std::string>> cases[] = {
      {Toolkit::Qt, withTrailingBlank},
      {Toolkit::Gtk, withLeadingBlank},
      {Toolkit::GtkTextView, withLeadingBlank},
      {Toolkit::LibreOffice, withTrailingBlank},
  };
  for (const auto& [toolkit, words] : cases) {
    SCOPED_TRACE(testing::Message() << "toolkit " << static_cast<int>(toolkit));
    editor().SetToolkit(toolkit);
    editor().SetText("Dem\xE0 visitarem Barcelona.");
    ForgetHeard();
    world.PressKey(VK_F10);
    world.RunFor(5000);
    EXPECT_EQ(Heard(), words);
    EXPECT_EQ(editor().Caret(), editor().Text().size());
    EXPECT_FALSE(Main().CaptureWordByWord);
  }
}

TEST_F(WordByWordTest, TheNextWordWaitsForSilenceThenThePause) {
  editor().SetText("Unaparaulamoltllarga curta");  // the first word is spoken for 220 ms
  world.PressKey(VK_F10);
  world.After(205, [this] {
    EXPECT_TRUE(platform.voice().Speaking());
    EXPECT_EQ(world.KeyEvents(), InjectedKeys({"select next word", "copy"}))
        << "the tick at 200 ms found the voice speaking";
  });
  world.After(450, [this] {
    EXPECT_EQ(world.KeyEvents(), InjectedKeys({"select next word", "copy", "next word step"}))
        << "the tick at 400 ms found silence";
  });
  world.After(895, [this] { EXPECT_EQ(Heard().size(), 1u) << "still within the pause"; });
  world.RunFor(2000);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Unaparaulamoltllarga  ", "curta "}));
}

TEST_F(WordByWordTest, StopWhileAWordIsSpokenSendsTheStepOnceAndEndsOnePauseLater) {
  editor().SetText("Unaparaulamoltllarga curta");
  world.PressKey(VK_F10);
  world.RunFor(100);
  world.ClearKeyEvents();
  world.PressKey(VK_F11);
  world.RunFor(2000);
  EXPECT_EQ(world.KeyEvents(), InjectedKeys({"next word step"}));
  EXPECT_EQ(Heard().size(), 1u);
  EXPECT_FALSE(Main().TimerParaulaPerParaula.Enabled());
  EXPECT_FALSE(Main().CaptureWordByWord);
}

TEST_F(WordByWordTest, StopDuringThePauseEndsTheCycleAtItsEndAndF10StartsAgain) {
  world.PressKey(VK_F10);
  // "Bon  " is spoken for 50 ms; the tick at 200 ms starts the pause, which lasts to 700 ms.
  world.After(400, [this] {
    EXPECT_FALSE(Main().TimerParaulaPerParaula.Enabled());
    world.PressKey(VK_F11);
  });
  world.RunFor(3000);
  EXPECT_TRUE(Main().StopRequested);
  EXPECT_EQ(Heard(), std::vector<std::string>{"Bon  "});
  EXPECT_FALSE(Main().CaptureWordByWord);

  world.PressKey(VK_F10);
  world.RunFor(5000);
  EXPECT_FALSE(Main().StopRequested);
  EXPECT_EQ(Heard(), kAllWords) << "goes on from the caret";
}

TEST_F(WordByWordTest, AnEmptyCopyEndsTheReading) {
  Main().CaptureWordByWord = true;
  world.SetClipboardText("");
  world.RunFor(1000);
  EXPECT_TRUE(Heard().empty());
  EXPECT_FALSE(Main().TimerParaulaPerParaula.Enabled());
  EXPECT_FALSE(Main().CaptureWordByWord);
}

TEST_F(WordByWordTest, AVoiceWhoseStatusIsAlwaysSilentKeepsTheTimersRhythm) {
  Choose("SAPI 4 - Mode4");
  world.PressKey(VK_F10);
  // Each word: the tick 200 ms after the read, the 500 ms pause, then the copy read at once.
  world.After(699, [this] { EXPECT_EQ(platform.sapi4Fake().TextData().size(), 1u); });
  world.After(702, [this] { EXPECT_EQ(platform.sapi4Fake().TextData().size(), 2u); });
  world.After(1403, [this] { EXPECT_EQ(platform.sapi4Fake().TextData().size(), 3u); });
  world.RunFor(1500);
}

TEST(WaitPumping, DispatchesAtLeastOnceAndSurvivesTheTickCountsWrap) {
  sim::SimWorld world(0xFFFFFF00u);  // 256 ms before the tick count wraps
  sim::SimPlatform copy(world);
  int dispatched = 0;
  copy.loop().Post([&] { ++dispatched; });
  WaitPumping(copy.loop(), copy.clock(), 0);
  EXPECT_EQ(dispatched, 1);
  EXPECT_EQ(world.Elapsed(), 1u) << "one sleep of 1 ms";

  copy.loop().Post([&] { ++dispatched; });
  WaitPumping(copy.loop(), copy.clock(), 500);
  EXPECT_EQ(dispatched, 2);
  EXPECT_EQ(world.Elapsed(), 501u) << "the wait went on across the wrap";
}

}  // namespace
}  // namespace ressona
