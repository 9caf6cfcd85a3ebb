#pragma once
// The test's hands and eyes on the X display: xdotool acts as the user does (search, pointer,
// keys); an X connection of the test's own reads what the server knows (focus, stacking,
// window state) and makes a window of its own to cover the program's. Used on the test's thread.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/XConnection.h"

namespace ressona::e2e {

using WindowId = std::uint32_t;
using Geometry = test::WindowArea;

class XDisplay {
 public:
  // Throws std::runtime_error when DISPLAY does not answer.
  XDisplay() = default;
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // Windows whose name matches the extended regular expression, as `xdotool search --name`.
  std::vector<WindowId> FindWindows(const std::string& namePattern, bool onlyVisible = false);
  // The first such window to appear within `limit`.
  std::optional<WindowId> WaitForWindow(const std::string& namePattern,
                                        std::chrono::milliseconds limit, bool onlyVisible = false);
  // True once no visible window matches, false if one still does after `limit`.
  bool WaitUntilNoWindow(const std::string& namePattern, std::chrono::milliseconds limit);

  // A left click at x,y of the window's client area: `clientHeight` rows at the bottom of
  // the window, below whatever the window puts above them (a menu bar).
  void Click(WindowId window, int x, int y, int clientHeight);
  // Gives the window the keyboard, then presses the keys as xdotool names them ("Return").
  void PressKeys(WindowId window, const std::vector<std::string>& keys);

  // The caption: _NET_WM_NAME (UTF-8), else WM_NAME.
  std::string Name(WindowId window);
  Geometry WindowGeometry(WindowId window);
  WindowId InputFocus();
  // The window _NET_ACTIVE_WINDOW names, 0 without a window manager.
  WindowId ActiveWindow();
  // ICCCM WM_STATE: the window manager has iconified the window.
  bool Iconic(WindowId window);
  // Whether the top-level of `upper` is stacked above the top-level of `lower`.
  bool StackedAbove(WindowId upper, WindowId lower);

  // Whether a window manager has announced itself (EWMH _NET_SUPPORTING_WM_CHECK).
  bool WindowManagerRunning();
  // Returns once the window manager has handled every request that reached the server
  // before the call, false if it does not answer within `limit`.
  bool SyncWithWindowManager(std::chrono::milliseconds limit);

  // A plain window of the test's own over `area`, raised and given the keyboard.
  WindowId CoverWith(const Geometry& area);
  // What a window manager's close box sends: WM_DELETE_WINDOW.
  void AskToClose(WindowId window);

 private:
  WindowId TopLevel(WindowId window);
  bool Xdotool(const std::vector<std::string>& args);

  test::XConnection x_;
  xcb_connection_t* connection_ = x_.Xcb();
  xcb_window_t root_ = x_.Root();
  std::vector<WindowId> covers_;
};

}  // namespace ressona::e2e
