// The memo marks the word being read aloud, word by word, and lets go of the mark when the
// reading ends, is stopped, or the memo is given another text.
#include <string>
#include <utility>
#include <vector>

#include "TriggersFixture.h"

namespace ressona {
namespace {

using Mark = std::pair<std::size_t, std::size_t>;  // start, length in the memo's text

class FollowReadingTest : public TriggersFixture {
 protected:
  // What the memo marks right after each word the voice reports: told after the follower,
  // which listened first.
  struct MarkRecorder : ReadingObserver {
    explicit MarkRecorder(FollowReadingTest& test) : test(test) {}
    void WordReached(std::size_t, std::size_t) override {
      test.marks.push_back(test.Marked());
      ui::Memo& memo = test.Memo();
      test.words.push_back(memo.Text().substr(memo.HighlightStart(), memo.HighlightLength()));
    }
    FollowReadingTest& test;
  };

  void SetUp() override {
    TriggersFixture::SetUp();
    program().Reading.AddObserver(recorder);
  }

  void TearDown() override { program().Reading.RemoveObserver(recorder); }

  ui::Memo& Memo() { return Main().MemoTextARessona; }
  Mark Marked() { return {Memo().HighlightStart(), Memo().HighlightLength()}; }

  void Read(const std::string& text) {
    Memo().SetText(text);
    Main().ButtonRessonaClick();
  }

  std::vector<Mark> marks;
  std::vector<std::string> words;
  MarkRecorder recorder{*this};
};

TEST_F(FollowReadingTest, MarksEachWordOfAMultiLineTextInTurnThenLetsGoAtTheEnd) {
  program().preferences.followReading = true;
  Read("Bon dia,\r\na tothom\r\n\r\nadeu");

  world.RunFor(50);
  EXPECT_EQ(words, (std::vector<std::string>{"Bon", "dia,"})) << "the mark keeps pace";
  EXPECT_EQ(Marked(), (Mark{4, 4}));
  world.RunUntilIdle();
  EXPECT_EQ(Marked(), (Mark{22, 4})) << "the last word, until the window sees the reading end";
  world.RunFor(300);

  EXPECT_EQ(marks, (std::vector<Mark>{{0, 3}, {4, 4}, {10, 1}, {12, 6}, {22, 4}}));
  EXPECT_EQ(words, (std::vector<std::string>{"Bon", "dia,", "a", "tothom", "adeu"}));
  EXPECT_EQ(Marked(), (Mark{0, 0})) << "the mark goes when the reading ends";
  EXPECT_EQ(Memo().Text(), "Bon dia,\r\na tothom\r\n\r\nadeu");
}

TEST_F(FollowReadingTest, OffMarksNothing) {
  Read("Bon dia a tothom");
  world.RunUntilIdle();
  ASSERT_EQ(marks.size(), 4u) << "the voice did report its words";
  for (const Mark& mark : marks) EXPECT_EQ(mark, (Mark{0, 0}));
}

TEST_F(FollowReadingTest, TheMarkGoesAtAStopAndTheSkippedWordsAreNotMarked) {
  program().preferences.followReading = true;
  Read("Bon dia a tothom");
  world.RunFor(50);
  ASSERT_EQ(Marked(), (Mark{4, 3}));

  Main().ButtonPararClick();
  world.RunFor(300);
  EXPECT_EQ(Marked(), (Mark{0, 0}));
  EXPECT_EQ(marks.size(), 2u);
}

TEST_F(FollowReadingTest, AnotherTextInTheMemoTakesTheMarkAwayAndItsWordsAreNotMarked) {
  program().preferences.followReading = true;
  Read("Bon dia a tothom");
  world.RunFor(50);
  ASSERT_EQ(Marked(), (Mark{4, 3}));

  Memo().UserSetText("Un altre text ben llarg");
  EXPECT_EQ(Marked(), (Mark{0, 0}));
  world.RunUntilIdle();
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[2], (Mark{0, 0})) << "words of the text no longer shown";
  EXPECT_EQ(marks[3], (Mark{0, 0}));
}

// The stop button stays lit after a SAPI 4 text, as it always did: the mark goes when the
// mode reports the text done.
TEST_F(FollowReadingTest, ASapiFourVoiceIsFollowedUntilItsModeIsDone) {
  program().preferences.followReading = true;
  Choose("SAPI 4 - Mode4");
  Read("Bon dia a tothom");
  platform.sapi4Fake().HearWord(4);
  world.RunFor(300);
  EXPECT_EQ(Marked(), (Mark{4, 3})) << "the mode still speaks";

  platform.sapi4Fake().FinishText();
  world.RunFor(200);
  EXPECT_EQ(Marked(), (Mark{0, 0}));
  EXPECT_TRUE(Main().ButtonParar.Enabled());
}

TEST_F(FollowReadingTest, AQueuedTextIsFollowedOnceItsOwnWordsCome) {
  program().preferences.followReading = true;
  Read("Primer text");
  Read("Segon");  // queued behind the first, which the memo no longer shows
  world.RunUntilIdle();
  EXPECT_EQ(marks, (std::vector<Mark>{{0, 0}, {0, 0}, {0, 5}}));
}

}  // namespace
}  // namespace ressona
