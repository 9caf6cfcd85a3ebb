#include "ProgramFixture.h"
#include "platform/sim/FakeSapi4.h"

namespace ressona {
namespace {

class ReadStopTest : public ProgramFixture {
 protected:
  void StartWithVoices() {
    platform.voice().AddVoice(u"Veu 5");
    platform.sapi4Fake().AddMode("Mode4", Guid{{4}});
    ASSERT_TRUE(Start());
    world.RunFor(1000);  // the start-up request's read has settled
  }
  // Makes a voice current as the chooser's OK button does.
  void Choose(const std::string& name) {
    ui::ComboBox& list = Chooser().ComboBoxSintetitzadors;
    for (int i = 0; i < list.Count(); ++i)
      if (list.ItemText(i) == name) list.SetItemIndex(i);
    Chooser().SeleccionaVeu(name);
  }
  bool Idle() {
    return Main().ButtonRessona.Enabled() && !Main().ButtonParar.Enabled() &&
           !Main().TimerStatusSintetitzador.Enabled();
  }
};

TEST_F(ReadStopTest, Sapi5GoesToSpeakingAndBackWhenTheVoiceFallsSilent) {
  StartWithVoices();
  Choose("SAPI 5 - Veu 5");
  Main().MemoTextARessona.SetText("Hola");
  Main().ButtonRessona.UserClick();

  EXPECT_FALSE(Main().ButtonRessona.Enabled());
  EXPECT_TRUE(Main().ButtonParar.Enabled());
  EXPECT_TRUE(Main().TimerStatusSintetitzador.Enabled());
  EXPECT_EQ(platform.voice().Spoken().back(), u"Hola ");

  world.RunFor(40);
  EXPECT_FALSE(Idle()) << "still speaking after 40 ms of a 50 ms text";
  world.RunFor(200);
  EXPECT_TRUE(Idle());
}

TEST_F(ReadStopTest, Sapi4LeavesBothButtonsEnabledAndStartsNoTimer) {
  StartWithVoices();
  Choose("SAPI 4 - Mode4");
  Main().MemoTextARessona.SetText("Bon dia");
  Main().ButtonRessona.UserClick();
  Main().ButtonRessona.UserClick();

  EXPECT_TRUE(Main().ButtonRessona.Enabled());
  EXPECT_TRUE(Main().ButtonParar.Enabled());
  EXPECT_FALSE(Main().TimerStatusSintetitzador.Enabled());
  ASSERT_EQ(platform.sapi4Fake().TextData().size(), 2u) << "both texts sent, no stop between";
  EXPECT_EQ(platform.sapi4Fake().TextData()[1], std::string("Bon dia \0", 9));
  EXPECT_EQ(platform.sapi4Fake().AudioResetCount(), 0);

  Main().ButtonPararClick();
  EXPECT_EQ(platform.sapi4Fake().AudioResetCount(), 1);
  EXPECT_TRUE(Idle());
}

TEST_F(ReadStopTest, NoEngineReturnsToIdleAtTheFirstTick) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Engines().SintetitzadorActual, "");
  Main().ButtonRessona.UserClick();
  EXPECT_FALSE(Idle());
  world.RunFor(100);
  EXPECT_TRUE(Idle());
}

TEST_F(ReadStopTest, UpctvKindWithoutTheLibraryIsSilent) {
  ASSERT_TRUE(Start());
  Engines().SintetitzadorActual = tipus::UPCTV;
  Main().ButtonRessona.UserClick();
  world.RunFor(100);
  EXPECT_TRUE(Idle());
}

TEST_F(ReadStopTest, ReadHandlerSpeaksWhileTheButtonIsDisabled) {
  StartWithVoices();
  Choose("SAPI 5 - Veu 5");
  Main().MemoTextARessona.SetText("u");
  Main().ButtonRessona.UserClick();
  ASSERT_FALSE(Main().ButtonRessona.Enabled());
  std::size_t before = platform.voice().Spoken().size();

  Main().ButtonRessona.UserClick();  // the user's click is blocked
  EXPECT_EQ(platform.voice().Spoken().size(), before);
  Main().ButtonRessonaClick();  // a caller's press is not
  EXPECT_EQ(platform.voice().Spoken().size(), before + 1);
}

TEST_F(ReadStopTest, StopWhileIdleStillStopsAndSetsTheMark) {
  StartWithVoices();
  Choose("SAPI 5 - Veu 5");
  int skips = platform.voice().SkipCount();
  Main().ButtonPararClick();
  EXPECT_EQ(platform.voice().SkipCount(), skips + 1);
  EXPECT_TRUE(Main().StopRequested);
  EXPECT_TRUE(Idle());
}

TEST_F(ReadStopTest, EmptyMemoHandsASingleBlankToTheEngine) {
  StartWithVoices();
  Choose("SAPI 5 - Veu 5");
  Main().MemoTextARessona.SetText("");
  Main().ButtonRessona.UserClick();
  EXPECT_EQ(platform.voice().Spoken().back(), u" ");
  EXPECT_EQ(Engines().StatusSintetitzador(), 1);
}

TEST_F(ReadStopTest, MemoLinesAreJoinedWithCrLf) {
  StartWithVoices();
  Choose("SAPI 5 - Veu 5");
  Main().MemoTextARessona.SetText("u\nd\rt");
  Main().ButtonRessona.UserClick();
  EXPECT_EQ(platform.voice().Spoken().back(), u"u\r\nd\r\nt ");
}

}  // namespace
}  // namespace ressona
