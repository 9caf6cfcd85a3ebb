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
  // Marks each registered window as one that answers messages from other processes.
  void SetAdvertiser(std::function<void(WindowHandle)> advertise) { advertise_ = std::move(advertise); }
  void Register(WindowHandle window, Handler handler);
  void Unregister(WindowHandle window);
  // Runs the window's handler; false when the window is not ours.
  bool Dispatch(WindowHandle window, const Message& message, std::intptr_t* result);

 private:
  std::map<WindowHandle, Handler> handlers_;
  std::function<void(WindowHandle)> advertise_;
};

}  // namespace ressona::linux_ground
