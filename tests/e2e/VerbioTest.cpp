// The VERBIO voices: requests with "/S:V" select the SAPI 4 modes, which speak, queue and
// stop as the program asks, whatever the user's modes file holds.
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "RessonaTest.h"
#include "SpokenLength.h"

namespace ressona::e2e {
namespace {

constexpr Spot kButtonRessona = test::kButtonRessona.Middle();
constexpr Spot kButtonParar = test::kButtonParar.Middle();
const std::string kLongText =
    "Hi havia una vegada un pastor que vivia a la muntanya amb el seu ramat d'ovelles, "
    "i cada mat\u00ED baixava al poble a vendre la llet i el formatge que feia.";

class VerbioTest : public RessonaTest {
 protected:
  // The samples from the first to the last sound, from `from` on.
  static std::vector<std::int16_t> Sounding(const Recording& recording, std::size_t from = 0) {
    auto loud = [](std::int16_t sample) { return std::abs(sample) > kSpeechRms; };
    auto begin = std::find_if(recording.samples.begin() + static_cast<long>(from),
                              recording.samples.end(), loud);
    auto end = std::find_if(recording.samples.rbegin(),
                            std::vector<std::int16_t>::const_reverse_iterator(begin), loud)
                   .base();
    return {begin, end};
  }

  // Whether the speech heard from `from` on is, sample for sample, espeak-ng's own rendering
  // of `text` with `voice` at the program's rate: a voice told by its sound, not its length.
  bool SpokenWith(const Recording& heard, std::size_t from, const std::string& voice,
                  const std::string& text) {
    const std::filesystem::path wav = Folder() / "reference.wav";
    RunTool({"/usr/bin/espeak-ng", "-v", voice, "-s", "175", "-w", wav.string(), text + " "});
    std::vector<std::int16_t> ours = Sounding(heard, from);
    std::vector<std::int16_t> reference = Sounding(ReadRecording(wav));
    if (ours.empty() || ours.size() != reference.size()) return false;
    std::size_t same = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) same += std::abs(ours[i] - reference[i]) <= 2;
    return same > ours.size() * 95 / 100;
  }

  void WriteModesFile(const std::string& content) {
    const std::filesystem::path folder = Folder() / "config" / "tramuc";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "ModesSAPI4.ini", std::ios::binary) << content;
  }

  std::string SavedVoice() { return Setting("Ressona.ini", "SINTETITZADOR", "Sintetitzador"); }
};

TEST_F(VerbioTest, RequestsWithSVSpeakInTheirVerbioVoiceAndSaveIt) {
  const std::string first = "Bon dia a tothom.";
  ChildProcess& running = Start({"/S:V", "/I:C", "/L:2", first}, "speech");
  WaitForMainWindow();
  Recording heard = WaitForSpeechEnd(Wav("speech"), 0, kPatience);
  EXPECT_EQ(SavedVoice(), "SAPI 4 - VERBIO Dona-Catal\xE0");
  EXPECT_TRUE(SpokenWith(heard, 0, "ca+Andrea", first));
  EXPECT_FALSE(SpokenWith(heard, 0, "ca+f3", first)) << "sounds like the UPCTV voice";

  const std::string second = "Buenas noches a todos.";
  std::size_t heardBefore = heard.samples.size();
  EXPECT_EQ(Start({"/S:V", "/I:E", "/L:1", second}, "next").WaitForExit(kPatience), 0);
  heard = WaitForSpeechEnd(Wav("speech"), heardBefore, kPatience);
  EXPECT_EQ(SavedVoice(), "SAPI 4 - VERBIO Masculino-Espa\xF1ol");
  EXPECT_TRUE(SpokenWith(heard, heardBefore, "es+Denis", second));
  EXPECT_FALSE(SpokenWith(heard, heardBefore, "es", second)) << "sounds like the UPCTV voice";
  EXPECT_TRUE(running.Running());
}

TEST_F(VerbioTest, StopButtonSilencesAVerbioVoiceAtOnce) {
  Start({"/S:V", "/I:C", "/L:1", kLongText}, "speech");
  WindowId main = WaitForMainWindow();
  ASSERT_TRUE(WaitUntil([&] { return ReadRecording(Wav("speech")).Seconds() > 0.5; }))
      << "the text was not begun";
  Display().Click(main, kButtonParar.x, kButtonParar.y, test::kMainClientHeight);

  Recording heard = WaitForSpeechEnd(Wav("speech"), 0, kPatience);
  double whole = ReferenceSeconds(kLongText, Folder() / "whole.wav");
  EXPECT_LT(heard.Seconds(), whole / 2) << "the text went on after the stop";
}

// The read button does not wait for a SAPI 4 voice, nor silence it: the second reading is
// heard after the first, whole.
TEST_F(VerbioTest, ReadingTwiceInARowQueuesBothTexts) {
  const std::string text = "Bon dia, com esteu?";
  Start({"/S:V", "/I:C", "/L:1", text}, "speech");
  WindowId main = WaitForMainWindow();
  Recording once = WaitForSpeechEnd(Wav("speech"), 0, kPatience);
  ASSERT_TRUE(SpokenWith(once, 0, "ca+Andy", text));
  std::size_t heardBefore = once.samples.size();

  Display().Click(main, kButtonRessona.x, kButtonRessona.y, test::kMainClientHeight);
  Display().Click(main, kButtonRessona.x, kButtonRessona.y, test::kMainClientHeight);
  Recording twice = WaitForSpeechEnd(Wav("speech"), heardBefore, kPatience);
  EXPECT_GT(twice.Seconds(heardBefore), 1.8 * once.Seconds());
  EXPECT_LT(twice.Seconds(heardBefore), 2.2 * once.Seconds());
}

// The chooser lists the four UPCTV voices, then the SAPI 4 modes, the user's after the four
// defaults.
TEST_F(VerbioTest, ModesFileWithGarbageStillGivesTheFourModes) {
  WriteModesFile("rubbish\r\n=ca\r\nLaia=ca+f2\r\nNom=nobody\r\n\x01\xFF=\x80\r\n");
  const std::string text = "Buenos d\u00EDas.";
  ChildProcess& ressona = Start({"/S:V", "/L:2", text}, "speech");
  WindowId main = WaitForMainWindow();
  Recording heard = WaitForSpeechEnd(Wav("speech"), 0, kPatience);
  EXPECT_EQ(SavedVoice(), "SAPI 4 - VERBIO Femenino-Espa\xF1ol");
  EXPECT_TRUE(SpokenWith(heard, 0, "es+Annie", text));

  const std::vector<std::pair<int, std::string>> listed{
      {3, "UPCTV - Castellano - Mujer"},
      {4, "SAPI 4 - VERBIO Femenino-Espa\xF1ol"},
      {7, "SAPI 4 - VERBIO Dona-Catal\xE0"},
      {8, "SAPI 4 - Laia"}};
  for (const auto& [place, name] : listed) {
    // The dialog opens on the current voice; Up as often as there are entries before it
    // goes to the first.
    std::vector<std::string> keys(10, "Up");
    keys.insert(keys.end(), static_cast<std::size_t>(place), "Down");
    keys.push_back("Return");
    ChangeSetting("Ressona.ini", "SINTETITZADOR", "Sintetitzador", "-");
    EXPECT_EQ(ChooseVoice(main, keys), name) << place;
  }
  EXPECT_EQ(Quit(ressona, main), 0);
}

}  // namespace
}  // namespace ressona::e2e
