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
    program().Preferencies.interrupt = c.interrupt;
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

TEST_F(InterruptTest, WordByWordStillReadsEveryWord) {
  program().Preferencies.interrupt = true;
  world.PressKey(VK_F10);
  world.RunFor(5000);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Bon  ", "dia  ", "a  ", "tothom. "}));
  EXPECT_FALSE(Main().StopRequested);
  EXPECT_TRUE(Main().CaptureWordByWord) << "halted at the document's end, not by a stop";
}

}  // namespace
}  // namespace ressona
