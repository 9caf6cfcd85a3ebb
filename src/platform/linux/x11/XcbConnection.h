#pragma once
// A connection of our own to the X server named by DISPLAY, with the few requests the
// desktop and the clipboard share. Every request reports failure by its result: an X error
// (a window that is gone) never ends the process.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ressona::linux_ground {

// A reply or an event from xcb, freed with free().
template <typename T>
using XPtr = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
XPtr<T> Own(T* pointer) {
  return XPtr<T>(pointer, &std::free);
}

// Waits for the reply to a request; null when the server answered with an error, which is
// thrown away rather than left among the events.
template <typename T, typename Cookie>
XPtr<T> Await(xcb_connection_t* connection,
              T* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**), Cookie cookie) {
  xcb_generic_error_t* error = nullptr;
  T* answer = reply(connection, cookie, &error);
  std::free(error);
  return Own(answer);
}

struct XProperty {
  xcb_atom_t type = XCB_ATOM_NONE;
  std::uint8_t format = 0;
  std::string bytes;
  // The items of a format-32 property (atoms, windows, cardinals).
  std::vector<std::uint32_t> Items32() const;
};

class XcbConnection {
 public:
  // Throws std::runtime_error when no X server answers.
  XcbConnection();
  ~XcbConnection();
  XcbConnection(const XcbConnection&) = delete;
  XcbConnection& operator=(const XcbConnection&) = delete;

  xcb_connection_t* get() const { return connection_; }
  xcb_window_t Root() const { return root_; }
  bool Broken() const { return xcb_connection_has_error(connection_) != 0; }
  // Interned once, then from the cache.
  xcb_atom_t Atom(const std::string& name);
  // The whole property; nullopt when the window is gone or has no such property.
  std::optional<XProperty> GetProperty(xcb_window_t window, xcb_atom_t property,
                                       bool remove = false);
  // Waits for the request's outcome: false when the server answered with an error.
  bool Succeeded(xcb_void_cookie_t cookie);
  // The server's answer to a checked request will be thrown away when it comes.
  void Forget(xcb_void_cookie_t cookie);
  // An unmapped input-only child of the root: invisible, and not a top-level window.
  xcb_window_t CreateHelperWindow(std::uint32_t eventMask);

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  std::map<std::string, xcb_atom_t> atoms_;
};

}  // namespace ressona::linux_ground
