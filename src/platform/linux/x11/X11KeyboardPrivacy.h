#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "x11/KeyboardWatch.h"
#include "x11/ScreenSaverWatch.h"

namespace ressona::linux_ground {

// Input::KeyboardPrivate on the X display: the screen saver followed through its events, and
// another client's grab of the keyboard or the pointer probed (ForeignGrab) on Qt's own
// connection, where the program's grabs live (X11KeyGrab's hot keys, held while the user
// holds one, and the grabs of Qt's open popup menus), so that those do not count. While a
// popup of ours is open the keyboard is ours and nothing is probed: the probe would let go of
// the popup's grab. Without an X11 QGuiApplication the program holds no grabs, and a
// connection of its own probes. Throws std::runtime_error when no X server answers. UI thread.
//
// X tells no one of another client's grab, so the probe is a round trip. While the user
// types, one probe that found nothing serves the keys pressed in the `reuse` after it (50 ms
// by default: a flood of keys costs a round trip every 50 ms, not one a key), unless a window
// was mapped on the screen since: a screen locker or a password prompt shows its window
// before it grabs. (The focus events a grab makes cannot serve: the probe's own make them
// too.) A question with no key pressed since the last probe (a hot key through the session
// bus, the next step of a word-by-word reading) probes again, as does every question once a
// grab was found, which may have ended since. What the reuse lets through is a grab taken
// without a new window within 50 ms of a key echoed, as a window manager's move of a window:
// far sooner than anyone answers a prompt.
class X11KeyboardPrivacy {
 public:
  static constexpr std::chrono::milliseconds kReuse{50};

  // Keys followed on a connection of its own.
  X11KeyboardPrivacy();
  // Keys followed by `watch`, which must outlive it.
  explicit X11KeyboardPrivacy(KeyboardWatch& watch, std::chrono::milliseconds reuse = kReuse);
  ~X11KeyboardPrivacy();
  X11KeyboardPrivacy(const X11KeyboardPrivacy&) = delete;
  X11KeyboardPrivacy& operator=(const X11KeyboardPrivacy&) = delete;

  bool Private();

 private:
  // The last probe that found no grab, and what the watch had seen when it was sent.
  struct Clear {
    std::chrono::steady_clock::time_point at;
    std::uint64_t presses = 0;
    std::uint64_t windowsMapped = 0;
  };

  // Qt's connection, or one of its own without an X11 QGuiApplication.
  void FindProbeConnection();
  bool ClearStillHolds();

  ScreenSaverWatch screenSaver_;
  std::unique_ptr<KeyboardWatch> ownWatch_;
  KeyboardWatch& watch_;
  const std::chrono::milliseconds reuse_;
  std::unique_ptr<XcbConnection> ownConnection_;
  xcb_connection_t* probeConnection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  std::optional<Clear> clear_;
};

}  // namespace ressona::linux_ground
