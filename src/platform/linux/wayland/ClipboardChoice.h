#pragma once
#include <memory>

#include "platform/Clipboard.h"
#include "platform/EventLoop.h"
#include "x11/WindowMessages.h"

namespace ressona::linux_ground {

// The clipboard the program reads, chosen at start. On X11, the X11 clipboard. In a Wayland
// session (XDG_SESSION_TYPE is "wayland", or WAYLAND_DISPLAY names a server, as X11Desktop
// tells one), the compositor's own through data-control where it offers that (sway, KWin),
// else the X11 clipboard as XWayland mirrors it (mutter, weston), whose SeesEveryCopy says
// false. UI thread; the X11 clipboard needs an X display.
std::unique_ptr<Clipboard> ChooseClipboard(WindowMessages& ours, EventLoop& loop);

}  // namespace ressona::linux_ground
