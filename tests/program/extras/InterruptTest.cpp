// With the interrupt preference on, a new reading cuts the speech in progress short instead
// of queueing behind it; a word-by-word reading still reads every word.
#include "TriggersFixture.h"
#include "common/VirtualKeys.h"

namespace ressona {
namespace {

class InterruptTest : public TriggersFixture {};

TEST_F(InterruptTest, EchoesQueueOnlyWithInterruptOff) {
  struct Case {
    bool interrupt;
    int stops;           // before each of the three echoes, or none
    bool speakingLater;  // 60 ms on: one echo lasts 50, three in a queue 150
  };
  for (const Case& c : {Case{true, 3, false}, Case{false, 0, true}}) {
    SCOPED_TRACE(c.interrupt ? "interrupt on" : "interrupt off");
    program().preferences.interrupt = c.interrupt;
    SetOptions({&Main().CheckBoxLletres});
    world.RunFor(1000);
    ForgetHeard();
    const int skipsBefore = platform.voice().SkipCount();

    for (std::uint8_t letter : {'A', 'B', 'C'}) {
      world.PressKey(letter);
      world.RunFor(1);
    }
    world.RunFor(60);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A ", "B ", "C "}));
    EXPECT_EQ(platform.voice().SkipCount() - skipsBefore, c.stops);
    EXPECT_EQ(platform.voice().Speaking(), c.speakingLater);
    EXPECT_FALSE(Main().StopRequested) << "no stop of the user's";
  }
}

// The end of the text cut short comes through the loop after the new text has begun: it is
// written to the shared file as every end is, and the new text still counts as being read.
TEST_F(InterruptTest, TheCutTextsEndLeavesTheNewReadingGoing) {
  program().preferences.interrupt = true;
  program().preferences.followReading = true;
  auto statusWrites = [this] {
    return Lines("profile write vezurevedadazu.ini [SAPI 5.1 TEXT A VEU] STATUS=0").size();
  };
  const std::size_t writesBefore = statusWrites();
  Main().MemoTextARessona.SetText("abcdefghijklmnopqrst");  // 210 ms
  Main().ButtonRessonaClick();
  world.RunFor(20);
  Main().MemoTextARessona.SetText("uvwxyz abcdefghijklm");
  Main().ButtonRessonaClick();
  world.RunFor(150);  // the cut text's end and a tick of the status timer have passed

  EXPECT_EQ(statusWrites(), writesBefore + 1) << "the cut text's end";
  EXPECT_EQ(Engines().StatusSintetitzador(), 1);
  EXPECT_TRUE(Main().ButtonParar.Enabled());
  EXPECT_NE(Main().MemoTextARessona.HighlightLength(), 0u) << "the reading is followed";
  program().Actions.Run(Action::PauseResume);
  EXPECT_TRUE(platform.voice().Paused());
  program().Actions.Run(Action::PauseResume);

  world.RunFor(300);
  EXPECT_EQ(statusWrites(), writesBefore + 2);
  EXPECT_EQ(Engines().StatusSintetitzador(), 0);
  EXPECT_FALSE(Main().ButtonParar.Enabled());
}

TEST_F(InterruptTest, WordByWordStillReadsEveryWord) {
  program().preferences.interrupt = true;
  world.PressKey(VK_F10);
  world.RunFor(5000);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Bon  ", "dia  ", "a  ", "tothom. "}));
  EXPECT_FALSE(Main().StopRequested);
  EXPECT_FALSE(Main().CaptureWordByWord) << "halted at the document's end, its empty copy given up";
}

}  // namespace
}  // namespace ressona
