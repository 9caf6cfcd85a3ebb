#pragma once
// The test's own client of the X display: it makes the windows the hook library posts to,
// reads what reaches them, and plays the user's keys and clicks through XTest, as an on-screen
// keyboard does. Used on the test's thread only.
#include <xcb/xcb.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "support/XConnection.h"

namespace llibreria_ressona {

// One _RESSONA_POST client message as it arrived.
struct Post {
  xcb_window_t window;
  std::uint8_t format;
  std::uint32_t message;
  std::uint32_t wParam;
  std::uint32_t lParam;
};

class TestDesktop {
 public:
  // Throws std::runtime_error when no X server answers on DISPLAY.
  TestDesktop();
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;

  // An unmapped window whose _RESSONA_MESSAGE names process owner, or that has none. Made
  // under the given id when one is given (an id of ours freed before).
  xcb_window_t MakeWindow(std::optional<std::uint32_t> owner,
                          std::optional<xcb_window_t> id = std::nullopt);
  void DestroyWindow(xcb_window_t window);

  void KeyDown(std::uint32_t keysym);
  void KeyUp(std::uint32_t keysym);
  void Tap(std::uint32_t keysym);
  // The key that bears the keysym in the keymap as it is now, to be tapped by its place after
  // the layout changes. Throws std::runtime_error when no key bears it.
  xcb_keycode_t KeycodeOf(std::uint32_t keysym);
  void TapKeycode(xcb_keycode_t keycode);
  void ButtonDown(unsigned button);
  void ButtonUp(unsigned button);
  void Click(unsigned button);

  // Returns once the server has done everything asked of it so far.
  void Sync();
  // The posts that reach our windows, up to and including the first whose wParam is last.
  // Fails the test and returns what came when it does not come within a generous wait.
  std::vector<Post> PostsUntil(std::uint32_t last);
  // The posts that have reached our windows once the server has done all asked of it.
  std::vector<Post> PostsSoFar();

 private:
  // Takes in the posts among the events that have come.
  void Drain();

  ressona::test::XConnection x_;
  xcb_connection_t* connection_ = x_.Xcb();
  xcb_atom_t messageType_ = XCB_ATOM_NONE;
  xcb_atom_t postType_ = XCB_ATOM_NONE;
  std::deque<Post> received_;
};

}  // namespace llibreria_ressona
