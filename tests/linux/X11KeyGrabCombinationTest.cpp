// Key combinations taken from the focused application: a key with modifiers is taken only
// while exactly those are held, in every lock state, and the key alone or under other
// modifiers still reaches the application. The application is a plain window of the test's
// own that has the keyboard focus; keys are injected with XTest, and whether a key reached the
// window is read up to a marker key pressed after it.
#include "support/TestApplication.h"
#include <QCoreApplication>

#include <gtest/gtest.h>
// X11 headers come after Qt's and GoogleTest's: Xlib's None is a macro.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/VirtualKeys.h"
#include "x11/X11KeyGrab.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

constexpr KeySym kMarker = XK_F12;

class X11KeyGrabCombinationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  X11KeyGrabCombinationTest() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("cannot open the X display");
    window_ = xcb_generate_id(x_.get());
    std::uint32_t events[] = {XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(x_.get(), XCB_COPY_FROM_PARENT, window_, x_.Root(), 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      events);
    xcb_map_window(x_.get(), window_);
    xcb_flush(x_.get());
    EXPECT_TRUE(test::WaitUntil(
        [&] {
          while (auto event = Own(xcb_poll_for_event(x_.get())))
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) return true;
          return false;
        },
        std::chrono::seconds(5)))
        << "the test's window was never mapped";
    xcb_set_input_focus(x_.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
    Await(x_.get(), xcb_get_input_focus_reply, xcb_get_input_focus(x_.get()));
  }
  ~X11KeyGrabCombinationTest() override { XCloseDisplay(display_); }

  // Presses `key` with `held` down, as the user does; true when the press reached the window.
  bool Reaches(KeySym key, const std::vector<KeySym>& held = {}) {
    return KeycodeReaches(Keycode(key), held);
  }
  bool KeycodeReaches(xcb_keycode_t wanted, const std::vector<KeySym>& held) {
    for (KeySym modifier : held) Fake(modifier, True);
    XTestFakeKeyEvent(display_, wanted, True, CurrentTime);
    XTestFakeKeyEvent(display_, wanted, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it) Fake(*it, False);
    Fake(kMarker, True);
    Fake(kMarker, False);
    const xcb_keycode_t marker = Keycode(kMarker);
    bool reached = false;
    EXPECT_TRUE(test::WaitUntilProcessing([&] {
      while (auto event = Own(xcb_poll_for_event(x_.get()))) {
        if ((event->response_type & 0x7F) != XCB_KEY_PRESS) continue;
        auto* press = reinterpret_cast<xcb_key_press_event_t*>(event.get());
        if (press->detail == marker) return true;
        if (press->detail == wanted) reached = true;
      }
      return false;
    })) << "the marker key never reached the window";
    return reached;
  }

  xcb_keycode_t Keycode(KeySym keysym) { return XKeysymToKeycode(display_, keysym); }

  static void SetLayout(const std::string& layout) {
    const std::string command =
        std::string("setxkbmap -display ") + std::getenv("DISPLAY") + " -layout " + layout;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

 private:
  void Fake(KeySym keysym, Bool press) {
    XTestFakeKeyEvent(display_, Keycode(keysym), press, CurrentTime);
    XSync(display_, False);
  }

  Display* display_;
  XcbConnection x_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
};

TEST_F(X11KeyGrabCombinationTest, ACombinationIsTakenOnlyUnderItsOwnModifiers) {
  struct Case {
    std::vector<KeySym> held;
    KeySym key;
    bool reaches;
  };
  const Case cases[] = {
      {{XK_Control_L, XK_Alt_L}, XK_r, false},
      {{XK_Control_R, XK_Alt_L}, XK_r, false},
      {{}, XK_r, true},
      {{XK_Control_L}, XK_r, true},
      {{XK_Alt_L}, XK_r, true},
      {{XK_Control_L, XK_Alt_L, XK_Shift_L}, XK_r, true},
      {{XK_Shift_L}, XK_F8, false},
      {{}, XK_F8, true},
      {{XK_Control_L, XK_Shift_L}, XK_F8, true},
  };
  X11KeyGrab grab;
  grab.TakeCombinations({{'R', MOD_CONTROL | MOD_ALT}, {VK_F8, MOD_SHIFT}});
  for (const Case& c : cases) {
    std::string held;
    for (KeySym modifier : c.held) held += std::string(XKeysymToString(modifier)) + "+";
    SCOPED_TRACE(held + XKeysymToString(c.key));
    EXPECT_EQ(Reaches(c.key, c.held), c.reaches);
  }
}

TEST_F(X11KeyGrabCombinationTest, TheLocksHeldDoNotMatter) {
  X11KeyGrab grab;
  grab.TakeCombinations({{'R', MOD_CONTROL | MOD_ALT}});
  for (KeySym lock : {XK_Num_Lock, XK_Caps_Lock}) {
    SCOPED_TRACE(XKeysymToString(lock));
    Reaches(lock);  // locks it
    EXPECT_FALSE(Reaches(XK_r, {XK_Control_L, XK_Alt_L}));
    EXPECT_TRUE(Reaches(XK_r));
    Reaches(lock);  // unlocks it
  }
}

// A key taken alone holds its combinations already; giving it back keeps a combination
// still asked for, and giving every key back leaves the combination free.
TEST_F(X11KeyGrabCombinationTest, TheKeyAloneAndItsCombinationComeAndGoApart) {
  X11KeyGrab grab;
  grab.TakeCombinations({{VK_F8, 0}, {VK_F8, MOD_SHIFT}});
  EXPECT_FALSE(Reaches(XK_F8));
  EXPECT_FALSE(Reaches(XK_F8, {XK_Shift_L}));

  grab.TakeCombinations({{VK_F8, MOD_SHIFT}});
  EXPECT_TRUE(Reaches(XK_F8));
  EXPECT_FALSE(Reaches(XK_F8, {XK_Shift_L}));

  grab.Take({});
  EXPECT_TRUE(Reaches(XK_F8, {XK_Shift_L}));
}

// A combination is taken on the key the hook library reports for it in the layout set now:
// on Russian a letter is the key at its US place, on French the full stop is the semicolon's
// key, shifted.
TEST_F(X11KeyGrabCombinationTest, ACombinationIsTakenWhereTheLayoutPutsItsKey) {
  struct Case {
    const char* layout;
    std::uint8_t key;
    KeySym usPlace;  // what the key taken bears on a US keyboard
    KeySym usBeside;  // a key that must still reach the window
  };
  const Case cases[] = {
      {"ru", 'P', XK_p, XK_bracketleft},
      {"fr", VK_OEM_PERIOD, XK_comma, XK_period},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const xcb_keycode_t taken = Keycode(c.usPlace), beside = Keycode(c.usBeside);
    SetLayout(c.layout);
    {
      X11KeyGrab grab;
      grab.TakeCombinations({{c.key, MOD_CONTROL}});
      EXPECT_FALSE(KeycodeReaches(taken, {XK_Control_L}));
      EXPECT_TRUE(KeycodeReaches(beside, {XK_Control_L}));
    }
    SetLayout("us");
  }
}

}  // namespace
}  // namespace ressona::linux_ground
