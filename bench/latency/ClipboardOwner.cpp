#include "ClipboardOwner.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <stdexcept>

namespace ressona::latency {

ClipboardOwner::ClipboardOwner() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) throw std::runtime_error("no X display (set DISPLAY)");
  int errorBase = 0;
  if (!XFixesQueryExtension(display_, &eventBase_, &errorBase)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X display has no XFixes extension");
  }
  XFixesSelectSelectionInput(display_, DefaultRootWindow(display_),
                             XInternAtom(display_, "CLIPBOARD", False),
                             XFixesSetSelectionOwnerNotifyMask);
  XSync(display_, False);
}

ClipboardOwner::~ClipboardOwner() { XCloseDisplay(display_); }

void ClipboardOwner::Drain() {
  XSync(display_, False);
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
  }
}

std::optional<Instant> ClipboardOwner::WaitForChange(Duration limit) {
  const Instant until = Clock::now() + limit;
  for (;;) {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      Instant seen = Clock::now();
      if (event.type == eventBase_ + XFixesSelectionNotify) return seen;
    }
    Instant now = Clock::now();
    if (now >= until) return std::nullopt;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    int left = static_cast<int>(std::chrono::ceil<milliseconds>(until - now).count());
    ::poll(&connection, 1, left);
  }
}

}  // namespace ressona::latency
