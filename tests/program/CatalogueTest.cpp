#include "ProgramFixture.h"
#include "common/Errors.h"
#include "platform/sim/FakeSapi4.h"

namespace ressona {
namespace {

using Names = std::vector<std::string>;

const Names kUpctvNames = {"UPCTV - Catal\xE0 - Home", "UPCTV - Catal\xE0 - Dona",
                           "UPCTV - Castellano - Hombre", "UPCTV - Castellano - Mujer"};

Guid Id(std::uint8_t n) { return Guid{{n}}; }

class CatalogueTest : public ProgramFixture {
 protected:
  Names Listed() {
    Names names;
    ui::ComboBox& list = Chooser().ComboBoxSintetitzadors;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.ItemText(i));
    return names;
  }
  void Select(int index) {
    ui::ComboBox& list = Chooser().ComboBoxSintetitzadors;
    list.SetItemIndex(index);
    Chooser().SeleccionaVeu(list.SelectedText());
  }
  std::string SavedVoice() { return Ini("Ressona.ini", "SINTETITZADOR", "Sintetitzador"); }
  sim::FakeSapi4& sapi4 = platform.sapi4Fake();
};

TEST_F(CatalogueTest, ListsUpctvThenSapi4ThenSapi5WithVerbioNames) {
  sim::FakeUpctv::Install(world);
  sapi4.AddMode("AO010", Id(1));
  sapi4.AddMode("cd010", Id(2));
  sapi4.AddMode("FE010", Id(3));
  sapi4.AddMode("FE010", Id(4));
  platform.voice().AddVoice(u"Anna");
  platform.voice().AddVoice(u"");
  ASSERT_TRUE(Start());

  Names expected = kUpctvNames;
  expected.insert(expected.end(),
                  {"SAPI 4 - VERBIO Femenino-Espa\xF1ol", "SAPI 4 - cd010",
                   "SAPI 4 - VERBIO Dona-Catal\xE0", "SAPI 4 - VERBIO Dona-Catal\xE0",
                   "SAPI 5 - Anna", "SAPI 5 - "});
  EXPECT_EQ(Listed(), expected);
  EXPECT_EQ(Chooser().ComboBoxSintetitzadors.ItemIndex(), 0);
  EXPECT_EQ(Engines().SintetitzadorActual, "UPCTV");
  EXPECT_EQ(Engines().VeuActual, kUpctvNames[0]);
  EXPECT_EQ(sapi4.DeviceNum(), WAVE_MAPPER);
}

TEST_F(CatalogueTest, WithoutUpctvNothingIsSelectedAndNothingIsSpoken) {
  platform.voice().AddVoice(u"Anna");
  ASSERT_TRUE(Start({"Hola"}));
  EXPECT_EQ(Listed(), (Names{"SAPI 5 - Anna"}));
  EXPECT_EQ(Chooser().ComboBoxSintetitzadors.ItemIndex(), -1);
  EXPECT_EQ(Engines().SintetitzadorActual, "");
  EXPECT_TRUE(platform.voice().Spoken().empty());
}

TEST_F(CatalogueTest, EnumerationFailingMidwayKeepsTheModesUnrenamed) {
  sapi4.AddMode("AO010", Id(1));
  sapi4.AddMode("EB010", Id(2));
  sapi4.FailEnumerationAfter(1);
  platform.voice().AddVoice(u"Anna");
  ASSERT_TRUE(Start());
  EXPECT_EQ(Listed(), (Names{"SAPI 4 - AO010", "SAPI 5 - Anna"}));
  EXPECT_TRUE(platform.shellFake().ErrorBoxes().empty()) << "SAPI 4 fails silently";
}

TEST_F(CatalogueTest, AbsentSapi4ListsNoModes) {
  sapi4.SetAbsent(true);
  sim::FakeUpctv::Install(world);
  ASSERT_TRUE(Start());
  EXPECT_EQ(Listed(), kUpctvNames);
  EXPECT_TRUE(platform.shellFake().ErrorBoxes().empty());
}

TEST_F(CatalogueTest, ModeNameFillingItsWholeFieldIsListedWhole) {
  sapi4.AddMode(std::string(262, 'M'), Id(1));
  ASSERT_TRUE(Start());
  EXPECT_EQ(Listed(), (Names{"SAPI 4 - " + std::string(262, 'M')}));
}

TEST_F(CatalogueTest, Sapi5ListingFailureIsShownAndTheDialogKeepsWhatWasListed) {
  platform.voice().AddVoice(u"Anna");
  platform.voice().AddVoice(u"Berta");
  platform.voice().FailItemAt(1);
  ASSERT_TRUE(Start());
  EXPECT_EQ(Listed(), (Names{"SAPI 5 - Anna"}));
  EXPECT_EQ(platform.shellFake().ErrorBoxes().size(), 1u);
  EXPECT_FALSE(Lines("form show FormPrincipal").empty()) << "start-up goes on";
}

TEST_F(CatalogueTest, SelectingEachKindSetsTheEngineAndSavesTheName) {
  sim::FakeUpctv& upctv = sim::FakeUpctv::Install(world);
  sapi4.AddMode("CD010", Id(7));
  platform.voice().AddVoice(u"Anna");
  ASSERT_TRUE(Start());

  Select(2);
  EXPECT_EQ(Engines().SintetitzadorActual, "UPCTV");
  EXPECT_EQ(upctv.Calls().back(), "upcTVSetSpeaker(1)");
  EXPECT_EQ(SavedVoice(), "UPCTV - Castellano - Hombre");

  Select(4);
  EXPECT_EQ(Engines().SintetitzadorActual, "SAPI 4");
  EXPECT_EQ(sapi4.Selected(), (std::vector<Guid>{Id(7)}));
  EXPECT_EQ(SavedVoice(), "SAPI 4 - VERBIO Home-Catal\xE0");

  Select(5);
  EXPECT_EQ(Engines().SintetitzadorActual, "SAPI 5");
  EXPECT_EQ(platform.voice().CurrentVoice(), u"Anna");
  EXPECT_EQ(Engines().VeuActual, "SAPI 5 - Anna");
  EXPECT_EQ(SavedVoice(), "SAPI 5 - Anna");
  EXPECT_EQ(sapi4.OpenCentrals(), 1) << "switching engines closes no SAPI 4 mode";
}

TEST_F(CatalogueTest, SecondSapi4ModeClosesTheFirstBeforeOpening) {
  sapi4.AddMode("Primer", Id(1));
  sapi4.AddMode("Segon", Id(2));
  ASSERT_TRUE(Start());
  Select(0);
  Select(1);
  EXPECT_EQ(sapi4.Selected(), (std::vector<Guid>{Id(1), Id(2)}));
  EXPECT_EQ(sapi4.OpenCentrals(), 1);
}

TEST_F(CatalogueTest, CurrentVoiceTouchesNoEngineButIsSavedAgain) {
  sim::FakeUpctv& upctv = sim::FakeUpctv::Install(world);
  ASSERT_TRUE(Start());
  upctv.ClearCalls();
  world.journal().Clear();
  Select(0);
  EXPECT_TRUE(upctv.Calls().empty());
  EXPECT_EQ(Lines("profile write"),
            (Names{"profile write Ressona.ini [SINTETITZADOR] Sintetitzador=UPCTV - Catal\xC3\xA0 - Home"}));
}

TEST_F(CatalogueTest, DuplicateSapi5DescriptionsAreOneVoiceByName) {
  platform.voice().AddVoice(u"Igual");
  platform.voice().AddVoice(u"Igual");
  platform.voice().AddVoice(u"Altra");
  ASSERT_TRUE(Start());
  Select(0);
  Select(2);
  ASSERT_EQ(platform.voice().CurrentVoice(), u"Altra");
  Select(0);
  Select(1);  // same name as the current voice: the engine is not touched
  EXPECT_EQ(Chooser().ComboBoxSintetitzadors.ItemIndex(), 1);
  EXPECT_EQ(Engines().VeuActual, "SAPI 5 - Igual");
}

TEST_F(CatalogueTest, FailedEngineSelectionLeavesVoiceAndSettingAsTheyWere) {
  sapi4.AddMode("Mode", Id(1));
  platform.voice().AddVoice(u"Anna");
  sapi4.FailSelect(E_FAIL);
  ASSERT_TRUE(Start());
  Select(1);
  ASSERT_EQ(SavedVoice(), "SAPI 5 - Anna");

  Chooser().ComboBoxSintetitzadors.SetItemIndex(0);
  EXPECT_THROW(Chooser().SeleccionaVeu("SAPI 4 - Mode"), ComError);
  EXPECT_EQ(Engines().SintetitzadorActual, "SAPI 4") << "the kind changed first";
  EXPECT_EQ(Engines().VeuActual, "SAPI 5 - Anna");
  EXPECT_EQ(SavedVoice(), "SAPI 5 - Anna");
  EXPECT_EQ(sapi4.OpenCentrals(), 0);

  Engines().ParlaText("Res");  // no mode is open: reading raises nothing and speaks nothing
  EXPECT_TRUE(sapi4.TextData().empty());
}

TEST_F(CatalogueTest, UnknownNameChangesNoEngineButUpdatesTheSelection) {
  platform.voice().AddVoice(u"Anna");
  ASSERT_TRUE(Start());
  Chooser().ComboBoxSintetitzadors.SetItemIndex(0);
  Chooser().SeleccionaVeu("Loquendo - Jordi");
  EXPECT_EQ(Engines().SintetitzadorActual, "");
  EXPECT_EQ(Engines().VeuActual, "SAPI 5 - Anna");
  EXPECT_EQ(SavedVoice(), "SAPI 5 - Anna");
}

class ChooserDialogTest : public CatalogueTest {
 protected:
  void SetUp() override {
    sim::FakeUpctv::Install(world);
    sapi4.AddMode("Mode", Id(1));
    platform.voice().AddVoice(u"Anna");
    ASSERT_TRUE(Start());
  }
  // Shows the dialog from the "Veu..." button; the user does what `act` does meanwhile.
  void ShowAndDo(const std::function<void()>& act) {
    world.After(50, act);
    Main().ButtonSintetitzador.UserClick();
  }
};

TEST_F(ChooserDialogTest, OkAppliesTheSelectedItem) {
  ShowAndDo([&] {
    Chooser().ComboBoxSintetitzadors.UserSelect(5);
    Chooser().BitBtnDAcord.UserClick();
  });
  EXPECT_EQ(Engines().SintetitzadorActual, "SAPI 5");
  EXPECT_EQ(SavedVoice(), "SAPI 5 - Anna");
  EXPECT_FALSE(Chooser().Visible());
}

TEST_F(ChooserDialogTest, OkWithNothingSelectedSavesAnEmptyName) {
  ShowAndDo([&] {
    Chooser().ComboBoxSintetitzadors.UserSelect(-1);
    Chooser().BitBtnDAcord.UserClick();
  });
  EXPECT_EQ(Engines().SintetitzadorActual, "UPCTV");
  EXPECT_EQ(Engines().VeuActual, "");
  EXPECT_EQ(SavedVoice(), "");
}

TEST_F(ChooserDialogTest, CancelChangesNothingAndKeepsTheMovedSelection) {
  ShowAndDo([&] {
    Chooser().ComboBoxSintetitzadors.UserSelect(3);
    Chooser().BitBtnCancelar.UserClick();
  });
  EXPECT_EQ(Engines().VeuActual, kUpctvNames[0]);
  EXPECT_EQ(SavedVoice(), "<missing>");
  EXPECT_EQ(Chooser().ComboBoxSintetitzadors.ItemIndex(), 3);
}

TEST_F(ChooserDialogTest, OkWhoseSelectionFailsShowsTheErrorAndStillCloses) {
  sapi4.FailSelect(E_FAIL);
  ShowAndDo([&] {
    Chooser().ComboBoxSintetitzadors.UserSelect(4);
    Chooser().BitBtnDAcord.UserClick();
  });
  EXPECT_FALSE(Chooser().Visible());
  EXPECT_EQ(platform.shellFake().ErrorBoxes(), (std::vector<std::string>{"Unspecified error"}));
  EXPECT_EQ(SavedVoice(), "<missing>");
}

}  // namespace
}  // namespace ressona
