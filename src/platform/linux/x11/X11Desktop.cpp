#include "x11/X11Desktop.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "common/HandOver.h"
#include "common/Text.h"
#include "x11/TextProperty.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {

namespace {

constexpr std::uint32_t kNetWmStateRemove = 0;
constexpr std::uint32_t kSourcePager = 2;  // _NET_ACTIVE_WINDOW: asked for by the user's tool

bool Contains(const std::vector<std::uint32_t>& items, std::uint32_t wanted) {
  return std::find(items.begin(), items.end(), wanted) != items.end();
}

std::vector<xcb_window_t> Children(XcbConnection& x, xcb_window_t window) {
  auto tree = Await(x.get(), xcb_query_tree_reply, xcb_query_tree(x.get(), window));
  if (!tree) return {};
  xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

xcb_window_t Parent(XcbConnection& x, xcb_window_t window) {
  auto tree = Await(x.get(), xcb_query_tree_reply, xcb_query_tree(x.get(), window));
  if (!tree) return XCB_WINDOW_NONE;
  return tree->parent;
}

bool HasWmState(XcbConnection& x, xcb_window_t window) {
  return x.GetProperty(window, x.Atom("WM_STATE")).has_value();
}

// A window manager puts the application's window inside frames of its own; the application's
// window is the first one down the tree that carries WM_STATE. Without a window manager
// there is none, and the root's child is the application's window.
xcb_window_t ClientWindow(XcbConnection& x, xcb_window_t rootChild) {
  std::deque<xcb_window_t> pending{rootChild};
  while (!pending.empty()) {
    xcb_window_t window = pending.front();
    pending.pop_front();
    if (HasWmState(x, window)) return window;
    for (xcb_window_t child : Children(x, window)) pending.push_back(child);
  }
  return rootChild;
}

bool WindowManagerSupports(XcbConnection& x, const std::string& feature) {
  // EWMH: a running window manager's check window names itself; a stale root property does not.
  xcb_atom_t check = x.Atom("_NET_SUPPORTING_WM_CHECK");
  auto fromRoot = x.GetProperty(x.Root(), check);
  if (!fromRoot || fromRoot->Items32().empty()) return false;
  xcb_window_t checkWindow = fromRoot->Items32()[0];
  auto fromItself = x.GetProperty(checkWindow, check);
  if (!fromItself || fromItself->Items32().empty() || fromItself->Items32()[0] != checkWindow) {
    return false;
  }
  auto supported = x.GetProperty(x.Root(), x.Atom("_NET_SUPPORTED"));
  return supported && Contains(supported->Items32(), x.Atom(feature));
}

// A request to the window manager about window, as EWMH asks: sent to the root.
void AskWindowManager(XcbConnection& x, xcb_window_t window, const std::string& type,
                      std::initializer_list<std::uint32_t> data) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = x.Atom(type);
  std::size_t i = 0;
  for (std::uint32_t value : data) event.data.data32[i++] = value;
  x.Forget(xcb_send_event_checked(
      x.get(), 0, x.Root(),
      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
      reinterpret_cast<const char*>(&event)));
}

void MapRaised(XcbConnection& x, xcb_window_t window) {
  x.Forget(xcb_map_window_checked(x.get(), window));
  std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
  x.Forget(xcb_configure_window_checked(x.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, above));
}

std::string TextToUtf8(XcbConnection& x, const XProperty& text) {
  std::string_view bytes = text.bytes;
  bytes = bytes.substr(0, bytes.find('\0'));
  if (text.type == x.Atom("UTF8_STRING")) return std::string(bytes);
  if (text.type == x.Atom("COMPOUND_TEXT")) return CompoundTextToUtf8(bytes);
  return Latin1ToUtf8(bytes);
}

}  // namespace

struct X11Desktop::Connection : XcbConnection {
  std::uint32_t lastSerial = 0;

  std::intptr_t HandOver(xcb_window_t target, const Message& message);

 private:
  std::intptr_t AwaitReply(xcb_window_t target, xcb_window_t replyWindow, std::uint32_t serial);
};

X11Desktop::X11Desktop(WindowMessages& ours)
    : ours_(ours), x_(std::make_unique<Connection>()) {}

X11Desktop::~X11Desktop() = default;

std::vector<WindowHandle> X11Desktop::TopLevelWindows() {
  std::vector<xcb_window_t> children = Children(*x_, x_->Root());
  std::vector<xcb_get_window_attributes_cookie_t> cookies;
  cookies.reserve(children.size());
  for (xcb_window_t child : children) {
    cookies.push_back(xcb_get_window_attributes(x_->get(), child));
  }
  std::vector<XPtr<xcb_get_window_attributes_reply_t>> attributes;
  attributes.reserve(children.size());
  for (auto cookie : cookies) {
    attributes.push_back(Await(x_->get(), xcb_get_window_attributes_reply, cookie));
  }
  // The server lists the children bottom to top; Windows lists the topmost first.
  std::vector<WindowHandle> windows;
  for (std::size_t i = children.size(); i-- > 0;) {
    if (!attributes[i] || attributes[i]->_class == XCB_WINDOW_CLASS_INPUT_ONLY) continue;
    windows.push_back(ClientWindow(*x_, children[i]));
  }
  return windows;
}

std::string X11Desktop::WindowCaption(WindowHandle window) {
  auto id = static_cast<xcb_window_t>(window);
  auto name = x_->GetProperty(id, x_->Atom("_NET_WM_NAME"));
  if (!name || name->type != x_->Atom("UTF8_STRING")) name = x_->GetProperty(id, XCB_ATOM_WM_NAME);
  if (!name) return {};
  return Utf8ToAnsi(TextToUtf8(*x_, *name));
}

std::string X11Desktop::WindowClassName(WindowHandle window) {
  auto wmClass = x_->GetProperty(static_cast<xcb_window_t>(window), XCB_ATOM_WM_CLASS);
  if (!wmClass) return {};
  // "instance\0class\0"
  std::string_view bytes = wmClass->bytes;
  auto end = bytes.find('\0');
  if (end == std::string_view::npos) return {};
  bytes.remove_prefix(end + 1);
  return Utf8ToAnsi(Latin1ToUtf8(bytes.substr(0, bytes.find('\0'))));
}

bool X11Desktop::IsRunningCopy(WindowHandle window) {
  if (window == 0 || window > UINT32_MAX) return false;
  return x_->GetProperty(static_cast<xcb_window_t>(window), x_->Atom(kMessageAtom)).has_value();
}

void X11Desktop::Restore(WindowHandle window) {
  auto id = static_cast<xcb_window_t>(window);
  xcb_atom_t hidden = x_->Atom("_NET_WM_STATE_HIDDEN");
  auto state = x_->GetProperty(id, x_->Atom("_NET_WM_STATE"));
  if (state && Contains(state->Items32(), hidden) && WindowManagerSupports(*x_, "_NET_WM_STATE")) {
    AskWindowManager(*x_, id, "_NET_WM_STATE", {kNetWmStateRemove, hidden, 0, kSourcePager});
  }
  // Mapping an iconic window is how ICCCM asks a window manager to bring it back.
  MapRaised(*x_, id);
  xcb_flush(x_->get());
}

void X11Desktop::SetForeground(WindowHandle window) {
  auto id = static_cast<xcb_window_t>(window);
  if (WindowManagerSupports(*x_, "_NET_ACTIVE_WINDOW")) {
    AskWindowManager(*x_, id, "_NET_ACTIVE_WINDOW", {kSourcePager, XCB_CURRENT_TIME, 0});
  } else {
    MapRaised(*x_, id);
    x_->Forget(xcb_set_input_focus_checked(x_->get(), XCB_INPUT_FOCUS_PARENT, id,
                                           XCB_CURRENT_TIME));
  }
  xcb_flush(x_->get());
}

WindowHandle X11Desktop::ForegroundWindow() {
  // A window manager that has gone may leave its last active window on the root.
  auto active = WindowManagerSupports(*x_, "_NET_ACTIVE_WINDOW")
                    ? x_->GetProperty(x_->Root(), x_->Atom("_NET_ACTIVE_WINDOW"))
                    : std::nullopt;
  if (active) {
    auto items = active->Items32();
    if (!items.empty() && items[0] != XCB_WINDOW_NONE) return items[0];
  }
  auto focus = Await(x_->get(), xcb_get_input_focus_reply, xcb_get_input_focus(x_->get()));
  if (!focus) return 0;
  xcb_window_t window = focus->focus;
  if (window == XCB_INPUT_FOCUS_POINTER_ROOT) {
    // Focus follows the pointer: the window under it has the keyboard.
    auto pointer =
        Await(x_->get(), xcb_query_pointer_reply, xcb_query_pointer(x_->get(), x_->Root()));
    window = pointer ? pointer->child : xcb_window_t{XCB_WINDOW_NONE};
  }
  if (window == XCB_WINDOW_NONE || window == x_->Root()) return 0;
  // Up to the nearest window with WM_STATE, else to the root's child and down to its client.
  for (;;) {
    if (HasWmState(*x_, window)) return window;
    xcb_window_t parent = Parent(*x_, window);
    if (parent == XCB_WINDOW_NONE) return 0;
    if (parent == x_->Root()) return ClientWindow(*x_, window);
    window = parent;
  }
}

std::intptr_t X11Desktop::SendMessage(WindowHandle target, const Message& message) {
  std::intptr_t result = 0;
  if (ours_.Dispatch(target, message, &result)) return result;
  if (target == 0 || target > UINT32_MAX) return 0;
  return x_->HandOver(static_cast<xcb_window_t>(target), message);
}

// Only X11 applications, through XWayland, can be watched and driven there; the others
// neither report their keys nor receive ours.
bool X11Desktop::SomeApplicationsOutOfReach() {
  const char* session = std::getenv("XDG_SESSION_TYPE");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (session && std::string_view(session) == "wayland") || (wayland && *wayland);
}

std::intptr_t X11Desktop::Connection::HandOver(xcb_window_t target, const Message& message) {
  if (!GetProperty(target, Atom(kMessageAtom))) return 0;
  // What an earlier hand-over left behind (late notifications about its target) is stale.
  while (auto* stale = xcb_poll_for_queued_event(get())) std::free(stale);

  xcb_window_t replyWindow = CreateHelperWindow(XCB_EVENT_MASK_NO_EVENT);
  // Watching first: a target that goes away after this point reports its DestroyNotify.
  std::uint32_t watch[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  bool present =
      Succeeded(xcb_change_window_attributes_checked(get(), target, XCB_CW_EVENT_MASK, watch));

  std::intptr_t result = 0;
  if (present) {
    std::uint32_t serial = ++lastSerial;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = Atom(kMessageAtom);
    event.data.data32[0] = message.msg;
    event.data.data32[1] = static_cast<std::uint32_t>(message.wParam);
    event.data.data32[2] = ToWire(message.lParam);
    event.data.data32[3] = replyWindow;
    event.data.data32[4] = serial;
    // No event mask: the event goes to the client that made the target window.
    bool sent = Succeeded(xcb_send_event_checked(get(), 0, target, XCB_EVENT_MASK_NO_EVENT,
                                                 reinterpret_cast<const char*>(&event)));
    if (sent) result = AwaitReply(target, replyWindow, serial);
    std::uint32_t none[] = {XCB_EVENT_MASK_NO_EVENT};
    Forget(xcb_change_window_attributes_checked(get(), target, XCB_CW_EVENT_MASK, none));
  }
  xcb_destroy_window(get(), replyWindow);
  xcb_flush(get());
  return result;
}

// Blocks on the connection with no time-out, as SendMessage does: the target answers,
// or goes away, or the X server does.
std::intptr_t X11Desktop::Connection::AwaitReply(xcb_window_t target, xcb_window_t replyWindow,
                                                 std::uint32_t serial) {
  xcb_atom_t replyType = Atom(kReplyAtom);
  while (auto event = Own(xcb_wait_for_event(get()))) {
    switch (event->response_type & 0x7F) {
      case XCB_CLIENT_MESSAGE: {
        auto* reply = reinterpret_cast<xcb_client_message_event_t*>(event.get());
        if (reply->window == replyWindow && reply->type == replyType &&
            reply->data.data32[0] == serial) {
          return FromWire(reply->data.data32[1]);
        }
        break;
      }
      case XCB_DESTROY_NOTIFY: {
        auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event.get());
        if (destroyed->window == target) return 0;
        break;
      }
      default:
        break;
    }
  }
  return 0;
}

}  // namespace ressona::linux_ground
