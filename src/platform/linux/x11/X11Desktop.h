#pragma once
#include <memory>

#include "platform/Desktop.h"
#include "x11/WindowMessages.h"

namespace ressona::linux_ground {

// The X11 desktop seen through a connection of its own, opened from DISPLAY. Window handles
// are X11 ids of top-level client windows. A window that is gone never ends the process: X
// errors are caught and the call answers as for a missing window. UI thread.
class X11Desktop : public Desktop {
 public:
  // ours: our own windows; SendMessage to one of them runs its handler in this call.
  explicit X11Desktop(WindowMessages& ours);
  ~X11Desktop() override;
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  std::vector<WindowHandle> TopLevelWindows() override;
  std::string WindowCaption(WindowHandle window) override;
  std::string WindowClassName(WindowHandle window) override;
  // The window carries _RESSONA_MESSAGE, as every window of a running copy does.
  bool IsRunningCopy(WindowHandle window) override;
  void Restore(WindowHandle window) override;
  void SetForeground(WindowHandle window) override;
  WindowHandle ForegroundWindow() override;
  std::intptr_t SendMessage(WindowHandle target, const Message& message) override;
  // A Wayland session: XDG_SESSION_TYPE is "wayland", or WAYLAND_DISPLAY names a server.
  bool SomeApplicationsOutOfReach() override;

 private:
  struct Connection;
  WindowMessages& ours_;
  std::unique_ptr<Connection> x_;
};

}  // namespace ressona::linux_ground
