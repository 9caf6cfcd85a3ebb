#pragma once
#include <functional>
#include <map>

#include "common/Messages.h"

namespace ressona::linux_ground {

// Routes window messages to our own windows: those that other processes send or post to
// them over X11 (another copy's request, the hook library's keys) and those we send
// ourselves. Register/Unregister/Dispatch run on the UI thread.
class WindowMessages {
 public:
  using Handler = std::function<std::intptr_t(const Message&)>;
  void Register(WindowHandle window, Handler handler);
  void Unregister(WindowHandle window);
  // Runs the window's handler; false when the window is not ours.
  bool Dispatch(WindowHandle window, const Message& message, std::intptr_t* result);

 private:
  std::map<WindowHandle, Handler> handlers_;
};

}  // namespace ressona::linux_ground
