#include "support/XConnection.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/WaitUntil.h"

// Last: Xlib's macros clash with the names above.
#include <X11/Xlib-xcb.h>
#include <X11/extensions/XTest.h>

namespace ressona::test {

namespace {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Own(Reply* reply) {
  return {reply, &std::free};
}

}  // namespace

XConnection::XConnection() {
  XSetErrorHandler(IgnoreXError);
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) throw std::runtime_error("cannot connect to the X display (DISPLAY)");
  int event, error, major, minor;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X display has no XTest extension");
  }
  // The callers read events through xcb.
  XSetEventQueueOwner(display_, XCBOwnsEventQueue);
  connection_ = XGetXCBConnection(display_);
  root_ = DefaultRootWindow(display_);
}

XConnection::~XConnection() { XCloseDisplay(display_); }

xcb_atom_t XConnection::Atom(const char* name) {
  auto length = static_cast<std::uint16_t>(std::strlen(name));
  auto reply = Own(
      xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, length, name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> XConnection::Property32(xcb_window_t window, const char* name) {
  auto reply = Own(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
      nullptr));
  if (!reply || reply->format != 32) return {};
  auto* values = static_cast<std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::string XConnection::PropertyText(xcb_window_t window, xcb_atom_t property) {
  auto reply = Own(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
      nullptr));
  if (!reply || reply->format != 8) return {};
  auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return {text, text + xcb_get_property_value_length(reply.get())};
}

std::string XConnection::Caption(xcb_window_t window) {
  std::string name = PropertyText(window, Atom("_NET_WM_NAME"));
  return name.empty() ? PropertyText(window, XCB_ATOM_WM_NAME) : name;
}

WindowArea XConnection::Area(xcb_window_t window) {
  auto geometry =
      Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
  if (!geometry) return {};
  auto origin = Own(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
  if (!origin) return {};
  return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

void XConnection::Sync() {
  XFlush(display_);
  Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

std::optional<xcb_window_t> XConnection::WaitForWindow(
    const std::function<std::optional<xcb_window_t>()>& find, std::chrono::milliseconds limit,
    std::chrono::milliseconds step) {
  std::optional<xcb_window_t> window;
  if (!WaitUntil([&] { return (window = find()).has_value(); }, limit, step)) return std::nullopt;
  return window;
}

xcb_keycode_t XConnection::KeycodeOf(std::uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  xcb_keycode_t first = setup->min_keycode;
  auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
  auto mapping = Own(xcb_get_keyboard_mapping_reply(
      connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr));
  if (!mapping) throw std::runtime_error("no keyboard mapping");
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int perKey = mapping->keysyms_per_keycode;
  for (int column = 0; column < perKey; ++column) {
    for (int key = 0; key < count; ++key) {
      if (keysyms[key * perKey + column] == keysym) return static_cast<xcb_keycode_t>(first + key);
    }
  }
  throw std::runtime_error("no key bears keysym " + std::to_string(keysym));
}

void XConnection::FakeKey(xcb_keycode_t key, bool down) {
  XTestFakeKeyEvent(display_, key, down ? True : False, CurrentTime);
  XFlush(display_);
}

void XConnection::FakeButton(unsigned button, bool down) {
  XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
  XFlush(display_);
}

void XConnection::FakeMotion(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XFlush(display_);
}

}  // namespace ressona::test
