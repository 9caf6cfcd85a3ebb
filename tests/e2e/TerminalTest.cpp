// Reading from a terminal emulator (xterm, and lxterminal for VTE): the line the user types
// reaches the command line exactly as typed whatever the options, and a selection made with
// the mouse is read, checked by how long the program spoke against espeak-ng.
#include <optional>

#include "RessonaTest.h"
#include "SpokenLength.h"
#include "Terminal.h"
#include "UserActions.h"
#include "WindowManager.h"

namespace ressona::e2e {
namespace {

// Lengths agree with espeak-ng's to a few per cent; a word more or less changes them by a third.
constexpr double kLengthTolerance = 0.10;

class TerminalTest : public RessonaTest, public ::testing::WithParamInterface<TerminalKind> {
 protected:
  static constexpr const char* kSpeech = "speech";

  void SetUp() override {
    RessonaTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* tool : {GetParam().program, WindowManager::kProgram, "/usr/bin/espeak-ng"})
      if (!std::filesystem::exists(tool)) GTEST_SKIP() << "needs " << tool;
    windowManager_.emplace(Folder() / "wm");
    ASSERT_TRUE(WaitUntil([this] { return Display().WindowManagerRunning(); }))
        << "the window manager did not start";
  }

  void TearDown() override {
    terminal_.reset();
    RessonaTest::TearDown();
    windowManager_.reset();
  }

  // Starts the program with every reading option on (F7 to F10 stay on) and the Catalan male
  // voice, then the terminal, which gets the keyboard once its loop reads.
  void StartReading() {
    for (const char* key : {"RESSONA LLETRES", "RESSONA PARAULES", "RESSONA FRASE",
                            "RESSONA A LAIXECAR EL CLIC"})
      ChangeSetting("Ressona.ini", "LlibreriaRessona", key, "S\xCD");  // Windows-1252 "SÍ"
    // No text: the request only chooses the voice; what it says is a blank.
    Start({"/S:U", "/I:C", "/L:1", "/SN:"}, kSpeech);
    WaitForMainWindow();
    terminal_.emplace(GetParam(), Folder() / "terminal");
    std::optional<WindowId> window =
        Display().WaitForWindow(NamePattern(Terminal::kTitle), kPatience, true);
    ASSERT_TRUE(window) << GetParam().name << " did not open";
    window_ = *window;
    ASSERT_TRUE(WaitUntil([this] { return terminal_->Reading(); })) << "the loop did not start";
    Activate(window_);
    WaitForSpeechEnd(Wav(kSpeech), 0, std::chrono::seconds(3));
  }

  std::size_t Heard() { return ReadRecording(Wav(kSpeech)).samples.size(); }

  // Waits for speech after `heardBefore` and for its end, and compares its length with
  // espeak-ng's for `text`.
  void ExpectHeard(const std::string& text, std::size_t heardBefore) {
    const auto spoken = [&] { return SpokenSeconds(ReadRecording(Wav(kSpeech)), heardBefore); };
    ASSERT_TRUE(WaitUntil([&] { return spoken() > 0; }))
        << "nothing was heard; \"" << text << "\" was expected";
    const Recording heard = WaitForSpeechEnd(Wav(kSpeech), heardBefore, kPatience);
    const double expected = ReferenceSeconds(text, Wav("reference"));
    EXPECT_NEAR(SpokenSeconds(heard, heardBefore), expected, kLengthTolerance * expected)
        << "spoken length against espeak-ng's for \"" << text << "\"";
  }

  // Enter, and the line the loop received then.
  std::optional<std::string> EnterLine() {
    const std::size_t before = terminal_->ReceivedLines().size();
    PressKeys({"Return"});
    if (!WaitUntil([&] { return terminal_->ReceivedLines().size() > before; })) return {};
    return terminal_->ReceivedLines().back();
  }

  WindowId Window() const { return window_; }

 private:
  std::optional<WindowManager> windowManager_;
  std::optional<Terminal> terminal_;
  WindowId window_ = 0;
};

TEST_P(TerminalTest, TheLineTypedReachesTheCommandLineExactlyAsTyped) {
  StartReading();
  const std::string typed = "el gat menja peix. bon dia ";
  const std::size_t before = Heard();
  Type(typed);
  // The hot keys whose captures would type, and a click that selects nothing.
  PressKeys({"F7", "F8", "F10"});
  const Geometry window = Display().WindowGeometry(Window());
  Click(Window(), window.width / 2, window.height / 2);
  // Once the letters' echo has ended, the program has done all it was going to do.
  ASSERT_TRUE(WaitUntil([&] { return Heard() > before; })) << "the letters were not echoed";
  WaitForSpeechEnd(Wav(kSpeech), before, kPatience);
  EXPECT_EQ(EnterLine(), typed);
}

TEST_P(TerminalTest, AMouseSelectionIsReadAtTheReleaseAndWithF8) {
  StartReading();
  const Geometry window = Display().WindowGeometry(Window());
  std::size_t before = Heard();
  Drag(Window(), 4, window.width - 4, window.height / 2);
  ExpectHeard(Terminal::kShownLine, before);

  before = Heard();
  PressKeys({"F8"});
  ExpectHeard(Terminal::kShownLine, before);
  // Nothing was typed on the command line meanwhile.
  EXPECT_EQ(EnterLine(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalTest, ::testing::Values(kXterm, kLxterminal),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ressona::e2e
