#pragma once
#include <xcb/xcb.h>

namespace ressona::linux_ground {

// Whether another client holds an active grab of the whole keyboard or of the pointer (a
// screen locker, a password prompt, an open menu, a window being moved), found by grabbing
// both from `connection` and letting go at once, in one batch of requests with one round
// trip. Grabs of `connection` itself do not count, as the server lets a client grab again
// what it holds; a grab of its own that was active is let go, though. While the probe holds
// the keyboard the focused window sees a FocusOut and a FocusIn of mode Grab and Ungrab. A
// server that answers with an error counts as a grab. Any thread that may use `connection`.
bool ForeignGrab(xcb_connection_t* connection, xcb_window_t root);

}  // namespace ressona::linux_ground
