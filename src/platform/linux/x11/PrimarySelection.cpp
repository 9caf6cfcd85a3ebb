#include "x11/PrimarySelection.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>

#include "common/Text.h"
#include "x11/TextProperty.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {

namespace {

using Deadline = std::chrono::steady_clock::time_point;
// How long one reading waits for the selection's owner, all its pieces together.
constexpr std::chrono::milliseconds kOwnerPatience{1000};

// Selection text ends at its first zero, as clipboard text does.
std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

struct PrimarySelection::Connection : XcbConnection {
  xcb_window_t window = CreateHelperWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);

  // The first wanted event; the others are of no use to a reader and are dropped. Null at
  // the deadline.
  XPtr<xcb_generic_event_t> WaitFor(Deadline deadline,
                                    const std::function<bool(xcb_generic_event_t*)>& wanted);
  // The selection converted to target; nullopt when the owner refuses or is too slow.
  std::optional<std::string> Convert(xcb_atom_t target, Deadline deadline, bool* timedOut);
};

XPtr<xcb_generic_event_t> PrimarySelection::Connection::WaitFor(
    Deadline deadline, const std::function<bool(xcb_generic_event_t*)>& wanted) {
  for (;;) {
    while (auto event = Own(xcb_poll_for_event(get())))
      if (wanted(event.get())) return event;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline -
                                                             std::chrono::steady_clock::now());
    if (left.count() <= 0 || Broken()) return Own<xcb_generic_event_t>(nullptr);
    pollfd socket{xcb_get_file_descriptor(get()), POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left.count()));
  }
}

std::optional<std::string> PrimarySelection::Connection::Convert(xcb_atom_t target,
                                                                 Deadline deadline,
                                                                 bool* timedOut) {
  xcb_atom_t property = Atom("_RESSONA_PRIMARY");
  xcb_delete_property(get(), window, property);
  xcb_convert_selection(get(), window, XCB_ATOM_PRIMARY, target, property, XCB_CURRENT_TIME);
  xcb_flush(get());
  auto notified = WaitFor(deadline, [&](xcb_generic_event_t* event) {
    if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
    auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
    return notify->requestor == window && notify->target == target;
  });
  if (!notified) {
    *timedOut = true;
    return std::nullopt;
  }
  if (reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property == XCB_ATOM_NONE)
    return std::nullopt;
  auto value = GetProperty(window, property, true);
  if (!value) return std::nullopt;
  if (value->type != Atom("INCR")) return value->bytes;

  // INCR: deleting the property asked for the first piece; each piece is a new value of the
  // property, and an empty one ends the text.
  std::string text;
  for (;;) {
    auto piece = WaitFor(deadline, [&](xcb_generic_event_t* event) {
      if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
      auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
      return change->window == window && change->atom == property &&
             change->state == XCB_PROPERTY_NEW_VALUE;
    });
    if (!piece) {
      *timedOut = true;
      return std::nullopt;
    }
    auto chunk = GetProperty(window, property, true);
    if (!chunk || chunk->bytes.empty()) return text;
    text += chunk->bytes;
  }
}

PrimarySelection::PrimarySelection() : x_(std::make_unique<Connection>()) {}

PrimarySelection::~PrimarySelection() = default;

std::string PrimarySelection::Text() {
  // A slow owner's late answer to an earlier reading is not this reading's answer.
  while (auto* stale = xcb_poll_for_event(x_->get())) std::free(stale);
  auto owner = Await(x_->get(), xcb_get_selection_owner_reply,
                     xcb_get_selection_owner(x_->get(), XCB_ATOM_PRIMARY));
  if (!owner || owner->owner == XCB_WINDOW_NONE) return {};
  const Deadline deadline = std::chrono::steady_clock::now() + kOwnerPatience;
  bool timedOut = false;
  if (auto utf8 = x_->Convert(x_->Atom("UTF8_STRING"), deadline, &timedOut))
    return Utf8ToAnsi(UpToZero(*utf8));
  if (timedOut) return {};
  if (auto latin1 = x_->Convert(XCB_ATOM_STRING, deadline, &timedOut))
    return Utf8ToAnsi(Latin1ToUtf8(UpToZero(*latin1)));
  return {};
}

}  // namespace ressona::linux_ground
