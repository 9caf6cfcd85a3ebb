#pragma once
#include <memory>

#include "x11/ScreenSaverWatch.h"

namespace ressona::linux_ground {

// Input::KeyboardPrivate on the X display: the screen saver followed through its events, and
// another client's grab of the keyboard or the pointer probed (ForeignGrab) on Qt's own
// connection, where the program's grabs live (X11KeyGrab's hot keys, held while the user
// holds one, and the grabs of Qt's open popup menus), so that those do not count. While a
// popup of ours is open the keyboard is ours and nothing is probed: the probe would let go of
// the popup's grab. Without an X11 QGuiApplication the program holds no grabs, and a
// connection of its own probes. Throws std::runtime_error when no X server answers. UI thread.
class X11KeyboardPrivacy {
 public:
  X11KeyboardPrivacy();
  ~X11KeyboardPrivacy();
  X11KeyboardPrivacy(const X11KeyboardPrivacy&) = delete;
  X11KeyboardPrivacy& operator=(const X11KeyboardPrivacy&) = delete;

  bool Private();

 private:
  ScreenSaverWatch screenSaver_;
  std::unique_ptr<XcbConnection> ownConnection_;
  xcb_connection_t* probeConnection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

}  // namespace ressona::linux_ground
