#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Messages.h"

namespace ressona::sim {

class SimLoop;

// One top-level window of the simulated desktop.
struct SimWindow {
  WindowHandle handle = 0;
  std::string caption;  // Windows-1252
  std::string className;
  // A form's window reads its caption from the form each time it is asked.
  std::function<std::string()> liveCaption;
  // The copy whose loop dispatches messages posted to this window; nullptr: another application.
  SimLoop* loop = nullptr;
  // Runs a message sent or posted to the window; empty: the window ignores messages (result 0).
  std::function<std::intptr_t(const Message&)> handler;
  bool visible = true;
  bool minimized = false;
};

// The desktop's top-level windows in z-order, and the foreground window. Handles are unique
// across the world, never 0 and never reused.
class WindowList {
 public:
  // Adds the window at the front of the z-order; returns its new handle.
  WindowHandle Add(SimWindow window);
  void Remove(WindowHandle handle);
  SimWindow* Find(WindowHandle handle);
  const SimWindow* Find(WindowHandle handle) const;
  std::string Caption(WindowHandle handle) const;
  // Front first.
  const std::vector<WindowHandle>& ZOrder() const { return zOrder_; }
  WindowHandle Foreground() const { return foreground_; }
  // Brings the window to the front and gives it the foreground.
  void Activate(WindowHandle handle);
  // Hiding or minimising the foreground window passes the foreground to the frontmost window
  // still shown and not minimised.
  void SetVisible(WindowHandle handle, bool visible);
  void SetMinimized(WindowHandle handle, bool minimized);

 private:
  void PassForegroundOn(WindowHandle leaving);
  std::map<WindowHandle, SimWindow> windows_;
  std::vector<WindowHandle> zOrder_;
  WindowHandle foreground_ = 0;
  WindowHandle nextHandle_ = 0x10000;
};

}  // namespace ressona::sim
