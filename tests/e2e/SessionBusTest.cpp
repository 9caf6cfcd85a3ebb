// The running copy on a private session bus: ressonactl runs a hot key's action there, and a
// start without an X display hands its request over there. Checked by what was read (the
// memo's text, the spoken length against espeak-ng's), not only that some sound came.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "RessonaTest.h"
#include "SpokenLength.h"
#include "UserActions.h"
#include "WindowManager.h"

namespace ressona::e2e {
namespace {

constexpr double kLengthTolerance = 0.10;
constexpr const char* kSpeech = "speech";
constexpr const char* kNothingCopied = "(nothing was copied)";
const Spot kMemo = test::kMemoTextARessona.Middle();

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A D-Bus session of the test's own, which the program and ressonactl find through the
// environment: no test touches the user's session bus.
class PrivateSessionBus {
 public:
  explicit PrivateSessionBus(const std::filesystem::path& folder)
      : daemon_({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, {},
                folder / "session-bus") {
    std::string address;
    started_ = WaitUntil([&] {
      address = FileText(folder / "session-bus");
      return address.find('\n') != std::string::npos;
    });
    address.erase(address.find_last_not_of('\n') + 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }
  ~PrivateSessionBus() { unsetenv("DBUS_SESSION_BUS_ADDRESS"); }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool Started() const { return started_; }

  static bool NameOwned() {
    return RunTool({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                    "org.freedesktop.DBus.NameHasOwner", "string:org.tramuc.Ressona"})
               .output.find("boolean true") != std::string::npos;
  }

 private:
  ChildProcess daemon_;
  bool started_ = false;
};

// Without the blanks that the request's switches leave behind, and the one the memo ends with.
std::string Trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(" \n");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \n") - begin + 1);
}

class SessionBusTest : public RessonaTest {
 protected:
  void SetUp() override {
    RessonaTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* tool : {WindowManager::kProgram, "/usr/bin/espeak-ng", "/usr/bin/xclip",
                             "/usr/bin/dbus-daemon", "/usr/bin/dbus-send"})
      if (!std::filesystem::exists(tool)) GTEST_SKIP() << "needs " << tool;
    bus_.emplace(Folder());
    ASSERT_TRUE(bus_->Started()) << "the private session bus did not start";
    windowManager_.emplace(Folder() / "wm");
    ASSERT_TRUE(WaitUntil([this] { return Display().WindowManagerRunning(); }))
        << "the window manager did not start";
  }

  void TearDown() override {
    RessonaTest::TearDown();
    windowManager_.reset();
    bus_.reset();
  }

  // The running copy with the Catalan male voice, once it owns its name on the bus and has
  // said its start-up request's blank.
  WindowId StartRunningCopy() {
    Start({"/S:U", "/I:C", "/L:1", "/SN:"}, kSpeech);
    const WindowId main = WaitForMainWindow();
    EXPECT_TRUE(WaitUntil(PrivateSessionBus::NameOwned)) << "no org.tramuc.Ressona on the bus";
    WaitForSpeechEnd(Wav(kSpeech), 0, std::chrono::seconds(3));
    return main;
  }

  std::size_t Heard() { return ReadRecording(Wav(kSpeech)).samples.size(); }

  // Waits for speech after `heardBefore` and for its end, and compares its length with
  // espeak-ng's for `text`.
  void ExpectHeard(const std::string& text, std::size_t heardBefore) {
    ASSERT_TRUE(WaitUntil([&] { return SpokenSeconds(ReadRecording(Wav(kSpeech)), heardBefore) > 0; }))
        << "nothing was heard; \"" << text << "\" was expected";
    const Recording heard = WaitForSpeechEnd(Wav(kSpeech), heardBefore, kPatience);
    const double expected = ReferenceSeconds(text, Wav("reference"));
    EXPECT_NEAR(SpokenSeconds(heard, heardBefore), expected, kLengthTolerance * expected)
        << "spoken length against espeak-ng's for \"" << text << "\"";
  }

  // The memo's text, selected and copied from it as a user would (copies are not read: that
  // option is off).
  std::string MemoText(WindowId main) {
    ClipboardHolder nothing(kNothingCopied, Folder());
    Activate(main);
    const int menuBar = Display().WindowGeometry(main).height - test::kMainClientHeight;
    Click(main, kMemo.x, menuBar + kMemo.y);
    PressKeys({"ctrl+Home", "ctrl+shift+End", "ctrl+Insert"});
    std::string text;
    WaitUntil([&] { return (text = ClipboardText()) != kNothingCopied; });
    return text;
  }

  // ressonactl with its arguments; its exit code and what it said on standard error.
  std::pair<std::optional<int>, std::string> Ressonactl(const std::vector<std::string>& args) {
    std::vector<std::string> argv{RESSONACTL_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::filesystem::path errors = Folder() / "ressonactl-errors";
    ChildProcess tool(argv, {}, {}, errors);
    const std::optional<int> exitCode = tool.WaitForExit(kPatience);
    return {exitCode, FileText(errors)};
  }

 private:
  std::optional<PrivateSessionBus> bus_;
  std::optional<WindowManager> windowManager_;
};

TEST_F(SessionBusTest, RessonactlF9ReadsTheClipboardIntoTheMemo) {
  const WindowId main = StartRunningCopy();
  const std::string text = "Bona tarda a tothom, des del bus.";
  std::optional<ClipboardHolder> copied(std::in_place, text, Folder());
  const std::size_t heardBefore = Heard();

  const auto [exitCode, errors] = Ressonactl({"F9"});
  EXPECT_EQ(exitCode, 0) << errors;

  ExpectHeard(text, heardBefore);
  copied.reset();
  EXPECT_EQ(Trimmed(MemoText(main)), text);
}

TEST_F(SessionBusTest, RessonactlRefusesAnUnknownActionAndBadUsage) {
  StartRunningCopy();
  const std::size_t heardBefore = Heard();

  const auto [unknown, unknownErrors] = Ressonactl({"F12"});
  EXPECT_EQ(unknown, 1);
  EXPECT_NE(unknownErrors.find("F7, F8, F9, F10, F11, pause"), std::string::npos) << unknownErrors;
  EXPECT_EQ(Ressonactl({}).first, 2);
  EXPECT_EQ(Ressonactl({"F8", "F9"}).first, 2);
  EXPECT_EQ(Heard(), heardBefore);
}

TEST_F(SessionBusTest, RessonactlWithNoRunningCopySaysSo) {
  const auto [exitCode, errors] = Ressonactl({"F9"});
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(errors,
            "ressonactl: Ressona is not running (no org.tramuc.Ressona on the session bus)\n");
}

TEST_F(SessionBusTest, AStartWithoutADisplayHandsItsRequestOverTheBus) {
  const WindowId main = StartRunningCopy();
  const std::size_t heardBefore = Heard();
  const std::string text = "Bona nit a tothom, fins dem\u00E0 al mat\u00ED.";

  const auto started = std::chrono::steady_clock::now();
  ChildProcess second({RESSONA_PROGRAM, "/I:C", "/L:1", "/SN:", text},
                      {{"XDG_CONFIG_HOME", (Folder() / "config").string()},
                       {"RESSONA_AUDIO", "wav:" + Wav("second").string()},
                       {"DISPLAY", ""}},
                      {}, Folder() / "second-errors");
  EXPECT_EQ(second.WaitForExit(kPatience), 0) << FileText(Folder() / "second-errors");
  // It waits for the running copy to read the request, no longer.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

  ExpectHeard(text, heardBefore);
  EXPECT_TRUE(ReadRecording(Wav("second")).samples.empty());
  EXPECT_EQ(Display().FindWindows(kMainWindow), std::vector<WindowId>{main});
  EXPECT_EQ(Trimmed(MemoText(main)), text);
}

}  // namespace
}  // namespace ressona::e2e
