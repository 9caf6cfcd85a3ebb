// Festival's Catalan voice Ona as the saved voice: a request is read with it, as long as
// Festival's own text2wave reads the same text with Ona.
#include <filesystem>
#include <fstream>

#include "RessonaTest.h"
#include "SpokenLength.h"

namespace ressona::e2e {
namespace {

constexpr const char* kOnaVoice =
    "/usr/share/festival/voices/catalan/upc_ca_ona_hts/hts/upc_ca_ona.htsvoice";

class OnaVoiceTest : public RessonaTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kOnaVoice) || !std::filesystem::exists("/usr/bin/text2wave"))
      GTEST_SKIP() << "Festival's voice Ona is not installed (festival, festvox-ca-ona-hts)";
    RessonaTest::SetUp();
  }

  // SpokenSeconds of text2wave reading `latin9` (ISO-8859-15, as Ona's front end takes it).
  double Text2WaveSeconds(const std::string& latin9) {
    const std::filesystem::path text = Folder() / "reference.txt";
    const std::filesystem::path wav = Folder() / "reference.wav";
    std::ofstream(text, std::ios::binary) << latin9;
    ToolResult made = RunTool({"/usr/bin/text2wave", "-eval", "(voice_upc_ca_ona_hts)", "-o",
                               wav.string(), text.string()});
    EXPECT_EQ(made.exitCode, 0) << made.output;
    return SpokenSeconds(ReadRecording(wav));
  }
};

TEST_F(OnaVoiceTest, RequestIsReadWithTheSavedOnaAsLongAsText2WaveReadsIt) {
  const std::string chosen = "SAPI 5 - Festival Ona (ca)";
  ChangeSetting("Ressona.ini", "SINTETITZADOR", "Sintetitzador", chosen);
  Start({"Bon dia a tothom. Aix\u00F2 \u00E9s una prova de la veu, qu\u00E8 tal?"}, "speech");
  WaitForMainWindow();

  Recording heard = WaitForSpeechEnd(Wav("speech"), 0, kPatience);
  const double reference =
      Text2WaveSeconds("Bon dia a tothom. Aix\xF2 \xE9s una prova de la veu, qu\xE8 tal?");
  ASSERT_GT(reference, 1.0);
  EXPECT_NEAR(SpokenSeconds(heard), reference, 0.1 * reference);
  EXPECT_EQ(Setting("Ressona.ini", "SINTETITZADOR", "Sintetitzador"), chosen);
}

}  // namespace
}  // namespace ressona::e2e
