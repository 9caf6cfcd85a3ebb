// Whether what the user types is private: another X client's active grab of the keyboard or
// the pointer makes it so, and so does the screen saver; the program's own grabs on Qt's
// connection (a hot key held, a popup menu open) do not.
#include "support/TestApplication.h"
#include <QMenu>

#include <gtest/gtest.h>
// X11 headers come after Qt's and GoogleTest's: Xlib's None is a macro.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>

#include <chrono>
#include <stdexcept>

#include "common/VirtualKeys.h"
#include "x11/X11KeyGrab.h"
#include "x11/X11KeyboardPrivacy.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

// Whether a client other than `self` holds the keyboard: self cannot grab it. What self
// grabs it lets go at once.
bool KeyboardHeldAgainst(XcbConnection& self) {
  auto grab = Await(self.get(), xcb_grab_keyboard_reply,
                    xcb_grab_keyboard(self.get(), 0, self.Root(), XCB_CURRENT_TIME,
                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  const bool held = !grab || grab->status != XCB_GRAB_STATUS_SUCCESS;
  if (!held) xcb_ungrab_keyboard(self.get(), XCB_CURRENT_TIME);
  Await(self.get(), xcb_get_input_focus_reply, xcb_get_input_focus(self.get()));
  return held;
}

xcb_connection_t* QtConnection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

class KeyboardPrivacyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  ~KeyboardPrivacyTest() override {
    xcb_force_screen_saver(other_.get(), XCB_SCREEN_SAVER_RESET);
    Await(other_.get(), xcb_get_input_focus_reply, xcb_get_input_focus(other_.get()));
  }

  XcbConnection other_;
  X11KeyboardPrivacy privacy_;
};

TEST_F(KeyboardPrivacyTest, AnotherClientsGrabOfTheKeyboardOrThePointer) {
  ASSERT_FALSE(privacy_.Private()) << "nobody holds anything yet";
  for (const bool keyboard : {true, false}) {
    SCOPED_TRACE(keyboard ? "keyboard" : "pointer");
    auto status = keyboard
        ? Await(other_.get(), xcb_grab_keyboard_reply,
                xcb_grab_keyboard(other_.get(), 0, other_.Root(), XCB_CURRENT_TIME,
                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC))->status
        : Await(other_.get(), xcb_grab_pointer_reply,
                xcb_grab_pointer(other_.get(), 0, other_.Root(), 0, XCB_GRAB_MODE_ASYNC,
                                 XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE, XCB_CURSOR_NONE,
                                 XCB_CURRENT_TIME))->status;
    ASSERT_EQ(status, XCB_GRAB_STATUS_SUCCESS);
    EXPECT_TRUE(privacy_.Private());
    EXPECT_TRUE(privacy_.Private()) << "the probe took nothing from the other client";

    if (keyboard)
      xcb_ungrab_keyboard(other_.get(), XCB_CURRENT_TIME);
    else
      xcb_ungrab_pointer(other_.get(), XCB_CURRENT_TIME);
    Await(other_.get(), xcb_get_input_focus_reply, xcb_get_input_focus(other_.get()));
    EXPECT_FALSE(privacy_.Private());
  }
}

// The user holds a hot key: its passive grab on Qt's connection has become a grab of the
// whole keyboard, until Qt's loop hands the keyboard back.
TEST_F(KeyboardPrivacyTest, AHotKeyHeldDoesNotCount) {
  X11KeyGrab hotKeys;
  hotKeys.Take({VK_F8});
  Display* keyboard = XOpenDisplay(nullptr);
  ASSERT_NE(keyboard, nullptr);
  const KeyCode f8 = XKeysymToKeycode(keyboard, XK_F8);
  XTestFakeKeyEvent(keyboard, f8, True, CurrentTime);
  XSync(keyboard, False);
  // No Qt events are run here, so the grab the key started stays.
  EXPECT_TRUE(KeyboardHeldAgainst(other_));
  EXPECT_FALSE(privacy_.Private());
  XTestFakeKeyEvent(keyboard, f8, False, CurrentTime);
  XSync(keyboard, False);
  XCloseDisplay(keyboard);
}

TEST_F(KeyboardPrivacyTest, AGrabOfQtsConnectionDoesNotCount) {
  xcb_connection_t* qt = QtConnection();
  auto grab = Await(qt, xcb_grab_keyboard_reply,
                    xcb_grab_keyboard(qt, 0, other_.Root(), XCB_CURRENT_TIME,
                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  ASSERT_TRUE(grab && grab->status == XCB_GRAB_STATUS_SUCCESS);
  EXPECT_FALSE(privacy_.Private());
  xcb_ungrab_keyboard(qt, XCB_CURRENT_TIME);
  Await(qt, xcb_get_input_focus_reply, xcb_get_input_focus(qt));
}

TEST_F(KeyboardPrivacyTest, AnOpenPopupMenuOfOursKeepsItsGrab) {
  QMenu menu;
  menu.addAction("Obre");
  menu.popup(QPoint(20, 20));
  ASSERT_TRUE(test::WaitUntilProcessing([&] { return KeyboardHeldAgainst(other_); }))
      << "the menu never took the keyboard";
  EXPECT_FALSE(privacy_.Private());
  EXPECT_TRUE(KeyboardHeldAgainst(other_)) << "the menu still holds the keyboard";
  EXPECT_TRUE(menu.isVisible());
  menu.close();
  EXPECT_TRUE(test::WaitUntilProcessing([&] { return !KeyboardHeldAgainst(other_); }));
}

TEST_F(KeyboardPrivacyTest, TheScreenSaverOn) {
  xcb_force_screen_saver(other_.get(), XCB_SCREEN_SAVER_ACTIVE);
  xcb_flush(other_.get());
  EXPECT_TRUE(test::WaitUntil([&] { return privacy_.Private(); }, std::chrono::seconds(5)));
  xcb_force_screen_saver(other_.get(), XCB_SCREEN_SAVER_RESET);
  xcb_flush(other_.get());
  EXPECT_TRUE(test::WaitUntil([&] { return !privacy_.Private(); }, std::chrono::seconds(5)));
}

// Made while the screen saver is on, the watch knows it at once.
TEST_F(KeyboardPrivacyTest, TheScreenSaverAlreadyOn) {
  xcb_force_screen_saver(other_.get(), XCB_SCREEN_SAVER_ACTIVE);
  Await(other_.get(), xcb_get_input_focus_reply, xcb_get_input_focus(other_.get()));
  X11KeyboardPrivacy madeLater;
  EXPECT_TRUE(madeLater.Private());
}

}  // namespace
}  // namespace ressona::linux_ground
