#include "x11/X11Clipboard.h"

#include <QObject>
#include <QSocketNotifier>

#include <poll.h>
#include <xcb/xfixes.h>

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
// How long one reading waits for the clipboard's owner, all its pieces together.
constexpr std::chrono::milliseconds kOwnerPatience{1000};

// For STRING requests: Windows-1252 and Latin-1 agree but for 0x80..0x9F.
std::string AnsiToLatin1(std::string_view ansi) {
  std::string latin1(ansi);
  for (char& c : latin1) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte < 0xA0) c = '?';
  }
  return latin1;
}

// Clipboard text ends at its first zero, as CF_TEXT does.
std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

struct X11Clipboard::Connection : XcbConnection {
  xcb_window_t window = XCB_WINDOW_NONE;  // ours as requestor and as owner
  std::uint8_t xfixesEvent = 0;           // 0 when the server has no XFixes
  // The viewer; the notifications still queued on the loop look at it before delivering.
  std::shared_ptr<WindowHandle> viewer = std::make_shared<WindowHandle>(0);
  std::optional<std::string> ownText;  // served while we own CLIPBOARD, Windows-1252
  std::function<void()> onChange;
  std::unique_ptr<QSocketNotifier> notifier;

  xcb_atom_t Clipboard() { return Atom("CLIPBOARD"); }
  void WatchOwner(bool on);
  // Every event already read from the connection or waiting on its socket.
  void HandleEvents();
  void Handle(xcb_generic_event_t* event);
  void Serve(const xcb_selection_request_event_t& request);
  void PutProperty(xcb_window_t target, xcb_atom_t property, xcb_atom_t type,
                   std::uint8_t format, const void* data, std::uint32_t count);
  // The selection converted to target; nullopt when the owner refuses or is too slow.
  std::optional<std::string> Convert(xcb_atom_t target, Deadline deadline, bool* timedOut);
  // The first event that is wanted, handling the others meanwhile; null at the deadline.
  XPtr<xcb_generic_event_t> WaitFor(Deadline deadline,
                                    const std::function<bool(xcb_generic_event_t*)>& wanted);
};

void X11Clipboard::Connection::WatchOwner(bool on) {
  if (xfixesEvent == 0) return;
  xcb_xfixes_select_selection_input(
      get(), window, Clipboard(), on ? XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER : 0);
  xcb_flush(get());
}

void X11Clipboard::Connection::HandleEvents() {
  while (auto event = Own(xcb_poll_for_event(get()))) Handle(event.get());
}

void X11Clipboard::Connection::Handle(xcb_generic_event_t* event) {
  std::uint8_t type = event->response_type & 0x7F;
  if (xfixesEvent != 0 && type == xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
    auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
    // No new owner: the owner went away and took its text. That is not a new clipboard.
    if (notify->owner != XCB_WINDOW_NONE) onChange();
  } else if (type == XCB_SELECTION_REQUEST) {
    Serve(*reinterpret_cast<xcb_selection_request_event_t*>(event));
  } else if (type == XCB_SELECTION_CLEAR) {
    ownText.reset();
  }
}

void X11Clipboard::Connection::PutProperty(xcb_window_t target, xcb_atom_t property,
                                           xcb_atom_t type, std::uint8_t format,
                                           const void* data, std::uint32_t count) {
  // The requestor may be gone already; its error is of no concern.
  Forget(xcb_change_property_checked(get(), XCB_PROP_MODE_REPLACE, target, property, type,
                                     format, count, data));
}

void X11Clipboard::Connection::Serve(const xcb_selection_request_event_t& request) {
  xcb_selection_notify_event_t answer{};
  answer.response_type = XCB_SELECTION_NOTIFY;
  answer.time = request.time;
  answer.requestor = request.requestor;
  answer.selection = request.selection;
  answer.target = request.target;
  answer.property = XCB_ATOM_NONE;
  // Old clients name no property: the target's name serves as one.
  xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
  xcb_atom_t utf8 = Atom("UTF8_STRING");
  xcb_atom_t targets = Atom("TARGETS");
  if (ownText && request.selection == Clipboard() && request.owner == window) {
    std::optional<std::string> text;
    if (request.target == targets) {
      xcb_atom_t offered[] = {targets, utf8, XCB_ATOM_STRING};
      PutProperty(request.requestor, property, XCB_ATOM_ATOM, 32, offered, 3);
      answer.property = property;
    } else if (request.target == utf8) {
      text = AnsiToUtf8(*ownText);
    } else if (request.target == XCB_ATOM_STRING) {
      text = AnsiToLatin1(*ownText);
    }
    // A text too long for one request would need an INCR transfer; it is refused instead.
    std::size_t limit = std::size_t{xcb_get_maximum_request_length(get())} * 4 - 64;
    if (text && text->size() <= limit) {
      PutProperty(request.requestor, property, request.target, 8, text->data(),
                  static_cast<std::uint32_t>(text->size()));
      answer.property = property;
    }
  }
  Forget(xcb_send_event_checked(get(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                                reinterpret_cast<const char*>(&answer)));
  xcb_flush(get());
}

XPtr<xcb_generic_event_t> X11Clipboard::Connection::WaitFor(
    Deadline deadline, const std::function<bool(xcb_generic_event_t*)>& wanted) {
  for (;;) {
    while (auto event = Own(xcb_poll_for_event(get()))) {
      if (wanted(event.get())) return event;
      Handle(event.get());
    }
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline -
                                                             std::chrono::steady_clock::now());
    if (left.count() <= 0 || Broken()) return Own<xcb_generic_event_t>(nullptr);
    pollfd socket{xcb_get_file_descriptor(get()), POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left.count()));
  }
}

std::optional<std::string> X11Clipboard::Connection::Convert(xcb_atom_t target,
                                                             Deadline deadline,
                                                             bool* timedOut) {
  xcb_atom_t property = Atom("_RESSONA_SELECTION");
  xcb_delete_property(get(), window, property);
  xcb_convert_selection(get(), window, Clipboard(), target, property, XCB_CURRENT_TIME);
  xcb_flush(get());
  auto notified = WaitFor(deadline, [&](xcb_generic_event_t* event) {
    if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
    auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
    return notify->requestor == window && notify->selection == Clipboard() &&
           notify->target == target;
  });
  if (!notified) {
    *timedOut = true;
    return std::nullopt;
  }
  if (reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property == XCB_ATOM_NONE) {
    return std::nullopt;
  }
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

X11Clipboard::X11Clipboard(WindowMessages& ours, EventLoop& loop)
    : ours_(ours), loop_(loop), x_(std::make_unique<Connection>()) {
  x_->window = x_->CreateHelperWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
  auto version = Await(x_->get(), xcb_xfixes_query_version_reply,
                       xcb_xfixes_query_version(x_->get(), 5, 0));
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(x_->get(), &xcb_xfixes_id);
  if (version && xfixes && xfixes->present) x_->xfixesEvent = xfixes->first_event;

  // UI thread, from the socket notifier or from a wait inside GetText: the viewer hears of
  // the change through the loop.
  x_->onChange = [this] {
    WindowHandle viewer = *x_->viewer;
    if (viewer == 0) return;
    std::weak_ptr<WindowHandle> watched = x_->viewer;
    loop_.Post([&ours = ours_, watched, viewer] {
      auto current = watched.lock();
      if (current && *current == viewer) {
        ours.Dispatch(viewer, Message{WM_DRAWCLIPBOARD, 0, 0}, nullptr);
      }
    });
  };
  x_->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_->get()),
                                                   QSocketNotifier::Read);
  QObject::connect(x_->notifier.get(), &QSocketNotifier::activated,
                   [connection = x_.get()] { connection->HandleEvents(); });
  xcb_flush(x_->get());
}

X11Clipboard::~X11Clipboard() = default;

WindowHandle X11Clipboard::SetViewer(WindowHandle viewer) {
  *x_->viewer = viewer;
  x_->WatchOwner(true);
  ours_.Dispatch(viewer, Message{WM_DRAWCLIPBOARD, 0, 0}, nullptr);
  return 0;
}

bool X11Clipboard::ChangeChain(WindowHandle remove, WindowHandle) {
  if (remove == 0 || remove != *x_->viewer) return false;
  *x_->viewer = 0;
  x_->WatchOwner(false);
  return true;
}

std::string X11Clipboard::GetText() {
  // A SelectionClear already here means our own text is gone.
  x_->HandleEvents();
  if (x_->ownText) return std::string(UpToZero(*x_->ownText));
  auto owner = Await(x_->get(), xcb_get_selection_owner_reply,
                     xcb_get_selection_owner(x_->get(), x_->Clipboard()));
  std::string text;
  if (owner && owner->owner != XCB_WINDOW_NONE) {
    Deadline deadline = std::chrono::steady_clock::now() + kOwnerPatience;
    bool timedOut = false;
    if (auto utf8 = x_->Convert(x_->Atom("UTF8_STRING"), deadline, &timedOut)) {
      text = Utf8ToAnsi(UpToZero(*utf8));
    } else if (!timedOut) {
      if (auto latin1 = x_->Convert(XCB_ATOM_STRING, deadline, &timedOut)) {
        text = Utf8ToAnsi(Latin1ToUtf8(UpToZero(*latin1)));
      }
    }
  }
  // Events read along with the replies would wait for the socket notifier in vain.
  x_->HandleEvents();
  return text;
}

void X11Clipboard::SetText(const std::string& text) {
  x_->ownText = text;
  xcb_set_selection_owner(x_->get(), x_->window, x_->Clipboard(), XCB_CURRENT_TIME);
  auto owner = Await(x_->get(), xcb_get_selection_owner_reply,
                     xcb_get_selection_owner(x_->get(), x_->Clipboard()));
  if (!owner || owner->owner != x_->window) x_->ownText.reset();
  x_->HandleEvents();
}

}  // namespace ressona::linux_ground
