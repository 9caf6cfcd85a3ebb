// The hook library on the real X server: keys and clicks played through XTest reach a window
// of this process as WM_HOOK client messages, once each, and nothing reaches any other window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestDesktop.h"
#include "common/Messages.h"
#include "companions/hook/LlibreriaRessona.h"
#include "platform/profile/ProfileFolder.h"
#include "support/TemporaryFolder.h"
#include "support/WaitUntil.h"

#include <X11/keysym.h>

namespace llibreria_ressona {
namespace {

using Codes = std::vector<std::uint32_t>;

// Each check ends with F12, so that everything posted before it has arrived.
constexpr std::uint32_t kF12 = 123;
constexpr std::uint32_t kLeftUp = ressona::WM_LBUTTONUP;

std::ptrdiff_t ThreadCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                       std::filesystem::directory_iterator());
}

std::uint32_t OwnProcess() { return static_cast<std::uint32_t>(::getpid()); }

class DesktopHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    threadsBefore_ = ThreadCount();
  }

  void TearDown() override {
    UnHookMouse();
    UnHookKeyBoard();
    if (oldConfig_) {
      ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }

  void WriteSetting(const std::string& value) {
    ressona::ProfileFolder settings(ressona::SettingsFolder());
    ASSERT_TRUE(settings.WriteString("Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA", value));
  }

  void ForgetSetting() { std::filesystem::remove(ressona::SettingsFolder() / "Ressona.ini"); }

  // A window of this process, named in the settings and hooked for keys and clicks.
  xcb_window_t HookOwnWindow() {
    xcb_window_t window = desktop_.MakeWindow(OwnProcess());
    WriteSetting(std::to_string(window));
    EXPECT_EQ(SetHookKeyBoard(), 1);
    EXPECT_EQ(SetHookMouse(), 1);
    return window;
  }

  // The codes posted up to and including last, each checked to be a WM_HOOK to the window.
  Codes CodesUntil(xcb_window_t window, std::uint32_t last) {
    Codes codes;
    for (const Post& post : desktop_.PostsUntil(last)) {
      EXPECT_EQ(post.window, window);
      EXPECT_EQ(post.format, 32);
      EXPECT_EQ(post.message, ressona::WM_HOOK);
      EXPECT_EQ(post.lParam, 0u);
      codes.push_back(post.wParam);
    }
    return codes;
  }

  // A joined thread leaves /proc/self/task a moment after the join returns, when the machine
  // is busy: the count is awaited, briefly.
  void ExpectNoThreadLeft() {
    EXPECT_TRUE(ressona::test::WaitUntil([&] { return ThreadCount() == threadsBefore_; },
                                         std::chrono::milliseconds(500)))
        << ThreadCount() << " threads, " << threadsBefore_ << " before hooking";
  }

  TestDesktop desktop_;
  ressona::test::TemporaryFolder config_{"ressona-hook"};
  std::optional<std::string> oldConfig_;
  std::ptrdiff_t threadsBefore_ = 0;
};

enum class Stroke { Down, Up, Tap };

struct KeyCase {
  const char* name;
  std::vector<std::pair<std::uint32_t, Stroke>> keys;
  Codes codes;
};

TEST_F(DesktopHookTest, EachKeyArrivesOnceAsItsCode) {
  const KeyCase cases[] = {
      {"letter", {{XK_a, Stroke::Tap}}, {'A'}},
      {"letter with Shift",
       {{XK_Shift_L, Stroke::Down}, {XK_a, Stroke::Tap}, {XK_Shift_L, Stroke::Up}},
       {16, 'A'}},
      {"letter with CapsLock",
       {{XK_Caps_Lock, Stroke::Tap}, {XK_q, Stroke::Tap}, {XK_Caps_Lock, Stroke::Tap}},
       {20, 'Q', 20}},
      {"digit", {{XK_7, Stroke::Tap}}, {'7'}},
      {"F8", {{XK_F8, Stroke::Tap}}, {119}},
      {"space", {{XK_space, Stroke::Tap}}, {32}},
      {"full stop", {{XK_period, Stroke::Tap}}, {190}},
  };
  xcb_window_t window = HookOwnWindow();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [keysym, stroke] : c.keys) {
      if (stroke != Stroke::Up) desktop_.KeyDown(keysym);
      if (stroke != Stroke::Down) desktop_.KeyUp(keysym);
    }
    desktop_.Tap(XK_F12);
    Codes expected = c.codes;
    expected.push_back(kF12);
    EXPECT_EQ(CodesUntil(window, kF12), expected);
  }
}

TEST_F(DesktopHookTest, NumLockDecidesWhatTheKeypadGives) {
  xcb_window_t window = HookOwnWindow();
  // Whichever way NumLock stands now, one of the two presses finds it locked.
  desktop_.Tap(XK_Num_Lock);
  desktop_.Tap(XK_KP_End);
  desktop_.Tap(XK_Num_Lock);
  desktop_.Tap(XK_KP_End);
  desktop_.Tap(XK_F12);
  Codes codes = CodesUntil(window, kF12);
  ASSERT_EQ(codes.size(), 5u);
  EXPECT_EQ(codes[0], 144u);
  EXPECT_EQ(codes[2], 144u);
  EXPECT_TRUE((codes[1] == 97 && codes[3] == 35) || (codes[1] == 35 && codes[3] == 97))
      << codes[1] << " then " << codes[3];
}

TEST_F(DesktopHookTest, OnlyTheLeftButtonsReleaseArrives) {
  xcb_window_t window = HookOwnWindow();
  desktop_.ButtonDown(1);
  desktop_.Click(3);
  desktop_.Click(2);
  desktop_.Click(4);
  desktop_.Tap(XK_F12);
  EXPECT_EQ(CodesUntil(window, kF12), (Codes{kF12}));
  desktop_.ButtonUp(1);
  desktop_.Tap(XK_F12);
  EXPECT_EQ(CodesUntil(window, kF12), (Codes{kLeftUp, kF12}));
}

struct UnhookCase {
  const char* name;
  int (*unhook)();
  std::function<void(TestDesktop&)> play;
  std::uint32_t last;
  int (*unhookTheOther)();
};

TEST_F(DesktopHookTest, EachUnhookStopsOnlyItsOwnReports) {
  const UnhookCase cases[] = {
      {"mouse unhooked", UnHookMouse,
       [](TestDesktop& desktop) {
         desktop.Click(1);
         desktop.Tap(XK_a);
       },
       'A', UnHookKeyBoard},
      {"keyboard unhooked", UnHookKeyBoard,
       [](TestDesktop& desktop) {
         desktop.Tap(XK_a);
         desktop.Click(1);
       },
       kLeftUp, UnHookMouse},
  };
  for (const UnhookCase& c : cases) {
    SCOPED_TRACE(c.name);
    xcb_window_t window = HookOwnWindow();
    EXPECT_EQ(c.unhook(), 1);
    c.play(desktop_);
    EXPECT_EQ(CodesUntil(window, c.last), (Codes{c.last}));
    EXPECT_EQ(c.unhookTheOther(), 1);
    ExpectNoThreadLeft();
  }
}

TEST_F(DesktopHookTest, HookingTwiceReportsEachKeyOnce) {
  xcb_window_t window = HookOwnWindow();
  EXPECT_EQ(SetHookKeyBoard(), 1);
  EXPECT_EQ(SetHookMouse(), 1);
  EXPECT_EQ(ThreadCount(), threadsBefore_ + 1);
  desktop_.Tap(XK_a);
  desktop_.Click(1);
  desktop_.Tap(XK_F12);
  EXPECT_EQ(CodesUntil(window, kF12), (Codes{'A', kLeftUp, kF12}));
  EXPECT_EQ(UnHookMouse(), 1);
  EXPECT_EQ(UnHookKeyBoard(), 1);
  ExpectNoThreadLeft();
}

TEST_F(DesktopHookTest, UnhookingWhatIsNotHookedDoesNothing) {
  EXPECT_EQ(UnHookMouse(), 0);
  EXPECT_EQ(UnHookKeyBoard(), 0);
  xcb_window_t window = desktop_.MakeWindow(OwnProcess());
  WriteSetting(std::to_string(window));
  ASSERT_EQ(SetHookKeyBoard(), 1);
  EXPECT_EQ(UnHookMouse(), 0);
  desktop_.Tap(XK_a);
  desktop_.Tap(XK_F12);
  EXPECT_EQ(CodesUntil(window, kF12), (Codes{'A', kF12}));
}

TEST_F(DesktopHookTest, AfterTheLastUnhookNoThreadIsLeftAndNothingMoreArrives) {
  xcb_window_t window = HookOwnWindow();
  desktop_.Tap(XK_a);
  desktop_.Tap(XK_F12);
  EXPECT_EQ(CodesUntil(window, kF12), (Codes{'A', kF12}));
  EXPECT_EQ(UnHookMouse(), 1);
  EXPECT_EQ(UnHookKeyBoard(), 1);
  ExpectNoThreadLeft();
  desktop_.Tap(XK_a);
  desktop_.Click(1);
  desktop_.Tap(XK_F12);
  EXPECT_TRUE(desktop_.PostsSoFar().empty());
}

TEST_F(DesktopHookTest, WindowsNotOfThisProcessGetNothing) {
  // Each writes the setting, making whatever window it names.
  const std::pair<const char*, std::function<void()>> settings[] = {
      {"another process's window",
       [this] { WriteSetting(std::to_string(desktop_.MakeWindow(::getppid()))); }},
      {"a window without the property",
       [this] { WriteSetting(std::to_string(desktop_.MakeWindow(std::nullopt))); }},
      {"a window gone",
       [this] {
         xcb_window_t window = desktop_.MakeWindow(OwnProcess());
         desktop_.DestroyWindow(window);
         WriteSetting(std::to_string(window));
       }},
      {"no window named", [this] { ForgetSetting(); }},
      {"not a number", [this] { WriteSetting("finestra"); }},
  };
  for (const auto& [name, writeSetting] : settings) {
    SCOPED_TRACE(name);
    writeSetting();
    EXPECT_EQ(SetHookKeyBoard(), 0);
    EXPECT_EQ(SetHookMouse(), 0);
    ExpectNoThreadLeft();
    desktop_.Tap(XK_a);
    desktop_.Click(1);
    // Only the own window, hooked now, hears the end mark; nothing came before it.
    xcb_window_t own = HookOwnWindow();
    desktop_.Tap(XK_F12);
    EXPECT_EQ(CodesUntil(own, kF12), (Codes{kF12}));
    EXPECT_EQ(UnHookMouse(), 1);
    EXPECT_EQ(UnHookKeyBoard(), 1);
  }
}

TEST_F(DesktopHookTest, AWindowGoneWhileHookedHarmsNothing) {
  xcb_window_t window = HookOwnWindow();
  desktop_.DestroyWindow(window);
  desktop_.Tap(XK_a);
  desktop_.Click(1);
  desktop_.Sync();
  // The same id made again: the watch, still running on the same connection, reaches it.
  desktop_.MakeWindow(OwnProcess(), window);
  desktop_.Tap(XK_F12);
  Codes codes = CodesUntil(window, kF12);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), kF12);
  // What was posted while the window was gone may arrive or not, but nothing else.
  codes.pop_back();
  for (std::uint32_t code : codes) EXPECT_TRUE(code == 'A' || code == kLeftUp) << code;
  EXPECT_EQ(UnHookMouse(), 1);
  EXPECT_EQ(UnHookKeyBoard(), 1);
  ExpectNoThreadLeft();
}

// Switches the display's keyboard layout, with these options only, and back to US when it goes.
// setxkbmap keeps the options set before unless an empty one comes first.
class Layout {
 public:
  explicit Layout(const std::string& name, const std::string& options = "") {
    Set(name, options);
  }
  ~Layout() { Set("us", ""); }
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  static void Set(const std::string& name, const std::string& options) {
    std::string command = std::string("setxkbmap -display ") + std::getenv("DISPLAY") +
                          " -layout " + name + " -option ''";
    if (!options.empty()) command += " -option " + options;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
};

// A key by its place: the keysym it bears on a US keyboard. Tapped alone or with Shift held.
struct Place {
  std::uint32_t usKeysym;
  bool shift = false;
};

struct LayoutCase {
  const char* layout;
  std::vector<Place> places;
  Codes codes;  // Shift's own 16 among them
};

TEST_F(DesktopHookTest, EachLayoutGivesItsKeysTheCodesWindowsGivesThem) {
  const LayoutCase cases[] = {
      {"us",
       {{XK_a}, {XK_m}, {XK_comma}, {XK_period}, {XK_semicolon}, {XK_grave}, {XK_1}},
       {'A', 'M', 188, 190, 186, 192, '1'}},
      // The ñ key has the code of the US grave key; the digits are shifted punctuation.
      {"es",
       {{XK_semicolon}, {XK_comma}, {XK_period}, {XK_period, true}, {XK_1, true}},
       {192, 188, 190, 16, 190, 16, '1'}},
      // AZERTY: letters where the layout puts them; the comma unshifted where US has M, the
      // full stop shifted on the semicolon's key; the digits shifted.
      {"fr",
       {{XK_q}, {XK_a}, {XK_semicolon}, {XK_m}, {XK_comma}, {XK_comma, true}, {XK_1},
        {XK_1, true}},
       {'A', 'Q', 'M', 188, 190, 16, 190, '1', 16, '1'}},
      {"be",
       {{XK_q}, {XK_a}, {XK_semicolon}, {XK_m}, {XK_comma}, {XK_comma, true}, {XK_1},
        {XK_1, true}},
       {'A', 'Q', 'M', 188, 190, 16, 190, '1', 16, '1'}},
      {"de",
       {{XK_y}, {XK_z}, {XK_comma}, {XK_period}, {XK_period, true}, {XK_1}},
       {'Z', 'Y', 188, 190, 16, 190, '1'}},
      // Cyrillic: the letter keys are the US letters there, the first and last of each row
      // included; the letters on US punctuation keys have no code; the full stop, and the
      // comma with Shift, are on the US slash key.
      {"ru",
       {{XK_q}, {XK_p}, {XK_bracketleft}, {XK_a}, {XK_l}, {XK_semicolon}, {XK_z}, {XK_m},
        {XK_comma}, {XK_period}, {XK_grave}, {XK_slash}, {XK_slash, true}, {XK_1}, {XK_space}},
       {'Q', 'P', 'A', 'L', 'Z', 'M', 190, 16, 190, '1', 32}},
      // Greek: the US Q key types a semicolon and is still Q.
      {"gr",
       {{XK_q}, {XK_a}, {XK_m}, {XK_comma}, {XK_period}, {XK_1}},
       {'Q', 'A', 'M', 188, 190, '1'}},
  };
  xcb_window_t window = HookOwnWindow();
  Layout::Set("us", "");
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.layout);
    std::vector<xcb_keycode_t> keycodes;
    for (const Place& place : c.places) keycodes.push_back(desktop_.KeycodeOf(place.usKeysym));
    Layout layout(c.layout);
    for (std::size_t i = 0; i < keycodes.size(); ++i) {
      if (c.places[i].shift) desktop_.KeyDown(XK_Shift_L);
      desktop_.TapKeycode(keycodes[i]);
      if (c.places[i].shift) desktop_.KeyUp(XK_Shift_L);
    }
    desktop_.Tap(XK_F12);
    Codes expected = c.codes;
    expected.push_back(kF12);
    EXPECT_EQ(CodesUntil(window, kF12), expected);
  }
}

TEST_F(DesktopHookTest, ASwitchOfLayoutGroupIsFollowed) {
  xcb_window_t window = HookOwnWindow();
  Layout::Set("us", "");
  const xcb_keycode_t capsLock = desktop_.KeycodeOf(XK_Caps_Lock);
  const xcb_keycode_t slash = desktop_.KeycodeOf(XK_slash);
  const xcb_keycode_t period = desktop_.KeycodeOf(XK_period);
  const xcb_keycode_t a = desktop_.KeycodeOf(XK_a);
  // CapsLock switches between the groups, US first.
  Layout usAndRussian("us,ru", "grp:caps_toggle");
  for (xcb_keycode_t keycode : {slash, capsLock, slash, a, period, capsLock, period}) {
    desktop_.TapKeycode(keycode);
  }
  desktop_.Tap(XK_F12);
  EXPECT_EQ(CodesUntil(window, kF12), (Codes{191, 190, 'A', 190, kF12}));
}

TEST_F(DesktopHookTest, ALayoutChangedWhileHookedIsFollowed) {
  xcb_window_t window = HookOwnWindow();
  {
    Layout spanish("es");
    desktop_.Tap(XK_ntilde);
    desktop_.KeyDown(XK_Shift_L);
    for (std::uint32_t digit : {XK_1, XK_2, XK_3, XK_4, XK_5, XK_6, XK_7, XK_8, XK_9, XK_0}) {
      desktop_.Tap(digit);
    }
    desktop_.KeyUp(XK_Shift_L);
    desktop_.Tap(XK_F12);
    EXPECT_EQ(CodesUntil(window, kF12),
              (Codes{192, 16, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', kF12}));
  }
  // Back on US the key that bore ñ bears the semicolon.
  desktop_.Tap(XK_semicolon);
  desktop_.Tap(XK_F12);
  EXPECT_EQ(CodesUntil(window, kF12), (Codes{186, kF12}));
}

}  // namespace
}  // namespace llibreria_ressona
