// Saving the memo as a sound file from the menu, by keyboard: the file holds the whole text as
// espeak-ng speaks it, and the main window answers while the file is written.
#include <filesystem>
#include <optional>
#include <string>

#include "RessonaTest.h"
#include "SpokenLength.h"
#include "UserActions.h"

namespace ressona::e2e {
namespace {

// Some 25 000 characters: a few seconds of synthesis, half an hour of speech.
std::string LongText() {
  std::string text;
  for (int i = 0; i < 120; ++i)
    text += "Hi havia una vegada un pastor que vivia a la muntanya amb el seu ramat d'ovelles, "
            "i cada mat\u00ED baixava al poble a vendre la llet i el formatge que feia. ";
  return text;
}

class SaveAsAudioTest : public RessonaTest {};

TEST_F(SaveAsAudioTest, SavesTheMemoWhileTheWindowGoesOnAnswering) {
  const std::string text = LongText();
  ChildProcess& ressona = Start({"/SN:", "/S:U", "/I:C", "/L:1", text}, "speech");
  WindowId main = WaitForMainWindow();
  // The start-up request reads the memo aloud: stopped, so the save need not wait for it.
  Display().Click(main, test::kButtonParar.Middle().x, test::kButtonParar.Middle().y,
                  test::kMainClientHeight);

  // Opcions, then "Desa com a àudio...".
  Display().PressKeys(main, {"alt+o", "d"});
  ASSERT_TRUE(Display().WaitForWindow("^Desa com a ", kPatience, true)) << "no file dialog";
  const std::filesystem::path saved = Folder() / "lectura.wav";
  Type(saved.string());
  PressKeys({"Return"});
  std::optional<WindowId> progress =
      Display().WaitForWindow("^Ressona - Desa com a ", kPatience, true);
  ASSERT_TRUE(progress) << "no progress window";

  // The window takes a click while the file is being written.
  ASSERT_FALSE(std::filesystem::exists(saved)) << "written before the window could be tried";
  const Spot lletres = test::kCheckBoxLletres.FromLeft(16);
  Display().Click(main, lletres.x, lletres.y, test::kMainClientHeight);

  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); },
                        std::chrono::seconds(120)))
      << "the file was never written";
  const double whole = ReferenceSeconds(text, Wav("reference"));
  EXPECT_NEAR(SpokenSeconds(ReadRecording(saved)), whole, 0.02 * whole);

  // The progress window stands over the main window's buttons: closed first, as a user would.
  Display().PressKeys(*progress, {"Escape"});
  ASSERT_TRUE(Display().WaitUntilNoWindow("^Ressona - Desa com a ", kPatience))
      << "the progress window stayed";
  ASSERT_EQ(Quit(ressona, main), 0);
  EXPECT_EQ(Setting("Ressona.ini", "LlibreriaRessona", "RESSONA LLETRES"), "S\xCD")
      << "the click while saving was lost";
}

}  // namespace
}  // namespace ressona::e2e
