// What a user hears: the request of a first start, and then the requests handed over to it.
#include <fstream>

#include "RessonaTest.h"

namespace ressona::e2e {
namespace {

class SpeakingTest : public RessonaTest {
 protected:
  // Starts the running copy with `first` and waits until it has been spoken.
  Recording SpeakFirst(const std::vector<std::string>& first) {
    Start(first, "speech");
    WaitForMainWindow();
    Recording heard = WaitForSpeechEnd(Wav("speech"), 0, kPatience);
    EXPECT_GT(heard.Rms(), kSpeechRms) << "the first request was not heard";
    return heard;
  }

  // Hands `next` over to the running copy; what the copy says for it, after `heardBefore`.
  Recording SpeakNext(const std::vector<std::string>& next, std::size_t heardBefore) {
    EXPECT_EQ(Start(next, "next").WaitForExit(kPatience), 0);
    return WaitForSpeechEnd(Wav("speech"), heardBefore, kPatience);
  }
};

TEST_F(SpeakingTest, FirstStartSpeaksItsRequest) {
  Start({"/I:C", "/L:1", "Bon dia, com esteu?"}, "speech");
  WaitForMainWindow();

  Recording heard = WaitForSpeechEnd(Wav("speech"), 0, kPatience);
  EXPECT_GT(heard.Seconds(), 0.8);
  EXPECT_LT(heard.Seconds(), 10.0);
  EXPECT_GT(heard.Rms(), kSpeechRms);
}

// The copy must read the file's text, not say its previous text again: the file's sentence
// is much longer than "Bon dia".
TEST_F(SpeakingTest, FileNamedInAHandedOverRequestIsSpoken) {
  std::filesystem::path file = Folder() / "prova.txt";
  std::ofstream(file) << "Aix\u00F2 \u00E9s una prova, qu\u00E8 tal?";
  Recording first = SpeakFirst({"/I:C", "/L:1", "Bon dia"});
  std::size_t heardBefore = first.samples.size();

  Recording heard = SpeakNext({"/F:" + file.string()}, heardBefore);
  EXPECT_GT(heard.Seconds(heardBefore), 1.5 * first.Seconds());
  EXPECT_GT(heard.Rms(heardBefore), kSpeechRms);
}

// The same text at twice the speed is heard in clearly less time: a property of the sound,
// whatever the speed of the machine.
TEST_F(SpeakingTest, SpeedSwitchChangesHowFastTheTextIsSpoken) {
  const std::string text = "Bon dia a tothom, avui fa un dia molt bonic.";
  Recording normal = SpeakFirst({"/S:U", "/V:100", text});
  std::size_t heardBefore = normal.samples.size();

  Recording heard = SpeakNext({"/S:U", "/V:200", text}, heardBefore);
  EXPECT_GT(heard.Rms(heardBefore), kSpeechRms);
  EXPECT_LT(heard.Seconds(heardBefore), 0.8 * normal.Seconds());
}

}  // namespace
}  // namespace ressona::e2e
