#include "XDisplay.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ChildProcess.h"

namespace ressona::e2e {

namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Own(Reply* reply) {
  return {reply, &std::free};
}

constexpr std::chrono::milliseconds kPollStep(50);

}  // namespace

XDisplay::XDisplay() {
  connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot connect to the X display");
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

XDisplay::~XDisplay() {
  for (WindowId cover : covers_) xcb_destroy_window(connection_, cover);
  xcb_disconnect(connection_);
}

bool XDisplay::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"/usr/bin/xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunTool(argv).exitCode == 0;
}

std::vector<WindowId> XDisplay::FindWindows(const std::string& namePattern, bool onlyVisible) {
  std::vector<std::string> argv{"/usr/bin/xdotool", "search"};
  if (onlyVisible) argv.push_back("--onlyvisible");
  argv.insert(argv.end(), {"--name", namePattern});
  std::istringstream lines(RunTool(argv).output);
  std::vector<WindowId> windows;
  for (unsigned long id; lines >> id;) windows.push_back(static_cast<WindowId>(id));
  return windows;
}

std::optional<WindowId> XDisplay::WaitForWindow(const std::string& namePattern,
                                                std::chrono::milliseconds limit, bool onlyVisible) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    std::vector<WindowId> windows = FindWindows(namePattern, onlyVisible);
    if (!windows.empty()) return windows.front();
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollStep);
  }
}

bool XDisplay::WaitUntilNoWindow(const std::string& namePattern, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!FindWindows(namePattern, true).empty()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollStep);
  }
  return true;
}

void XDisplay::Click(WindowId window, int x, int y, int clientHeight) {
  int top = WindowGeometry(window).height - clientHeight;
  // One connection moves and clicks, so the click lands where the pointer went; "--sync" would
  // wait for a motion event that never comes when the pointer is there already. The pointer
  // query at the end is a round trip: the server has made the click before it answers, so
  // whatever the test sends next reaches the program after the click.
  Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x),
           std::to_string(top + y), "click", "1", "getmouselocation"});
}

void XDisplay::PressKeys(WindowId window, const std::vector<std::string>& keys) {
  Xdotool({"windowfocus", "--sync", std::to_string(window)});
  std::vector<std::string> args{"key", "--delay", "50"};
  args.insert(args.end(), keys.begin(), keys.end());
  args.push_back("getmouselocation");  // a round trip, as in Click
  Xdotool(args);
}

Geometry XDisplay::WindowGeometry(WindowId window) {
  auto geometry =
      Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
  if (!geometry) return {};
  auto origin = Own(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
  if (!origin) return {};
  return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

WindowId XDisplay::InputFocus() {
  auto focus =
      Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  return focus ? focus->focus : 0;
}

xcb_atom_t XDisplay::Atom(const char* name) {
  auto length = static_cast<std::uint16_t>(std::strlen(name));
  auto reply = Own(
      xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, length, name), nullptr));
  if (!reply) return XCB_ATOM_NONE;
  return reply->atom;
}

std::vector<std::uint32_t> XDisplay::Property32(WindowId window, const char* name) {
  auto reply = Own(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
      nullptr));
  if (!reply || reply->format != 32) return {};
  auto* values = static_cast<std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::string XDisplay::PropertyText(WindowId window, xcb_atom_t property) {
  auto reply = Own(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
      nullptr));
  if (!reply || reply->format != 8) return {};
  auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return {text, text + xcb_get_property_value_length(reply.get())};
}

std::string XDisplay::Name(WindowId window) {
  std::string name = PropertyText(window, Atom("_NET_WM_NAME"));
  return name.empty() ? PropertyText(window, XCB_ATOM_WM_NAME) : name;
}

WindowId XDisplay::ActiveWindow() {
  std::vector<std::uint32_t> active = Property32(root_, "_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active.front();
}

bool XDisplay::Iconic(WindowId window) {
  constexpr std::uint32_t kIconicState = 3;
  std::vector<std::uint32_t> state = Property32(window, "WM_STATE");
  return !state.empty() && state.front() == kIconicState;
}

WindowId XDisplay::TopLevel(WindowId window) {
  for (;;) {
    auto tree =
        Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    if (!tree || tree->parent == root_ || tree->parent == XCB_WINDOW_NONE) return window;
    window = tree->parent;
  }
}

bool XDisplay::StackedAbove(WindowId upper, WindowId lower) {
  WindowId upperTop = TopLevel(upper);
  WindowId lowerTop = TopLevel(lower);
  auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
  if (!tree) return false;
  // The server lists the root's children from the bottom up.
  xcb_window_t* children = xcb_query_tree_children(tree.get());
  int count = xcb_query_tree_children_length(tree.get());
  int upperAt = -1, lowerAt = -1;
  for (int i = 0; i < count; ++i) {
    if (children[i] == upperTop) upperAt = i;
    if (children[i] == lowerTop) lowerAt = i;
  }
  return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

bool XDisplay::WindowManagerRunning() {
  std::vector<std::uint32_t> check = Property32(root_, "_NET_SUPPORTING_WM_CHECK");
  if (check.empty()) return false;
  std::vector<std::uint32_t> itself = Property32(check.front(), "_NET_SUPPORTING_WM_CHECK");
  return !itself.empty() && itself.front() == check.front();
}

// The window manager answers _NET_REQUEST_FRAME_EXTENTS for a window of ours by setting
// _NET_FRAME_EXTENTS on it, and it takes requests in the order the server passes them on.
bool XDisplay::SyncWithWindowManager(std::chrono::milliseconds limit) {
  WindowId probe = xcb_generate_id(connection_);
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = probe;
  event.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(connection_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection_);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool answered = false;
  while (!(answered = !Property32(probe, "_NET_FRAME_EXTENTS").empty()) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kPollStep);
  xcb_destroy_window(connection_, probe);
  xcb_flush(connection_);
  return answered;
}

WindowId XDisplay::CoverWith(const Geometry& area) {
  WindowId cover = xcb_generate_id(connection_);
  std::uint32_t values[] = {1};  // override-redirect: placed where asked, no window manager frame
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, cover, root_,
                    static_cast<std::int16_t>(area.x), static_cast<std::int16_t>(area.y),
                    static_cast<std::uint16_t>(area.width), static_cast<std::uint16_t>(area.height),
                    0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(connection_, cover);
  std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
  xcb_configure_window(connection_, cover, XCB_CONFIG_WINDOW_STACK_MODE, above);
  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, cover, XCB_CURRENT_TIME);
  // A round trip: the server has done all of the above when it answers.
  Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  covers_.push_back(cover);
  return cover;
}

void XDisplay::AskToClose(WindowId window) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = Atom("WM_PROTOCOLS");
  event.data.data32[0] = Atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection_);
}

}  // namespace ressona::e2e
