// A second start hands its request to the running copy and ends.
#include <signal.h>

#include <cstdlib>
#include <thread>

#include "RessonaTest.h"
#include "WindowManager.h"

namespace ressona::e2e {
namespace {

struct RunningCopy {
  ChildProcess& process;
  WindowId mainWindow;
};

// Another application's window whose caption holds the running copy's whole caption; it
// lives as long as its connection.
class LookAlikeWindow {
 public:
  explicit LookAlikeWindow(const std::string& caption)
      : connection_(xcb_connect(nullptr, nullptr)) {
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(caption.size()),
                        caption.data());
    xcb_map_window(connection_, window);
    // A round trip: the window is on the display before the program is started.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }
  ~LookAlikeWindow() { xcb_disconnect(connection_); }
  LookAlikeWindow(const LookAlikeWindow&) = delete;
  LookAlikeWindow& operator=(const LookAlikeWindow&) = delete;

 private:
  xcb_connection_t* connection_;
};

class HandOverTest : public RessonaTest {
 protected:
  // Starts the running copy with nothing to say, and returns once a first hand-over has
  // been answered: by then the copy has also done what showing its window made it do (such
  // as taking the keyboard), so none of that comes in the middle of the test.
  RunningCopy StartRunningCopy() {
    ChildProcess& running = Start({"/SN:"}, "running");
    WindowId main = WaitForMainWindow();
    EXPECT_EQ(Start({"/SN:"}, "settled").WaitForExit(kPatience), 0);
    return {running, main};
  }
};

TEST_F(HandOverTest, SecondStartHandsItsRequestToTheRunningCopyAndEnds) {
  ChildProcess& running = Start({"/I:C", "/L:1", "Bon dia"}, "running");
  WindowId main = WaitForMainWindow();
  Recording first = WaitForSpeechEnd(Wav("running"), 0, kPatience);
  ASSERT_GT(first.Rms(), kSpeechRms);
  std::size_t heardBefore = first.samples.size();

  ChildProcess& second =
      Start({"/I:C", "/L:1", "Bona nit a tothom, fins dem\u00E0 al mat\u00ED."}, "second");
  EXPECT_EQ(second.WaitForExit(kPatience), 0);

  // The copy says the new text (much longer than its first), not its old one again.
  Recording heard = WaitForSpeechEnd(Wav("running"), heardBefore, kPatience);
  EXPECT_GT(heard.Seconds(heardBefore), 1.5 * first.Seconds());
  EXPECT_GT(heard.Rms(heardBefore), kSpeechRms);
  EXPECT_TRUE(ReadRecording(Wav("second")).samples.empty());
  EXPECT_TRUE(running.Running());
  EXPECT_EQ(Display().FindWindows(kMainWindow), std::vector<WindowId>{main});
}

TEST_F(HandOverTest, AWindowThatOnlyBearsTheCaptionDoesNotTakeTheRequest) {
  LookAlikeWindow lookAlike("Notes - Ressona - Projecte Tramuc 2006 - http://www.tramuc.org");

  ChildProcess& start = Start({"/I:C", "/L:1", "Bon dia"}, "start");

  Recording heard = WaitForSpeechEnd(Wav("start"), 0, kPatience);
  EXPECT_GT(heard.Rms(), kSpeechRms) << "the start handed its request to the look-alike";
  EXPECT_TRUE(start.Running());
}

// Without a window manager, restoring and bringing to the front shows as the running copy's
// window going on top and taking the keyboard.
TEST_F(HandOverTest, SecondStartRaisesTheRunningCopyUnlessToldToLeaveItAlone) {
  WindowId main = StartRunningCopy().mainWindow;
  WindowId cover = Display().CoverWith(Display().WindowGeometry(main));
  ASSERT_EQ(Display().InputFocus(), cover);
  ASSERT_TRUE(Display().StackedAbove(cover, main));

  EXPECT_EQ(Start({"/SN:"}, "left-alone").WaitForExit(kPatience), 0);
  EXPECT_EQ(Display().InputFocus(), cover);
  EXPECT_TRUE(Display().StackedAbove(cover, main));

  EXPECT_EQ(Start({}, "raising").WaitForExit(kPatience), 0);
  EXPECT_EQ(Display().InputFocus(), main);
  EXPECT_TRUE(Display().StackedAbove(main, cover));
}

TEST_F(HandOverTest, RunningCopyKilledDuringTheHandOverDoesNotKeepTheSecondWaiting) {
  auto [running, main] = StartRunningCopy();
  Display().CoverWith(Display().WindowGeometry(main));
  running.Signal(SIGSTOP);

  ChildProcess& second = Start({"Bon dia"}, "second");
  // The second start gives the copy the keyboard just before it sends the request; a moment
  // later it is waiting for an answer that will never come.
  ASSERT_TRUE(WaitUntil([&] { return Display().InputFocus() == main; }));
  // Its wait shows no sign outside the process that could be awaited: the check is that a
  // moment passes without it giving up.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(second.Running());
  running.Signal(SIGKILL);

  EXPECT_EQ(second.WaitForExit(kPatience), 0);
}

// With a window manager, minimising and restoring are real: the copy starts iconified.
class HandOverUnderWindowManagerTest : public RessonaTest {
 protected:
  void SetUp() override {
    RessonaTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!WindowManager::Installed())
      GTEST_SKIP() << "needs a window manager: install the Debian package openbox";
    windowManager_.emplace(Folder() / "wm");
    ASSERT_TRUE(WaitUntil([this] { return Display().WindowManagerRunning(); }))
        << "the window manager did not start";
  }

  void TearDown() override {
    RessonaTest::TearDown();
    windowManager_.reset();
  }

 private:
  std::optional<WindowManager> windowManager_;
};

TEST_F(HandOverUnderWindowManagerTest, SecondStartRestoresTheCopyUnlessToldToLeaveItAlone) {
  Start({}, "running");
  WindowId main = WaitForMainWindow();
  ASSERT_TRUE(WaitUntil([&] { return Display().Iconic(main); }))
      << "the copy did not minimise itself";

  EXPECT_EQ(Start({"/SN:"}, "left-alone").WaitForExit(kPatience), 0);
  ASSERT_TRUE(Display().SyncWithWindowManager(kPatience));
  EXPECT_TRUE(Display().Iconic(main));
  EXPECT_NE(Display().ActiveWindow(), main);

  EXPECT_EQ(Start({}, "restoring").WaitForExit(kPatience), 0);
  auto restored = [&] { return !Display().Iconic(main) && Display().ActiveWindow() == main; };
  EXPECT_TRUE(WaitUntil(restored))
      << "iconic: " << Display().Iconic(main) << ", active window: " << Display().ActiveWindow();
}

}  // namespace
}  // namespace ressona::e2e
