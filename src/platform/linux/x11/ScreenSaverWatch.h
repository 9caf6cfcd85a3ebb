#pragma once
#include <cstdint>

#include "x11/XcbConnection.h"

namespace ressona::linux_ground {

// Whether the X screen saver is on (MIT-SCREEN-SAVER), followed through its ScreenSaverNotify
// events on a connection of its own: asking reads the events that have come, with no round
// trip to the server. A server without the extension has the screen saver always off.
// Throws std::runtime_error when no X server answers. One thread at a time.
class ScreenSaverWatch {
 public:
  ScreenSaverWatch();
  bool On();

 private:
  XcbConnection x_;
  // 0 when the server lacks the extension.
  std::uint8_t notifyEvent_ = 0;
  bool on_ = false;
};

}  // namespace ressona::linux_ground
