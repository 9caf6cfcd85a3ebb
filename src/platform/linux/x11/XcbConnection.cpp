#include "x11/XcbConnection.h"

#include <cstring>
#include <stdexcept>

namespace ressona::linux_ground {

std::vector<std::uint32_t> XProperty::Items32() const {
  std::vector<std::uint32_t> items;
  if (format != 32) return items;
  items.resize(bytes.size() / 4);
  // An empty property (a window manager's _NET_ACTIVE_WINDOW or _NET_WM_STATE may be one)
  // leaves the vector without storage: memcpy must not be handed its null data().
  if (items.empty()) return items;
  std::memcpy(items.data(), bytes.data(), items.size() * 4);
  return items;
}

XcbConnection::XcbConnection() {
  int screenNumber = 0;
  connection_ = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection_)) {
    int error = xcb_connection_has_error(connection_);
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot open the X display (xcb error " + std::to_string(error) + ")");
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;
}

XcbConnection::~XcbConnection() { xcb_disconnect(connection_); }

xcb_atom_t XcbConnection::Atom(const std::string& name) {
  if (auto known = atoms_.find(name); known != atoms_.end()) return known->second;
  auto reply = Await(connection_, xcb_intern_atom_reply,
                     xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()),
                                     name.c_str()));
  if (!reply) return XCB_ATOM_NONE;
  atoms_[name] = reply->atom;
  return reply->atom;
}

std::optional<XProperty> XcbConnection::GetProperty(xcb_window_t window, xcb_atom_t property,
                                                    bool remove) {
  // Asks for everything at once: 2^32 - 1 four-byte units is more than any property holds.
  auto reply = Await(connection_, xcb_get_property_reply,
                     xcb_get_property(connection_, remove ? 1 : 0, window, property,
                                      XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX));
  if (!reply || reply->type == XCB_ATOM_NONE) return std::nullopt;
  XProperty result;
  result.type = reply->type;
  result.format = reply->format;
  auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  result.bytes.assign(data, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
  return result;
}

bool XcbConnection::Succeeded(xcb_void_cookie_t cookie) {
  xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
  std::free(error);
  return error == nullptr;
}

void XcbConnection::Forget(xcb_void_cookie_t cookie) {
  xcb_discard_reply(connection_, cookie.sequence);
}

xcb_window_t XcbConnection::CreateHelperWindow(std::uint32_t eventMask) {
  xcb_window_t window = xcb_generate_id(connection_);
  std::uint32_t values[] = {eventMask};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, values);
  return window;
}

}  // namespace ressona::linux_ground
