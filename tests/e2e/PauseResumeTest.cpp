// Pausing and resuming a reading from the main window's menu, by keyboard, as a user who
// does not use the mouse would.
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

class PauseResumeTest : public RessonaTest {
 protected:
  std::size_t HeardSamples() { return ReadRecording(Wav("speech")).samples.size(); }
  // Opcions, then "Pausa o continua" by its letter, u.
  void PauseOrResume(WindowId main) { Display().PressKeys(main, {"alt+o", "u"}); }
};

// A paused program gives no sign that could be awaited: the check is that the recording
// does not grow for more than a second. The first quiet stretch lets what was on its way land.
TEST_F(PauseResumeTest, MenuHoldsTheReadingAndThenLetsItFinishWhole) {
  Start({"/SN:", "/S:U", "/I:C", "/L:1", kLongText}, "speech");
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
  const double whole = ReferenceSeconds(kLongText, Wav("reference"));
  EXPECT_LT(double(paused) / heard.sampleRate, 0.8 * whole) << "the pause came too late";
  EXPECT_NEAR(SpokenSeconds(heard), whole, 0.10 * whole) << "the text was not heard whole";
}

}  // namespace
}  // namespace ressona::e2e
