#include "wayland/ClipboardChoice.h"

#include <cstdlib>
#include <string_view>

#include "wayland/DataControlClipboard.h"
#include "wayland/XWaylandClipboard.h"
#include "x11/X11Clipboard.h"

namespace ressona::linux_ground {

namespace {

bool WaylandSession() {
  const char* session = std::getenv("XDG_SESSION_TYPE");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (session != nullptr && std::string_view(session) == "wayland") ||
         (wayland != nullptr && *wayland != '\0');
}

}  // namespace

std::unique_ptr<Clipboard> ChooseClipboard(WindowMessages& ours, EventLoop& loop) {
  if (!WaylandSession()) return std::make_unique<X11Clipboard>(ours, loop);
  if (auto dataControl = DataControlClipboard::Open(ours, loop)) return dataControl;
  return std::make_unique<XWaylandClipboard>(ours, loop);
}

}  // namespace ressona::linux_ground
