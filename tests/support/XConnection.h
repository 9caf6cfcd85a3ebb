#pragma once
// A test's or the benchmark's own client of the X display: one connection that reads what the
// server knows (atoms, properties, captions, geometry), waits for windows with a deadline and
// plays keys, clicks and pointer moves through XTest as an on-screen keyboard does. Used on one
// thread, the one that made it. Errors (a window that went away meanwhile) are ignored rather
// than ending the process as Xlib's own handler would.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display, kept out of here: its macros clash with gtest's names

namespace ressona::test {

struct WindowArea {
  int x = 0, y = 0, width = 0, height = 0;  // on the root window
};

class XConnection {
 public:
  // Throws std::runtime_error when DISPLAY does not answer or the server has no XTest.
  XConnection();
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  xcb_connection_t* Xcb() const { return connection_; }
  xcb_window_t Root() const { return root_; }

  xcb_atom_t Atom(const char* name);
  // The 32-bit values of a window's property, empty when it has none.
  std::vector<std::uint32_t> Property32(xcb_window_t window, const char* name);
  // The bytes of a window's 8-bit property, empty when it has none.
  std::string PropertyText(xcb_window_t window, xcb_atom_t property);
  // The caption: _NET_WM_NAME (UTF-8), else WM_NAME.
  std::string Caption(xcb_window_t window);
  // Where the window is on the root window and how big it is; all zero when it is gone.
  WindowArea Area(xcb_window_t window);
  // Returns once the server has done everything asked of it so far.
  void Sync();

  // Asks `find` until it names a window or `limit` has passed.
  static std::optional<xcb_window_t> WaitForWindow(
      const std::function<std::optional<xcb_window_t>()>& find, std::chrono::milliseconds limit,
      std::chrono::milliseconds step);

  // The key that bears the keysym, in the server's keymap as it is now: a key bearing it
  // unshifted first. Throws std::runtime_error when no key bears it.
  xcb_keycode_t KeycodeOf(std::uint32_t keysym);
  // XTest input, sent at once.
  void FakeKey(xcb_keycode_t key, bool down);
  void FakeButton(unsigned button, bool down);
  void FakeMotion(int x, int y);

 private:
  _XDisplay* display_ = nullptr;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

}  // namespace ressona::test
