#include "x11/ForeignGrab.h"

#include "x11/XcbConnection.h"

namespace ressona::linux_ground {

namespace {

bool Foreign(const XPtr<xcb_grab_keyboard_reply_t>& keyboard) {
  return !keyboard || keyboard->status == XCB_GRAB_STATUS_ALREADY_GRABBED ||
         keyboard->status == XCB_GRAB_STATUS_FROZEN;
}

bool Foreign(const XPtr<xcb_grab_pointer_reply_t>& pointer) {
  return !pointer || pointer->status == XCB_GRAB_STATUS_ALREADY_GRABBED ||
         pointer->status == XCB_GRAB_STATUS_FROZEN;
}

}  // namespace

bool ForeignGrab(xcb_connection_t* connection, xcb_window_t root) {
  const auto keyboard = xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  const auto pointer = xcb_grab_pointer(connection, 0, root, 0, XCB_GRAB_MODE_ASYNC,
                                        XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE, XCB_CURSOR_NONE,
                                        XCB_CURRENT_TIME);
  // Sent before the answers are awaited: the grabs last from one request to the next, so a
  // key the user types meanwhile is hardly ever taken from the focused window. An ungrab of
  // what this connection does not hold changes nothing.
  xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
  xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
  xcb_flush(connection);
  const bool keyboardTaken = Foreign(Await(connection, xcb_grab_keyboard_reply, keyboard));
  const bool pointerTaken = Foreign(Await(connection, xcb_grab_pointer_reply, pointer));
  return keyboardTaken || pointerTaken;
}

}  // namespace ressona::linux_ground
