#include "TestDesktop.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "common/HandOver.h"

namespace llibreria_ressona {

namespace {

template <typename T>
std::unique_ptr<T, decltype(&std::free)> Owned(T* reply) {
  return {reply, &std::free};
}

constexpr int kGenerousWaitMs = 10000;

}  // namespace

TestDesktop::TestDesktop()
    : messageType_(x_.Atom(ressona::kMessageAtom)),
      postType_(x_.Atom(ressona::kPostAtom)) {}

xcb_window_t TestDesktop::MakeWindow(std::optional<std::uint32_t> owner,
                                     std::optional<xcb_window_t> id) {
  xcb_window_t window = id ? *id : xcb_generate_id(connection_);
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, x_.Root(), 0, 0, 10, 10, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  if (owner) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, messageType_,
                        XCB_ATOM_CARDINAL, 32, 1, &*owner);
  }
  Sync();
  return window;
}

void TestDesktop::DestroyWindow(xcb_window_t window) {
  xcb_destroy_window(connection_, window);
  Sync();
}

void TestDesktop::KeyDown(std::uint32_t keysym) { x_.FakeKey(x_.KeycodeOf(keysym), true); }
void TestDesktop::KeyUp(std::uint32_t keysym) { x_.FakeKey(x_.KeycodeOf(keysym), false); }

void TestDesktop::Tap(std::uint32_t keysym) {
  KeyDown(keysym);
  KeyUp(keysym);
}

xcb_keycode_t TestDesktop::KeycodeOf(std::uint32_t keysym) { return x_.KeycodeOf(keysym); }

void TestDesktop::TapKeycode(xcb_keycode_t keycode) {
  x_.FakeKey(keycode, true);
  x_.FakeKey(keycode, false);
}

void TestDesktop::ButtonDown(unsigned button) { x_.FakeButton(button, true); }
void TestDesktop::ButtonUp(unsigned button) { x_.FakeButton(button, false); }

void TestDesktop::Click(unsigned button) {
  ButtonDown(button);
  ButtonUp(button);
}

void TestDesktop::Sync() { x_.Sync(); }

void TestDesktop::Drain() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    auto owned = Owned(event);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) continue;
    auto* client = reinterpret_cast<xcb_client_message_event_t*>(event);
    if (client->type != postType_) continue;
    received_.push_back({client->window, client->format, client->data.data32[0],
                         client->data.data32[1], client->data.data32[2]});
  }
}

std::vector<Post> TestDesktop::PostsUntil(std::uint32_t last) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kGenerousWaitMs);
  std::vector<Post> posts;
  for (;;) {
    Drain();
    while (!received_.empty()) {
      posts.push_back(received_.front());
      received_.pop_front();
      if (posts.back().wParam == last) return posts;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
    if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
      ADD_FAILURE() << "code " << last << " never came";
      return posts;
    }
  }
}

std::vector<Post> TestDesktop::PostsSoFar() {
  Sync();
  Drain();
  std::vector<Post> posts(received_.begin(), received_.end());
  received_.clear();
  return posts;
}

}  // namespace llibreria_ressona
