#include "x11/WindowMessages.h"

namespace ressona::linux_ground {

void WindowMessages::Register(WindowHandle window, Handler handler) {
  handlers_[window] = std::move(handler);
  if (advertise_) advertise_(window);
}

void WindowMessages::Unregister(WindowHandle window) { handlers_.erase(window); }

bool WindowMessages::Dispatch(WindowHandle window, const Message& message,
                              std::intptr_t* result) {
  auto found = handlers_.find(window);
  if (found == handlers_.end()) return false;
  // A copy: the handler may unregister its own window (a form closing) while it runs.
  Handler handler = found->second;
  std::intptr_t answer = handler(message);
  if (result) *result = answer;
  return true;
}

}  // namespace ressona::linux_ground
