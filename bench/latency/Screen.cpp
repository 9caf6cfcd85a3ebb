#include "Screen.h"

#include <poll.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace ressona::latency {

namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Own(Reply* reply) {
  return {reply, &std::free};
}

// Deep enough for a window manager's frame and a decoration window around the client.
constexpr int kDepth = 3;

}  // namespace

Screen::Screen() {
  const std::uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
  xcb_change_window_attributes(x_.Xcb(), x_.Root(), XCB_CW_EVENT_MASK, mask);
  x_.Sync();
}

std::optional<WindowId> Screen::FindIn(WindowId top, std::string_view prefix, int depth) {
  // Windows come and go while the harness looks at them; a stale id only has no caption and
  // no children.
  if (x_.Caption(top).starts_with(prefix)) return top;
  if (depth == 0) return std::nullopt;
  auto tree = Own(xcb_query_tree_reply(x_.Xcb(), xcb_query_tree(x_.Xcb(), top), nullptr));
  if (!tree) return std::nullopt;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  std::optional<WindowId> found;
  for (int i = 0; i < count && !found; ++i) found = FindIn(children[i], prefix, depth - 1);
  return found;
}

std::optional<WindowId> Screen::Find(std::string_view prefix) {
  auto tree = Own(xcb_query_tree_reply(x_.Xcb(), xcb_query_tree(x_.Xcb(), x_.Root()), nullptr));
  if (!tree) return std::nullopt;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  std::optional<WindowId> found;
  for (int i = 0; i < count && !found; ++i) {
    auto attributes = Own(xcb_get_window_attributes_reply(
        x_.Xcb(), xcb_get_window_attributes(x_.Xcb(), children[i]), nullptr));
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
      found = FindIn(children[i], prefix, kDepth);
  }
  return found;
}

std::optional<WindowId> Screen::WaitForCaption(std::string_view caption, Duration limit) {
  return test::XConnection::WaitForWindow(
      [&]() -> std::optional<WindowId> {
        std::optional<WindowId> window = Find(caption);
        if (window && x_.Caption(*window) == caption) return window;
        return std::nullopt;
      },
      std::chrono::ceil<milliseconds>(limit), milliseconds(10));
}

void Screen::Drain() {
  x_.Sync();
  while (xcb_generic_event_t* event = xcb_poll_for_event(x_.Xcb())) std::free(event);
}

std::optional<Instant> Screen::WaitForMap(std::string_view prefix, Duration limit) {
  const Instant until = Clock::now() + limit;
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_.Xcb())) {
      auto owned = Own(event);
      const Instant seen = Clock::now();
      if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
      auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (map->event == x_.Root() && FindIn(map->window, prefix, kDepth)) return seen;
    }
    const Instant now = Clock::now();
    if (now >= until) return std::nullopt;
    pollfd connection{xcb_get_file_descriptor(x_.Xcb()), POLLIN, 0};
    int left = static_cast<int>(std::chrono::ceil<milliseconds>(until - now).count());
    ::poll(&connection, 1, left);
  }
}

void Screen::PointAt(WindowId window, int x, int y, int clientHeight) {
  const test::WindowArea area = x_.Area(window);
  if (area.width == 0) return;
  x_.FakeMotion(area.x + x, area.y + area.height - clientHeight + y);
  x_.Sync();
  std::this_thread::sleep_for(milliseconds(50));
}

Instant Screen::Click() {
  Instant pressed = Clock::now();
  x_.FakeButton(1, true);
  x_.FakeButton(1, false);
  return pressed;
}

void Screen::Move(WindowId window, int x, int y) {
  const std::uint32_t place[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
  xcb_configure_window(x_.Xcb(), window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
  x_.Sync();
}

void Screen::PointAtScreen(int x, int y) {
  x_.FakeMotion(x, y);
  xcb_set_input_focus(x_.Xcb(), XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                      XCB_CURRENT_TIME);
  x_.Sync();
  std::this_thread::sleep_for(milliseconds(50));
}

Instant Screen::Type(std::initializer_list<unsigned long> keysyms) {
  std::vector<xcb_keycode_t> codes;
  for (unsigned long keysym : keysyms) codes.push_back(x_.KeycodeOf(keysym));
  Instant pressed = Clock::now();
  for (xcb_keycode_t code : codes) x_.FakeKey(code, true);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) x_.FakeKey(*code, false);
  return pressed;
}

Instant Screen::Flood(unsigned long keysym, int count, Duration every) {
  const xcb_keycode_t code = x_.KeycodeOf(keysym);
  const Instant start = Clock::now();
  for (int i = 0; i < count; ++i) {
    std::this_thread::sleep_until(start + i * every);
    x_.FakeKey(code, true);
    x_.FakeKey(code, false);
  }
  return Clock::now();
}

}  // namespace ressona::latency
