#include "ProgramFixture.h"

namespace ressona {
namespace {

class FacadeTest : public ProgramFixture {
 protected:
  void SetUp() override {
    upctv = &sim::FakeUpctv::Install(world);
    platform.voice().AddVoice(u"Veu");
    ASSERT_TRUE(Start());
    world.RunFor(2000);
    upctv->ClearCalls();
  }
  sim::FakeUpctv* upctv = nullptr;
};

// Kinds that route nowhere: nothing is spoken or stopped and the status is 0.
class SilentKindTest : public FacadeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SilentKindTest, DoesNothing) {
  Engines().SintetitzadorActual = GetParam();
  std::size_t spoken = platform.voice().Spoken().size();
  int skips = platform.voice().SkipCount();

  Engines().ParlaText("Hola");
  EXPECT_EQ(Engines().StatusSintetitzador(), 0);
  Engines().ParaSintetitzador();

  EXPECT_TRUE(upctv->Calls().empty());
  EXPECT_EQ(platform.voice().Spoken().size(), spoken);
  EXPECT_EQ(platform.voice().SkipCount(), skips);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SilentKindTest,
                         ::testing::Values("", "AHOTTS", "sapi 5", "upctv", "SAPI 5 ", "Loquendo"));

TEST_F(FacadeTest, UpctvGetsTheTextWithOneBlankAndReportsItsStatus) {
  ASSERT_EQ(Engines().SintetitzadorActual, "UPCTV");
  Engines().ParlaText("Bon dia  ");
  EXPECT_EQ(upctv->Text(), "Bon dia   ");
  EXPECT_NE(Engines().StatusSintetitzador(), 0);
  Engines().ParaSintetitzador();
  EXPECT_EQ(Engines().StatusSintetitzador(), 0);
  EXPECT_EQ(upctv->Calls(), (std::vector<std::string>{"upcTVRead(Bon dia   )", "upcTVStatus(0)",
                                                      "upcTVStop()", "upcTVStatus(0)"}));
}

TEST_F(FacadeTest, UpctvKindWithTheLibraryGoneDoesNothing) {
  world.SetLoadFailsFrom("UPCTV.DLL", 2);
  ui::ComboBox& list = Chooser().ComboBoxSintetitzadors;
  list.SetItemIndex(1);
  Chooser().SeleccionaVeu(list.ItemText(1));  // the reload fails
  ASSERT_EQ(Engines().SintetitzadorActual, "UPCTV");
  upctv->ClearCalls();

  Engines().ParlaText("Hola");
  EXPECT_EQ(Engines().StatusSintetitzador(), 0);
  Engines().ParaSintetitzador();
  EXPECT_TRUE(upctv->Calls().empty());
}

TEST_F(FacadeTest, Sapi5StatusIsTheSpeakingMark) {
  ui::ComboBox& list = Chooser().ComboBoxSintetitzadors;
  list.SetItemIndex(4);
  Chooser().SeleccionaVeu("SAPI 5 - Veu");
  Engines().ParlaText("");
  EXPECT_EQ(platform.voice().Spoken().back(), u" ");
  EXPECT_EQ(Engines().StatusSintetitzador(), 1);
  world.RunFor(1000);
  EXPECT_EQ(Engines().StatusSintetitzador(), 0);
}

TEST_F(FacadeTest, ShowingTheChooserChangesNothingWhenCancelled) {
  std::string kind = Engines().SintetitzadorActual;
  std::string voice = Engines().VeuActual;
  world.After(10, [&] {
    Chooser().ComboBoxSintetitzadors.UserSelect(4);
    Chooser().BitBtnCancelar.UserClick();
  });
  Main().ButtonSintetitzador.UserClick();
  EXPECT_EQ(Engines().SintetitzadorActual, kind);
  EXPECT_EQ(Engines().VeuActual, voice);
  EXPECT_FALSE(Chooser().Visible());
  EXPECT_EQ(Chooser().ComboBoxSintetitzadors.ItemIndex(), 4) << "the moved selection stays";
}

}  // namespace
}  // namespace ressona
