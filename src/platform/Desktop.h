#pragma once
#include <string>
#include <vector>

#include "common/Messages.h"

namespace ressona {

// The top-level windows of the desktop, ours and other applications'. UI thread.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // EnumWindows: every top-level window, in the system's order.
  virtual std::vector<WindowHandle> TopLevelWindows() = 0;
  // GetWindowTextA / GetClassNameA: whole, Windows-1252; empty for a window that is gone.
  virtual std::string WindowCaption(WindowHandle window) = 0;
  virtual std::string WindowClassName(WindowHandle window) = 0;
  // Whether the window is one of a running copy of this program (this one's included), the
  // only kind that takes a hand-over; false for a window that is gone.
  virtual bool IsRunningCopy(WindowHandle window) = 0;
  // ShowWindow(SW_RESTORE) and SetForegroundWindow of any top-level window (another copy's).
  virtual void Restore(WindowHandle window) = 0;
  virtual void SetForeground(WindowHandle window) = 0;
  virtual WindowHandle ForegroundWindow() = 0;
  // SendMessageA: returns when the target has handled the message, or at once with 0 when
  // it is gone or goes away meanwhile. Our own windows handle it inside this call.
  virtual std::intptr_t SendMessage(WindowHandle target, const Message& message) = 0;
  // True in a Wayland session, where the hook library and injected keys reach only X11
  // (XWayland) applications: the program reads the focused text there, and listens to it.
  virtual bool SomeApplicationsOutOfReach() = 0;
};

}  // namespace ressona
