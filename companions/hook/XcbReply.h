#pragma once
// Replies from xcb, owned and freed. Used on whichever thread holds the connection.
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace llibreria_ressona {

struct FreeWithFree {
  void operator()(void* pointer) const { std::free(pointer); }
};

template <typename T>
using XcbPtr = std::unique_ptr<T, FreeWithFree>;

// Waits for a request's reply; null when the server answered with an error, which is thrown
// away here rather than left among the events.
template <typename T, typename Cookie>
XcbPtr<T> Await(xcb_connection_t* connection,
                T* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**), Cookie cookie) {
  xcb_generic_error_t* error = nullptr;
  T* answer = reply(connection, cookie, &error);
  std::free(error);
  return XcbPtr<T>(answer);
}

// Waits for a checked request: false when the server refused it.
inline bool Succeeded(xcb_connection_t* connection, xcb_void_cookie_t cookie) {
  XcbPtr<xcb_generic_error_t> error(xcb_request_check(connection, cookie));
  return !error;
}

}  // namespace llibreria_ressona
