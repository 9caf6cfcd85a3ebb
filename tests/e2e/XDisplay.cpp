#include "XDisplay.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "support/ChildProcess.h"
#include "support/WaitUntil.h"

namespace ressona::e2e {

namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Own(Reply* reply) {
  return {reply, &std::free};
}

constexpr std::chrono::milliseconds kPollStep(50);

}  // namespace

XDisplay::~XDisplay() {
  for (WindowId cover : covers_) xcb_destroy_window(connection_, cover);
  x_.Sync();
}

bool XDisplay::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"/usr/bin/xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return test::RunTool(argv).exitCode == 0;
}

std::vector<WindowId> XDisplay::FindWindows(const std::string& namePattern, bool onlyVisible) {
  std::vector<std::string> argv{"/usr/bin/xdotool", "search"};
  if (onlyVisible) argv.push_back("--onlyvisible");
  argv.insert(argv.end(), {"--name", namePattern});
  std::istringstream lines(test::RunTool(argv).output);
  std::vector<WindowId> windows;
  for (unsigned long id; lines >> id;) windows.push_back(static_cast<WindowId>(id));
  return windows;
}

std::optional<WindowId> XDisplay::WaitForWindow(const std::string& namePattern,
                                                std::chrono::milliseconds limit, bool onlyVisible) {
  return test::XConnection::WaitForWindow(
      [&]() -> std::optional<WindowId> {
        std::vector<WindowId> windows = FindWindows(namePattern, onlyVisible);
        if (windows.empty()) return std::nullopt;
        return windows.front();
      },
      limit, kPollStep);
}

bool XDisplay::WaitUntilNoWindow(const std::string& namePattern, std::chrono::milliseconds limit) {
  return test::WaitUntil([&] { return FindWindows(namePattern, true).empty(); }, limit, kPollStep);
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

Geometry XDisplay::WindowGeometry(WindowId window) { return x_.Area(window); }

WindowId XDisplay::InputFocus() {
  auto focus =
      Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  return focus ? focus->focus : 0;
}

std::string XDisplay::Name(WindowId window) { return x_.Caption(window); }

WindowId XDisplay::ActiveWindow() {
  std::vector<std::uint32_t> active = x_.Property32(root_, "_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active.front();
}

bool XDisplay::Iconic(WindowId window) {
  constexpr std::uint32_t kIconicState = 3;
  std::vector<std::uint32_t> state = x_.Property32(window, "WM_STATE");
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
  std::vector<std::uint32_t> check = x_.Property32(root_, "_NET_SUPPORTING_WM_CHECK");
  if (check.empty()) return false;
  std::vector<std::uint32_t> itself = x_.Property32(check.front(), "_NET_SUPPORTING_WM_CHECK");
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
  event.type = x_.Atom("_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(connection_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection_);
  const bool answered = test::WaitUntil(
      [&] { return !x_.Property32(probe, "_NET_FRAME_EXTENTS").empty(); }, limit, kPollStep);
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
  event.type = x_.Atom("WM_PROTOCOLS");
  event.data.data32[0] = x_.Atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection_);
}

}  // namespace ressona::e2e
