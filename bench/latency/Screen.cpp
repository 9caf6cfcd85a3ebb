#include "Screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace ressona::latency {

namespace {

// Windows come and go while the harness looks at them; a stale id is no reason to stop, and
// Xlib's default handler would end the process.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

Screen::Screen() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) throw std::runtime_error("no X display (set DISPLAY)");
  XSetErrorHandler(IgnoreError);
  int event, error, major, minor;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X display has no XTest extension");
  }
  root_ = DefaultRootWindow(display_);
  XSelectInput(display_, root_, SubstructureNotifyMask);
  XSync(display_, False);
}

Screen::~Screen() { XCloseDisplay(display_); }

std::string Screen::Caption(WindowId window) {
  Atom netWmName = XInternAtom(display_, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string caption;
  if (XGetWindowProperty(display_, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data && type == utf8 && format == 8)
    caption.assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  if (!caption.empty()) return caption;
  char* name = nullptr;
  if (XFetchName(display_, window, &name) && name) {
    caption = name;
    XFree(name);
  }
  return caption;
}

std::optional<WindowId> Screen::FindIn(WindowId top, std::string_view prefix, int depth) {
  if (Caption(top).starts_with(prefix)) return top;
  if (depth == 0) return std::nullopt;
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, top, &rootReturn, &parent, &children, &count)) return std::nullopt;
  std::optional<WindowId> found;
  for (unsigned int i = 0; i < count && !found; ++i) found = FindIn(children[i], prefix, depth - 1);
  if (children) XFree(children);
  return found;
}

std::optional<WindowId> Screen::Find(std::string_view prefix) {
  // Deep enough for a window manager's frame and a decoration window around the client.
  constexpr int kDepth = 3;
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) return std::nullopt;
  std::optional<WindowId> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, children[i], &attributes) &&
        attributes.map_state == IsViewable)
      found = FindIn(children[i], prefix, kDepth);
  }
  if (children) XFree(children);
  return found;
}

std::optional<WindowId> Screen::WaitForCaption(std::string_view caption, Duration limit) {
  const Instant until = Clock::now() + limit;
  do {
    if (std::optional<WindowId> window = Find(caption); window && Caption(*window) == caption)
      return window;
    std::this_thread::sleep_for(milliseconds(10));
  } while (Clock::now() < until);
  return std::nullopt;
}

void Screen::Drain() {
  XSync(display_, False);
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
  }
}

std::optional<Instant> Screen::WaitForMap(std::string_view prefix, Duration limit) {
  const Instant until = Clock::now() + limit;
  for (;;) {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      Instant seen = Clock::now();
      if (event.type == MapNotify && event.xmap.event == root_ &&
          FindIn(event.xmap.window, prefix, 3))
        return seen;
    }
    Instant now = Clock::now();
    if (now >= until) return std::nullopt;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    int left = static_cast<int>(std::chrono::ceil<milliseconds>(until - now).count());
    ::poll(&connection, 1, left);
  }
}

void Screen::PointAt(WindowId window, int x, int y, int clientHeight) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return;
  int left = 0, top = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, root_, 0, 0, &left, &top, &child);
  XTestFakeMotionEvent(display_, -1, left + x, top + attributes.height - clientHeight + y,
                       CurrentTime);
  XSync(display_, False);
  std::this_thread::sleep_for(milliseconds(50));
}

Instant Screen::Click() {
  Instant pressed = Clock::now();
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XFlush(display_);
  return pressed;
}

void Screen::Move(WindowId window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  XSync(display_, False);
}

void Screen::PointAtScreen(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
  std::this_thread::sleep_for(milliseconds(50));
}

Instant Screen::Type(std::initializer_list<unsigned long> keysyms) {
  std::vector<KeyCode> codes;
  for (unsigned long keysym : keysyms) codes.push_back(XKeysymToKeycode(display_, keysym));
  Instant pressed = Clock::now();
  for (KeyCode code : codes) XTestFakeKeyEvent(display_, code, True, CurrentTime);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code)
    XTestFakeKeyEvent(display_, *code, False, CurrentTime);
  XFlush(display_);
  return pressed;
}

Instant Screen::Flood(unsigned long keysym, int count, Duration every) {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  const Instant start = Clock::now();
  for (int i = 0; i < count; ++i) {
    std::this_thread::sleep_until(start + i * every);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
  }
  return Clock::now();
}

}  // namespace ressona::latency
