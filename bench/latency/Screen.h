#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "Moment.h"
#include "support/XConnection.h"

namespace ressona::latency {

using WindowId = xcb_window_t;

// The harness's eyes and hands on the X display: it sees windows being mapped and their
// captions, and moves and clicks the pointer through XTest as a user's mouse would. Used on
// the harness's main thread.
class Screen {
 public:
  // Throws std::runtime_error when DISPLAY does not answer.
  Screen();

  // A client window whose caption starts with `prefix`, looked for in every window's tree.
  std::optional<WindowId> Find(std::string_view prefix);
  // Polls until a client window's caption is `caption` exactly.
  std::optional<WindowId> WaitForCaption(std::string_view caption, Duration limit);

  // Forgets the windows mapped so far.
  void Drain();
  // The moment the first window mapped after the last Drain whose tree holds a client
  // captioned `prefix`... was reported; nullopt after `limit`.
  std::optional<Instant> WaitForMap(std::string_view prefix, Duration limit);

  // Moves the pointer over x,y of the window's client area, which is the bottom
  // `clientHeight` rows of the window (a menu bar sits above it), and gives the window time
  // to see the pointer come in.
  void PointAt(WindowId window, int x, int y, int clientHeight);
  // Presses and releases the left button where the pointer is: the moment of the press.
  Instant Click();

  // Puts the window's top-left corner at x,y of the screen (there is no window manager).
  void Move(WindowId window, int x, int y);
  // Moves the pointer to x,y of the screen, and gives the keyboard to whatever window is under
  // the pointer, so that keys typed over the bare screen reach no application.
  void PointAtScreen(int x, int y);
  // Presses the keys in order and releases them in reverse, as a chord like Ctrl+Home is
  // typed: the moment of the first press.
  Instant Type(std::initializer_list<unsigned long> keysyms);
  // Presses and releases one key `count` times, `every` apart from the first press on: the
  // moment the last one was sent.
  Instant Flood(unsigned long keysym, int count, Duration every);

 private:
  std::optional<WindowId> FindIn(WindowId top, std::string_view prefix, int depth);

  test::XConnection x_;
};

}  // namespace ressona::latency
