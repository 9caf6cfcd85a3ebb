#include "ProgramFixture.h"

namespace ressona {
namespace {

class Sapi5Test : public ProgramFixture {
 protected:
  void SetUp() override {
    platform.voice().AddVoice(u"Primera");
    platform.voice().AddVoice(u"Segona");
    ASSERT_TRUE(Start());
    world.RunFor(1000);
    Select(0);
    world.journal().Clear();
  }
  void Select(int index) {
    ui::ComboBox& list = Chooser().ComboBoxSintetitzadors;
    list.SetItemIndex(index);
    Chooser().SeleccionaVeu(list.ItemText(index));
  }
  std::vector<std::string> StatusWrites() {
    return Lines("profile write vezurevedadazu.ini [SAPI 5.1 TEXT A VEU] STATUS=0");
  }
};

TEST_F(Sapi5Test, TwoQuickTextsAreBothSpokenAndTheMarkDropsAtTheFirstEnd) {
  Chooser().ParlaSAPI5("abcdefghij ");  // 110 ms
  Chooser().ParlaSAPI5("klmnopqrst ");  // 110 ms more
  EXPECT_EQ(Chooser().ParlantSAPI5, 1);
  EXPECT_EQ(platform.voice().Spoken(),
            (std::vector<std::u16string>{u"abcdefghij ", u"klmnopqrst "}));

  world.RunFor(120);
  EXPECT_EQ(Chooser().ParlantSAPI5, 0) << "the first end of stream clears the mark";
  EXPECT_EQ(StatusWrites().size(), 1u);
  EXPECT_TRUE(platform.voice().Speaking()) << "the second text is still being spoken";

  world.RunFor(200);
  EXPECT_EQ(StatusWrites().size(), 2u);
  EXPECT_EQ(Chooser().ParlantSAPI5, 0);
}

TEST_F(Sapi5Test, TextIsConvertedFromWindows1252) {
  Chooser().ParlaSAPI5("Catal\xE0 \x80 ");
  EXPECT_EQ(platform.voice().Spoken().back(), u"Catal\u00E0 \u20AC ");
}

TEST_F(Sapi5Test, SkipClearsTheMarkAndTheEndThatFollowsWritesStatusAgain) {
  Chooser().ParlaSAPI5("abcdefghij ");
  Chooser().ParaSAPI5();
  EXPECT_EQ(Chooser().ParlantSAPI5, 0);
  EXPECT_EQ(platform.voice().SkipCount(), 1);
  EXPECT_TRUE(StatusWrites().empty()) << "the end of stream comes through the loop";
  world.RunFor(10);
  EXPECT_EQ(StatusWrites().size(), 1u);
  EXPECT_EQ(Chooser().ParlantSAPI5, 0);
}

TEST_F(Sapi5Test, ChoosingAnotherVoiceDoesNotStopSpeech) {
  Chooser().ParlaSAPI5("abcdefghij ");
  Select(1);
  EXPECT_EQ(platform.voice().CurrentVoice(), u"Segona");
  EXPECT_EQ(platform.voice().SkipCount(), 0);
  EXPECT_EQ(Chooser().ParlantSAPI5, 1);
}

TEST_F(Sapi5Test, EventInterestsAreAllEvents) {
  EXPECT_EQ(platform.voice().EventInterests(), 33790);
}

}  // namespace
}  // namespace ressona
