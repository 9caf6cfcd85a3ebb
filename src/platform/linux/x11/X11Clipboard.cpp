#include "x11/X11Clipboard.h"

#include <QObject>
#include <QSocketNotifier>

#include <poll.h>
#include <xcb/xfixes.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

#include "common/Text.h"
#include "x11/ChangeFetcher.h"
#include "x11/SelectionFetch.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {

namespace {

using Deadline = std::chrono::steady_clock::time_point;
// How long one reading waits for the clipboard's owner, all its pieces together: a reading
// made when the owner changes as well as one the program asks for at any other time.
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
  xcb_window_t window = XCB_WINDOW_NONE;  // ours as owner
  std::uint8_t xfixesEvent = 0;           // 0 when the server has no XFixes
  WindowHandle viewer = 0;
  std::optional<std::string> ownText;  // served while we own CLIPBOARD, Windows-1252
  // The text fetched for the change whose WM_DRAWCLIPBOARD is being handled.
  std::optional<std::string> changeText;
  std::unique_ptr<SelectionFetch> changeFetch;
  std::unique_ptr<ChangeFetcher> changes;
  // The readings the program asks for outside a change.
  std::unique_ptr<SelectionFetch> directFetch;
  std::unique_ptr<QSocketNotifier> notifier;

  xcb_atom_t Clipboard() { return Atom("CLIPBOARD"); }
  void WatchOwner(bool on);
  // Every event already read from the connection or waiting on its socket.
  void HandleEvents();
  void Handle(xcb_generic_event_t* event);
  void Serve(const xcb_selection_request_event_t& request);
  void PutProperty(xcb_window_t target, xcb_atom_t property, xcb_atom_t type,
                   std::uint8_t format, const void* data, std::uint32_t count);
  // Handles events until done() holds or the deadline passes.
  void HandleEventsUntil(Deadline deadline, const std::function<bool()>& done);
  // The clipboard's text, waiting for the owner at most kOwnerPatience.
  std::string ReadNow();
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
  if (changeFetch->Handle(*event) || directFetch->Handle(*event)) return;
  std::uint8_t type = event->response_type & 0x7F;
  if (xfixesEvent != 0 && type == xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
    auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
    // No new owner: the owner went away and took its text. That is not a new clipboard.
    if (notify->owner != XCB_WINDOW_NONE && viewer != 0) changes->Changed();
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

void X11Clipboard::Connection::HandleEventsUntil(Deadline deadline,
                                                 const std::function<bool()>& done) {
  for (;;) {
    while (!done()) {
      auto event = Own(xcb_poll_for_event(get()));
      if (!event) break;
      Handle(event.get());
    }
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline -
                                                             std::chrono::steady_clock::now());
    if (done() || left.count() <= 0 || Broken()) return;
    pollfd socket{xcb_get_file_descriptor(get()), POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left.count()));
  }
}

std::string X11Clipboard::Connection::ReadNow() {
  std::optional<std::string> text;
  directFetch->Start(kOwnerPatience, [&text](std::string ansi) { text = std::move(ansi); });
  HandleEventsUntil(directFetch->Deadline(), [&text] { return text.has_value(); });
  directFetch->Cancel();
  return text.value_or("");
}

X11Clipboard::X11Clipboard(WindowMessages& ours, EventLoop& loop)
    : ours_(ours), loop_(loop), x_(std::make_unique<Connection>()) {
  x_->window = x_->CreateHelperWindow(XCB_EVENT_MASK_NO_EVENT);
  auto version = Await(x_->get(), xcb_xfixes_query_version_reply,
                       xcb_xfixes_query_version(x_->get(), 5, 0));
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(x_->get(), &xcb_xfixes_id);
  if (version && xfixes && xfixes->present) x_->xfixesEvent = xfixes->first_event;

  x_->changeFetch = std::make_unique<SelectionFetch>(*x_, x_->Clipboard());
  x_->directFetch = std::make_unique<SelectionFetch>(*x_, x_->Clipboard());
  // UI thread, from the loop: the viewer hears of the change once its text is in hand, and
  // reads that text at once from GetText while it handles the message.
  x_->changes = std::make_unique<ChangeFetcher>(
      *x_->changeFetch, loop_, kOwnerPatience, [this](const std::string& ansi) {
        WindowHandle viewer = x_->viewer;
        if (viewer == 0) return;
        // A handler may run the loop and so handle a later change inside this one.
        std::optional<std::string> outer = std::exchange(x_->changeText, ansi);
        struct Restore {
          Connection& x;
          std::optional<std::string>& outer;
          ~Restore() { x.changeText = std::move(outer); }
        } restore{*x_, outer};
        ours_.Dispatch(viewer, Message{WM_DRAWCLIPBOARD, 0, 0}, nullptr);
      });
  x_->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_->get()),
                                                   QSocketNotifier::Read);
  QObject::connect(x_->notifier.get(), &QSocketNotifier::activated,
                   [connection = x_.get()] { connection->HandleEvents(); });
  xcb_flush(x_->get());
}

X11Clipboard::~X11Clipboard() = default;

WindowHandle X11Clipboard::SetViewer(WindowHandle viewer) {
  x_->viewer = viewer;
  x_->WatchOwner(true);
  ours_.Dispatch(viewer, Message{WM_DRAWCLIPBOARD, 0, 0}, nullptr);
  return 0;
}

bool X11Clipboard::ChangeChain(WindowHandle remove, WindowHandle) {
  if (remove == 0 || remove != x_->viewer) return false;
  x_->viewer = 0;
  x_->WatchOwner(false);
  return true;
}

std::string X11Clipboard::GetText() {
  // A SelectionClear already here means our own text is gone.
  x_->HandleEvents();
  if (x_->ownText) return std::string(UpToZero(*x_->ownText));
  // Inside the handling of a change: the text fetched for it, without asking the owner again.
  if (x_->changeText) return *x_->changeText;
  std::string text = x_->ReadNow();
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
