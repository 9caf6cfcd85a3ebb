#pragma once
#include "x11/X11Clipboard.h"

namespace ressona::linux_ground {

// The X11 clipboard in a Wayland session: XWayland's mirror of the compositor's clipboard. It
// holds every X11 application's copy, but a Wayland application's only when the compositor
// hands it over (mutter and wlroots at each copy, KWin only while an X11 window is active).
class XWaylandClipboard : public X11Clipboard {
 public:
  using X11Clipboard::X11Clipboard;
  bool SeesEveryCopy() override { return false; }
};

}  // namespace ressona::linux_ground
