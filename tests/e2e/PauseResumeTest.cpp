// Pausing and resuming a reading from the main window's menu, by keyboard, as a user who
// does not use the mouse would, with a UPCTV voice and with a VERBIO (SAPI 4) one.
#include <chrono>
#include <thread>

#include "RessonaTest.h"
#include "SpokenLength.h"

namespace ressona::e2e {
namespace {

using std::chrono::milliseconds;

// About nine seconds.
const std::string kLongText =
    "Hi havia una vegada un pastor que vivia a la muntanya amb el seu ramat d'ovelles, "
    "i cada mat\u00ED baixava al poble a vendre la llet i el formatge que feia.";

struct Engine {
  const char* name;
  const char* request;      // the request's engine switch
  const char* espeakVoice;  // the Catalan male voice it speaks with
};

class PauseResumeTest : public RessonaTest, public ::testing::WithParamInterface<Engine> {
 protected:
  std::size_t HeardSamples() { return ReadRecording(Wav("speech")).samples.size(); }
  // Opcions, then "Pausa o continua" by its letter, u.
  void PauseOrResume(WindowId main) { Display().PressKeys(main, {"alt+o", "u"}); }
  // How long espeak-ng speaks the text with the engine's voice, as the program gives it.
  double WholeSeconds(const std::string& text) {
    const std::filesystem::path wav = Wav("reference");
    RunTool({"/usr/bin/espeak-ng", "-v", GetParam().espeakVoice, "-s", "175", "-w",
             wav.string(), text + " "});
    return SpokenSeconds(ReadRecording(wav));
  }
};

// A paused program gives no sign that could be awaited: the check is that the recording
// does not grow for more than a second. The first quiet stretch lets what was on its way land.
TEST_P(PauseResumeTest, MenuHoldsTheReadingAndThenLetsItFinishWhole) {
  Start({"/SN:", GetParam().request, "/I:C", "/L:1", kLongText}, "speech");
  WindowId main = WaitForMainWindow();
  ASSERT_TRUE(WaitUntil([&] { return ReadRecording(Wav("speech")).Seconds() > 1.0; }))
      << "the text was not begun";

  PauseOrResume(main);
  std::this_thread::sleep_for(milliseconds(500));
  const std::size_t paused = HeardSamples();
  std::this_thread::sleep_for(milliseconds(1500));
  EXPECT_EQ(HeardSamples(), paused) << "the reading went on through the pause";

  PauseOrResume(main);
  Recording heard = WaitForSpeechEnd(Wav("speech"), paused, kPatience);
  ASSERT_GT(heard.samples.size(), paused) << "the reading did not go on after the pause";
  const double whole = WholeSeconds(kLongText);
  EXPECT_LT(double(paused) / heard.sampleRate, 0.8 * whole) << "the pause came too late";
  EXPECT_NEAR(SpokenSeconds(heard), whole, 0.10 * whole) << "the text was not heard whole";
}

INSTANTIATE_TEST_SUITE_P(Engines, PauseResumeTest,
                         ::testing::Values(Engine{"Upctv", "/S:U", "ca"},
                                           Engine{"Verbio", "/S:V", "ca+Andy"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ressona::e2e
