#include "x11/ScreenSaverWatch.h"

#include <xcb/screensaver.h>

namespace ressona::linux_ground {

namespace {

// Cycling is the screen saver on, changing its picture.
bool Active(std::uint8_t state) {
  return state == XCB_SCREENSAVER_STATE_ON || state == XCB_SCREENSAVER_STATE_CYCLE;
}

}  // namespace

ScreenSaverWatch::ScreenSaverWatch() {
  xcb_connection_t* connection = x_.get();
  const xcb_query_extension_reply_t* extension =
      xcb_get_extension_data(connection, &xcb_screensaver_id);
  if (!extension || !extension->present) return;
  notifyEvent_ = static_cast<std::uint8_t>(extension->first_event + XCB_SCREENSAVER_NOTIFY);
  // Events asked for before the state is read, so no change falls between the two.
  xcb_screensaver_select_input(connection, x_.Root(), XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
  auto info = Await(connection, xcb_screensaver_query_info_reply,
                    xcb_screensaver_query_info(connection, x_.Root()));
  on_ = info && Active(info->state);
}

bool ScreenSaverWatch::On() {
  while (auto event = Own(xcb_poll_for_event(x_.get()))) {
    if (notifyEvent_ != 0 && (event->response_type & 0x7F) == notifyEvent_)
      on_ = Active(reinterpret_cast<xcb_screensaver_notify_event_t*>(event.get())->state);
  }
  return on_;
}

}  // namespace ressona::linux_ground
