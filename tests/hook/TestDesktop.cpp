#include "TestDesktop.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "x11/HandOver.h"

// Last: Xlib's macros clash with the names above.
#include <X11/Xlib-xcb.h>
#include <X11/extensions/XTest.h>

namespace llibreria_ressona {

namespace {

// Xlib's own handler would end the test process on any error.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

template <typename T>
std::unique_ptr<T, decltype(&std::free)> Owned(T* reply) {
  return {reply, &std::free};
}

xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
  auto reply = Owned(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

constexpr int kGenerousWaitMs = 10000;

}  // namespace

TestDesktop::TestDesktop() {
  XSetErrorHandler(IgnoreXError);
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) throw std::runtime_error("no X server on DISPLAY");
  XSetEventQueueOwner(display_, XCBOwnsEventQueue);
  connection_ = XGetXCBConnection(display_);
  root_ = DefaultRootWindow(display_);
  messageType_ = Intern(connection_, ressona::linux_ground::kMessageAtom);
  postType_ = Intern(connection_, ressona::linux_ground::kPostAtom);
}

TestDesktop::~TestDesktop() { XCloseDisplay(display_); }

xcb_window_t TestDesktop::MakeWindow(std::optional<std::uint32_t> owner,
                                     std::optional<xcb_window_t> id) {
  xcb_window_t window = id ? *id : xcb_generate_id(connection_);
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, 10, 10, 0,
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

xcb_keycode_t TestDesktop::KeycodeOf(std::uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  xcb_keycode_t first = setup->min_keycode;
  auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
  auto mapping = Owned(xcb_get_keyboard_mapping_reply(
      connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr));
  if (!mapping) throw std::runtime_error("no keyboard mapping");
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  int perKey = mapping->keysyms_per_keycode;
  for (int key = 0; key < count; ++key) {
    if (keysyms[key * perKey] == keysym) return static_cast<xcb_keycode_t>(first + key);
  }
  throw std::runtime_error("no key bears keysym " + std::to_string(keysym));
}

void TestDesktop::Key(std::uint32_t keysym, bool down) {
  XTestFakeKeyEvent(display_, KeycodeOf(keysym), down ? True : False, CurrentTime);
  XFlush(display_);
}

void TestDesktop::KeyDown(std::uint32_t keysym) { Key(keysym, true); }
void TestDesktop::KeyUp(std::uint32_t keysym) { Key(keysym, false); }

void TestDesktop::Tap(std::uint32_t keysym) {
  KeyDown(keysym);
  KeyUp(keysym);
}

void TestDesktop::Button(unsigned button, bool down) {
  XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
  XFlush(display_);
}

void TestDesktop::ButtonDown(unsigned button) { Button(button, true); }
void TestDesktop::ButtonUp(unsigned button) { Button(button, false); }

void TestDesktop::Click(unsigned button) {
  ButtonDown(button);
  ButtonUp(button);
}

void TestDesktop::Sync() {
  XFlush(display_);
  Owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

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
