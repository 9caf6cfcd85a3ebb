// Keys taken from the focused application. The application is a plain window of the test's
// own, on a connection of its own, that has the keyboard focus; keys are injected with XTest
// and the window tells which ones reached it. Whether a key reached it is read up to a marker
// key pressed after it: events keep their order, so a key that came through comes first.
#include "support/TestApplication.h"
#include <QCoreApplication>

#include <gtest/gtest.h>
// X11 headers come after Qt's and GoogleTest's: Xlib's None is a macro.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/VirtualKeys.h"
#include "x11/X11KeyGrab.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

constexpr std::uint8_t VK_F6 = 0x75;
// Taken in no test.
constexpr KeySym kMarker = XK_F12;

int FailOnXError(Display*, XErrorEvent* error) {
  ADD_FAILURE() << "X error " << static_cast<int>(error->error_code) << " on request "
                << static_cast<int>(error->request_code);
  return 0;
}

Display* OpenDisplay() {
  XSetErrorHandler(&FailOnXError);
  Display* display = XOpenDisplay(nullptr);
  if (!display) throw std::runtime_error("cannot open the X display");
  return display;
}

// The user's keyboard: XTest on an Xlib connection of its own. Each call returns once the
// server has handled the key.
class Keyboard {
 public:
  Keyboard() : display_(OpenDisplay()) {}
  ~Keyboard() { XCloseDisplay(display_); }
  xcb_keycode_t Key(KeySym keysym) { return XKeysymToKeycode(display_, keysym); }
  void Down(xcb_keycode_t key) { Fake(key, True); }
  void Up(xcb_keycode_t key) { Fake(key, False); }
  void Tap(xcb_keycode_t key) {
    Down(key);
    Up(key);
  }

 private:
  void Fake(xcb_keycode_t key, Bool press) {
    XTestFakeKeyEvent(display_, key, press, CurrentTime);
    XSync(display_, False);
  }
  Display* display_;
};

// What the hook library listens to: XInput 2 raw key presses on the root window, on a
// connection of its own.
class RawKeyListener {
 public:
  RawKeyListener() : display_(OpenDisplay()) {
    int event = 0, error = 0, major = 2, minor = 2;
    if (!XQueryExtension(display_, "XInputExtension", &opcode_, &event, &error) ||
        XIQueryVersion(display_, &major, &minor) != Success) {
      throw std::runtime_error("no XInput 2");
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XIEventMask mask{XIAllDevices, sizeof bits, bits};
    XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
    XSync(display_, False);
  }
  ~RawKeyListener() { XCloseDisplay(display_); }

  // The keys pressed up to the marker, which has been pressed.
  std::vector<xcb_keycode_t> PressesUntil(xcb_keycode_t marker) {
    std::vector<xcb_keycode_t> presses;
    bool markerSeen = test::WaitUntilProcessing([&] {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.xcookie.type != GenericEvent || event.xcookie.extension != opcode_ ||
            !XGetEventData(display_, &event.xcookie)) {
          continue;
        }
        if (event.xcookie.evtype == XI_RawKeyPress) {
          presses.push_back(static_cast<XIRawEvent*>(event.xcookie.data)->detail);
        }
        XFreeEventData(display_, &event.xcookie);
      }
      return std::count(presses.begin(), presses.end(), marker) > 0;
    });
    EXPECT_TRUE(markerSeen) << "the marker key never came";
    return presses;
  }

 private:
  Display* display_;
  int opcode_ = 0;
};

struct Press {
  xcb_keycode_t key;
  std::uint16_t state;
};

class X11KeyGrabTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  X11KeyGrabTest() {
    window_ = xcb_generate_id(x_.get());
    std::uint32_t events[] = {XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(x_.get(), XCB_COPY_FROM_PARENT, window_, x_.Root(), 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      events);
    xcb_map_window(x_.get(), window_);
    xcb_flush(x_.get());
    const bool mapped = test::WaitUntil(
        [&] {
          while (auto event = Own(xcb_poll_for_event(x_.get())))
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) return true;
          return false;
        },
        std::chrono::seconds(5));
    EXPECT_TRUE(mapped) << "the test's window was never mapped";
    xcb_set_input_focus(x_.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
    Await(x_.get(), xcb_get_input_focus_reply, xcb_get_input_focus(x_.get()));
  }

  // The key's press as the window got it; nullopt when the key did not reach it.
  std::optional<Press> Reached(xcb_keycode_t key) {
    keyboard_.Tap(key);
    std::vector<Press> presses = PressesUntilMarker();
    auto press = std::find_if(presses.begin(), presses.end(),
                              [key](const Press& p) { return p.key == key; });
    return press == presses.end() ? std::nullopt : std::optional(*press);
  }
  bool Reaches(KeySym keysym) { return Reached(keyboard_.Key(keysym)).has_value(); }

  // The presses that reached the window up to the marker, which is pressed here.
  std::vector<Press> PressesUntilMarker() {
    xcb_keycode_t marker = keyboard_.Key(kMarker);
    keyboard_.Tap(marker);
    std::vector<Press> presses;
    bool markerSeen = test::WaitUntilProcessing([&] {
      while (auto event = Own(xcb_poll_for_event(x_.get()))) {
        if ((event->response_type & 0x7F) != XCB_KEY_PRESS) continue;
        auto* press = reinterpret_cast<xcb_key_press_event_t*>(event.get());
        if (press->detail == marker) return true;
        presses.push_back({press->detail, press->state});
      }
      return false;
    });
    EXPECT_TRUE(markerSeen) << "the marker key never reached the window";
    return presses;
  }

  // True when no client holds the whole keyboard: this connection can grab it, and lets go
  // at once.
  bool KeyboardFree() {
    auto grab = Await(x_.get(), xcb_grab_keyboard_reply,
                      xcb_grab_keyboard(x_.get(), 0, x_.Root(), XCB_CURRENT_TIME,
                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool free = grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
    if (free) xcb_ungrab_keyboard(x_.get(), XCB_CURRENT_TIME);
    Await(x_.get(), xcb_get_input_focus_reply, xcb_get_input_focus(x_.get()));
    return free;
  }

  // A key the keyboard map gives no keysym at all.
  xcb_keycode_t SpareKey() {
    const xcb_setup_t* setup = xcb_get_setup(x_.get());
    auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    auto map = Await(x_.get(), xcb_get_keyboard_mapping_reply,
                     xcb_get_keyboard_mapping(x_.get(), setup->min_keycode, count));
    if (!map) return 0;
    xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int key = setup->max_keycode; key >= setup->min_keycode; --key) {
      xcb_keysym_t* levels = keysyms + (key - setup->min_keycode) * map->keysyms_per_keycode;
      if (std::all_of(levels, levels + map->keysyms_per_keycode,
                      [](xcb_keysym_t keysym) { return keysym == XCB_NO_SYMBOL; })) {
        return static_cast<xcb_keycode_t>(key);
      }
    }
    return 0;
  }

  void SetKeysym(xcb_keycode_t key, xcb_keysym_t keysym) {
    EXPECT_TRUE(x_.Succeeded(xcb_change_keyboard_mapping_checked(x_.get(), 1, key, 1, &keysym)));
  }

  XcbConnection x_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
  Keyboard keyboard_;
};

TEST_F(X11KeyGrabTest, TakenKeysStayAwayFromTheFocusedWindowAndOthersReachIt) {
  struct Case {
    std::vector<std::vector<std::uint8_t>> takes;  // one Take after another
    KeySym key;
    bool reaches;
  };
  const Case cases[] = {
      {{{VK_F8}}, XK_F8, false},
      {{{VK_F8}}, XK_F6, true},
      {{{VK_F8}}, XK_a, true},
      {{{VK_F8, VK_F10}}, XK_F10, false},
      {{{VK_F8}, {VK_F10}}, XK_F8, true},
      {{{VK_F8}, {VK_F10}}, XK_F10, false},
      {{{VK_F8}, {VK_F8, VK_F9}}, XK_F8, false},
      {{{VK_F8}, {}}, XK_F8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "key " << XKeysymToString(c.key) << " after " << c.takes.size()
                 << " takes, the last of " << c.takes.back().size() << " keys");
    X11KeyGrab grab;
    for (const auto& keys : c.takes) grab.Take(keys);
    EXPECT_EQ(Reaches(c.key), c.reaches);
  }
}

TEST_F(X11KeyGrabTest, GivesEveryKeyBackWhenDestroyed) {
  {
    X11KeyGrab grab;
    grab.Take({VK_F8, VK_F10});
    ASSERT_FALSE(Reaches(XK_F8));
  }
  EXPECT_TRUE(Reaches(XK_F8));
  EXPECT_TRUE(Reaches(XK_F10));
}

// A window manager often holds some combination of a key already; the server then refuses
// a grab under any modifiers, and the key must still be taken in every lock state.
TEST_F(X11KeyGrabTest, TakenKeyStaysTakenWithTheLocksOn) {
  struct Case {
    KeySym lock;  // NoSymbol: no lock
    bool windowManagerHoldsSuperF8;
  };
  const Case cases[] = {
      {NoSymbol, false}, {XK_Num_Lock, false}, {XK_Caps_Lock, false},
      {NoSymbol, true},  {XK_Num_Lock, true},  {XK_Caps_Lock, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.lock ? XKeysymToString(c.lock) : "no lock")
                 << (c.windowManagerHoldsSuperF8 ? ", Super+F8 held by another client" : ""));
    std::optional<XcbConnection> windowManager;
    if (c.windowManagerHoldsSuperF8) {
      windowManager.emplace();
      ASSERT_TRUE(windowManager->Succeeded(
          xcb_grab_key_checked(windowManager->get(), 0, windowManager->Root(), XCB_MOD_MASK_4,
                               keyboard_.Key(XK_F8), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
    }
    std::optional<X11KeyGrab> grab(std::in_place);
    grab->Take({VK_F8});
    if (c.lock) keyboard_.Tap(keyboard_.Key(c.lock));

    std::optional<Press> untaken = Reached(keyboard_.Key(XK_F6));
    EXPECT_TRUE(untaken.has_value());
    if (untaken) {
      EXPECT_EQ(untaken->state != 0, c.lock != NoSymbol) << "the window sees the lock state";
    }
    EXPECT_FALSE(Reaches(XK_F8));
    grab.reset();
    EXPECT_TRUE(Reaches(XK_F8)) << "given back";

    if (c.lock) keyboard_.Tap(keyboard_.Key(c.lock));
  }
}

// The user still holds the hot key while the program answers it with keys of its own; those
// must reach the application, not the grab the held key started.
TEST_F(X11KeyGrabTest, KeysInjectedWhileTheTakenKeyIsHeldReachTheFocusedWindow) {
  X11KeyGrab grab;
  grab.Take({VK_F8});
  xcb_keycode_t f8 = keyboard_.Key(XK_F8), control = keyboard_.Key(XK_Control_L),
                insert = keyboard_.Key(XK_Insert);

  keyboard_.Down(f8);
  // What the program's loop does before the hook library's message for F8 comes.
  EXPECT_TRUE(test::WaitUntilProcessing([&] { return KeyboardFree(); }));
  keyboard_.Down(control);
  keyboard_.Tap(insert);
  keyboard_.Up(control);
  std::vector<Press> presses = PressesUntilMarker();
  keyboard_.Up(f8);

  EXPECT_TRUE(std::any_of(presses.begin(), presses.end(), [&](const Press& p) {
    return p.key == insert && (p.state & XCB_MOD_MASK_CONTROL);
  })) << "Ctrl+Insert reached the window";
  EXPECT_FALSE(
      std::any_of(presses.begin(), presses.end(), [&](const Press& p) { return p.key == f8; }));
}

TEST_F(X11KeyGrabTest, TheHookLibrarysRawEventsStillReportATakenKey) {
  RawKeyListener hook;
  X11KeyGrab grab;
  grab.Take({VK_F8});
  xcb_keycode_t f8 = keyboard_.Key(XK_F8);

  EXPECT_FALSE(Reached(f8).has_value());
  std::vector<xcb_keycode_t> raw = hook.PressesUntil(keyboard_.Key(kMarker));
  EXPECT_NE(std::find(raw.begin(), raw.end(), f8), raw.end());
}

// A new layout can put a taken key on another key of the keyboard; the new one is taken,
// and a key that no longer gives it is given back.
TEST_F(X11KeyGrabTest, FollowsTheTakenKeyToWhereANewKeyMapPutsIt) {
  X11KeyGrab grab;
  grab.Take({VK_F8});
  xcb_keycode_t spare = SpareKey();
  ASSERT_NE(spare, 0) << "every key has a keysym";
  ASSERT_TRUE(Reached(spare).has_value());

  // The new key map reaches the program through its loop, some time after the change.
  SetKeysym(spare, XK_F8);
  EXPECT_TRUE(test::WaitUntilProcessing([&] { return !Reached(spare).has_value(); }));
  SetKeysym(spare, XCB_NO_SYMBOL);
  EXPECT_TRUE(test::WaitUntilProcessing([&] { return Reached(spare).has_value(); }));
  EXPECT_FALSE(Reaches(XK_F8)) << "the first F8 key is still taken";
}

}  // namespace
}  // namespace ressona::linux_ground
