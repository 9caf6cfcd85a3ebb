// The main window: closing it, choosing a voice in its dialog, and an error in a request.
#include <array>
#include <utility>

#include "RessonaTest.h"

namespace ressona::e2e {
namespace {

class MainWindowTest : public RessonaTest {};

enum class Closing { ButtonSortir, CloseBox };

class ClosingTest : public RessonaTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosingTest, SavesTheNineOptionsAndEnds) {
  ChildProcess& ressona = Start({"/SN:"}, "speech");
  WindowId main = WaitForMainWindow();
  // One echo turned on, so that what is saved is the window's state, not the defaults.
  const Spot lletres = test::kCheckBoxLletres.FromLeft(16);
  Display().Click(main, lletres.x, lletres.y, test::kMainClientHeight);

  if (GetParam() == Closing::ButtonSortir)
    Display().Click(main, test::kButtonSortir.Middle().x, test::kButtonSortir.Middle().y,
                    test::kMainClientHeight);
  else
    Display().AskToClose(main);
  EXPECT_EQ(ressona.WaitForExit(kPatience), 0);

  const std::string yes = "S\xCD";  // "SÍ" in Windows-1252
  const std::array<std::pair<const char*, std::string>, 9> saved{{
      {"RESSONA LLETRES", yes},
      {"RESSONA PARAULES", "NO"},
      {"RESSONA FRASE", "NO"},
      {"RESSONA A LAIXECAR EL CLIC", "NO"},
      {"RESSONA DIRECTAMENT EL CONTINGUT DE LA CARPETA QUAN CANVIA", "NO"},
      {"F7", yes},
      {"F8", yes},
      {"F9", yes},
      {"F10", yes},
  }};
  for (const auto& [key, value] : saved)
    EXPECT_EQ(Setting("Ressona.ini", "LlibreriaRessona", key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(ByButtonAndCloseBox, ClosingTest,
                         ::testing::Values(Closing::ButtonSortir, Closing::CloseBox),
                         [](const auto& info) {
                           return info.param == Closing::ButtonSortir ? "Sortir" : "CloseBox";
                         });

TEST_F(MainWindowTest, VoiceChosenInTheDialogIsSavedAndRestoredAtTheNextStart) {
  ChildProcess& first = Start({}, "first");
  WindowId main = WaitForMainWindow();
  // Ten entries down the list, past the four UPCTV voices, are the SAPI 5 ones.
  std::vector<std::string> keys(10, "Down");
  keys.push_back("Return");
  const std::string chosen = ChooseVoice(main, keys);
  ASSERT_TRUE(chosen.starts_with("SAPI 5 - ")) << chosen;
  ASSERT_EQ(Quit(first, main), 0);

  ChildProcess& next = Start({"Bon dia"}, "next");
  main = WaitForMainWindow();
  EXPECT_GT(WaitForSpeechEnd(Wav("next"), 0, kPatience).Rms(), kSpeechRms);
  // D'acord saves the entry the dialog shows; replacing the saved name first makes sure
  // that what is read afterwards comes from the dialog.
  ChangeSetting("Ressona.ini", "SINTETITZADOR", "Sintetitzador", "-");
  EXPECT_EQ(ChooseVoice(main, {"Return"}), chosen);
  EXPECT_EQ(Quit(next, main), 0);
}

TEST_F(MainWindowTest, SpeedThatIsNotAWholeNumberShowsAnErrorAndRessonaCarriesOn) {
  ChildProcess& ressona = Start({"/S:U", "/V:x", "Bon dia"}, "speech");
  WindowId main = WaitForMainWindow();

  // Qt's own hidden window is named "ressona"; xdotool matches names regardless of case.
  std::optional<WindowId> box = Display().WaitForWindow("^Ressona$", kPatience, true);
  ASSERT_TRUE(box) << "no error box";
  EXPECT_EQ(Display().Name(*box), "Ressona");
  Display().PressKeys(*box, {"Return"});
  EXPECT_TRUE(Display().WaitUntilNoWindow("^Ressona$", kPatience)) << "the error box stayed";

  EXPECT_TRUE(ressona.Running());
  EXPECT_EQ(Display().FindWindows(kMainWindow), std::vector<WindowId>{main});
  EXPECT_EQ(Quit(ressona, main), 0);
}

}  // namespace
}  // namespace ressona::e2e
