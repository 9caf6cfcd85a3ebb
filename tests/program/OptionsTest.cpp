#include "JournalOrder.h"
#include "ProgramFixture.h"
#include "common/Maker.h"

namespace ressona {
namespace {

using OptionsTest = ProgramFixture;

std::vector<bool> States(TFormPrincipal& f) {
  return {f.CheckBoxLletres.Checked(),
          f.CheckBoxEspai.Checked(),
          f.CheckBoxPunt.Checked(),
          f.CheckBoxLlegeixLoSeleccionatALaixecarElClic.Checked(),
          f.CheckBoxLlegeixDirectamentLaCarpeta.Checked(),
          f.CheckBoxF7.Checked(),
          f.CheckBoxF8.Checked(),
          f.CheckBoxF9.Checked(),
          f.CheckBoxF10.Checked()};
}

TEST_F(OptionsTest, FirstRunWithNoFilesStartsInCatalanWithTheDesignedOptions) {
  ASSERT_FALSE(IniExists("Ressona.ini"));
  ASSERT_TRUE(Start());
  EXPECT_EQ(States(Main()),
            (std::vector<bool>{false, false, false, false, false, true, true, true, true}));
  EXPECT_TRUE(Main().MenuCatala.Checked());
  EXPECT_EQ(Main().ButtonRessona.Caption(), "Ressona");
  EXPECT_TRUE(IniExists("Ressona.ini")) << "the window handle is written at once";
  EXPECT_TRUE(IniExists("vezurevedadazu.ini")) << "the request is written at once";
  EXPECT_EQ(Ini("Ressona.ini", "LlibreriaRessona", "Llengua"), "<missing>");
  EXPECT_EQ(Ini("Ressona.ini", "SINTETITZADOR", "Sintetitzador"), "<missing>");
}

struct OptionCase {
  const char* key;
  std::string value;
  int box;  // index into States
  bool expected;
};

class OptionValueTest : public ProgramFixture, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionValueTest, OnlyTheExactOppositeOfTheDesignedStateCounts) {
  SetIni("Ressona.ini", "LlibreriaRessona", GetParam().key, GetParam().value);
  ASSERT_TRUE(Start());
  EXPECT_EQ(States(Main())[GetParam().box], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, OptionValueTest,
    ::testing::Values(OptionCase{"RESSONA LLETRES", "S\xCD", 0, true},
                      OptionCase{"RESSONA LLETRES", "SI", 0, false},
                      OptionCase{"RESSONA LLETRES", "s\xED", 0, false},
                      OptionCase{"RESSONA LLETRES", "1", 0, false},
                      OptionCase{"RESSONA PARAULES", "\"S\xCD\"", 1, true},
                      OptionCase{"RESSONA DIRECTAMENT EL CONTINGUT DE LA CARPETA QUAN CANVIA",
                                 "  S\xCD\t", 4, true},
                      OptionCase{"F8", "NO", 6, false},
                      OptionCase{"F8", "no", 6, true},
                      OptionCase{"F8", "0", 6, true},
                      OptionCase{"f10", "NO", 8, false},
                      OptionCase{"F10", "NO" + std::string(60, 'x'), 8, true}));

TEST_F(OptionsTest, OptionsSurviveACloseAndTheNextStart) {
  ASSERT_TRUE(Start());
  Main().CheckBoxLletres.UserClick();
  Main().CheckBoxF9.UserClick();
  Main().ButtonSortir.UserClick();
  ressona.reset();

  sim::SimPlatform next(world, "next");
  Ressona again(next);
  ASSERT_TRUE(again.Start({}));
  std::vector<bool> states = States(*again.program().FormPrincipal);
  EXPECT_TRUE(states[0]);
  EXPECT_FALSE(states[7]);
}

TEST_F(OptionsTest, CastellaSwitchesTheInterfaceBeforeTheWindowIsShownAndIsWrittenBack) {
  SetIni("Ressona.ini", "LlibreriaRessona", "Llengua", "CASTELLA");
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Main().MenuCastellano.Checked());
  EXPECT_FALSE(Main().MenuCatala.Checked());
  EXPECT_EQ(Main().ButtonAbout.Caption(), "Cr\xE9" "ditos...");
  EXPECT_EQ(Main().MenuLlenguatge.Caption(), "&Lenguaje");
  EXPECT_TRUE(InOrder(Lines(), {"profile write Ressona.ini [LlibreriaRessona] Llengua=CASTELLA",
                                "form show FormPrincipal"}));
  EXPECT_EQ(Main().Caption(), kIdentifyingCaption);
}

TEST_F(OptionsTest, CastellaInSmallLettersKeepsCatalan) {
  SetIni("Ressona.ini", "LlibreriaRessona", "Llengua", "castella");
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Main().MenuCatala.Checked());
  EXPECT_EQ(Ini("Ressona.ini", "LlibreriaRessona", "Llengua"), "castella");
}

TEST_F(OptionsTest, LanguageSwitchChangesCaptionsOnlyAndIsSavedAtOnce) {
  platform.voice().AddVoice(u"Anna");
  ASSERT_TRUE(Start());
  Main().CheckBoxPunt.UserClick();
  Main().ButtonParar.SetEnabled(true);
  Main().ButtonRessona.SetEnabled(false);

  Main().MenuCastellano.UserClick();
  EXPECT_EQ(Ini("Ressona.ini", "LlibreriaRessona", "Llengua"), "CASTELLA");
  EXPECT_EQ(Main().CheckBoxF9.Caption(), "F9 Leer lo del portapapeles");
  EXPECT_TRUE(Main().CheckBoxPunt.Checked());
  EXPECT_TRUE(Main().ButtonParar.Enabled());
  EXPECT_FALSE(Main().ButtonRessona.Enabled());

  Main().MenuCatala.UserClick();
  EXPECT_EQ(Ini("Ressona.ini", "LlibreriaRessona", "Llengua"), "CATALA");
  EXPECT_EQ(Main().CheckBoxLletres.Caption(), "Llegeix les lletres al pr\xE8mer el teclat");
  EXPECT_EQ(Main().Caption(), kIdentifyingCaption);
}

TEST_F(OptionsTest, WindowHandleIsRewrittenAtEveryStart) {
  SetIni("Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA", "12345");
  ASSERT_TRUE(Start());
  EXPECT_EQ(Ini("Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA"),
            std::to_string(Main().Handle()));
}

}  // namespace
}  // namespace ressona
