// The questions the program asks at every hook message (NumLock's state, the modifiers held,
// whether what is typed is private) are answered from the events the server has sent, with
// no round trip: each is asked while another client holds the whole server, when a question
// that needed the server's answer would wait until it let go.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "common/VirtualKeys.h"
#include "support/WaitUntil.h"
#include "support/XConnection.h"
#include "x11/KeyboardWatch.h"
#include "x11/X11KeyboardPrivacy.h"
#include "x11/XTestInput.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::uint32_t kNumLock = 0xFF7F, kShiftLeft = 0xFFE1, kControlRight = 0xFFE4;

// Runs `questions` on a thread of its own while another client holds the server grabbed, so
// that any request of theirs waits for the grab to end. True when they all returned within
// `limit`; the grab ends either way, and the thread with it.
bool AnsweredWhileServerHeld(const std::function<void()>& questions,
                             milliseconds limit = seconds(10)) {
  XcbConnection holder;
  xcb_grab_server(holder.get());
  Await(holder.get(), xcb_get_input_focus_reply, xcb_get_input_focus(holder.get()));
  std::atomic<bool> answered{false};
  std::thread asker([&] {
    questions();
    answered = true;
  });
  const bool inTime = test::WaitUntil([&] { return answered.load(); }, limit);
  xcb_ungrab_server(holder.get());
  xcb_flush(holder.get());
  asker.join();
  return inTime;
}

// Another client's key press and release, done once the server has made them.
void Tap(test::XConnection& user, std::uint32_t keysym) {
  const xcb_keycode_t key = user.KeycodeOf(keysym);
  user.FakeKey(key, true);
  user.FakeKey(key, false);
  user.Sync();
}

TEST(KeyboardStateTest, AQuestionThatNeedsTheServerWaitsWhileItIsHeld) {
  KeyboardWatch watch;
  EXPECT_FALSE(AnsweredWhileServerHeld([&] { watch.Sync(); }, milliseconds(500)))
      << "the server's grab does not hold back a round trip: the other tests prove nothing";
}

TEST(KeyboardStateTest, ChangesMadeByAnotherClientAreKnownWithoutAsking) {
  struct Case {
    const char* what;
    std::uint32_t keysym;
    bool heldDown;  // held while asked, else pressed and let go (a lock)
    int vk;
    std::int16_t bit;
  };
  const Case cases[] = {{"NumLock switched", kNumLock, false, VK_NUMLOCK, 0x0001},
                        {"left Shift held", kShiftLeft, true, VK_SHIFT, std::int16_t(0x8000)},
                        {"right Ctrl held", kControlRight, true, VK_CONTROL, std::int16_t(0x8000)}};
  XTestInput input;
  test::XConnection user;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto on = [&] { return (input.GetKeyState(c.vk) & c.bit) != 0; };
    const bool before = on();
    const xcb_keycode_t key = user.KeycodeOf(c.keysym);
    user.FakeKey(key, true);
    if (!c.heldDown) user.FakeKey(key, false);
    user.Sync();
    ASSERT_TRUE(test::WaitUntil([&] { return on() != before; }, seconds(5)))
        << "the change never showed";

    bool seen = before;
    EXPECT_TRUE(AnsweredWhileServerHeld([&] {
      for (int message = 0; message < 100; ++message) seen = on();
    }));
    EXPECT_NE(seen, before);

    if (!c.heldDown) user.FakeKey(key, true);
    user.FakeKey(key, false);
    user.Sync();
    EXPECT_TRUE(test::WaitUntil([&] { return on() == before; }, seconds(5)));
  }
}

// While the user types, one probe of the grabs serves the keys after it (the reuse is made
// long here so that a slow machine cannot let it lapse).
class PrivacyWhileTypingTest : public ::testing::Test {
 protected:
  KeyboardWatch watch_;
  X11KeyboardPrivacy privacy_{watch_, std::chrono::minutes(1)};
  test::XConnection user_;
};

TEST_F(PrivacyWhileTypingTest, KeysTypedAfterAProbeAreAnsweredWithoutAnother) {
  Tap(user_, kShiftLeft);
  ASSERT_FALSE(privacy_.Private());
  Tap(user_, kShiftLeft);
  bool anyPrivate = true;
  EXPECT_TRUE(AnsweredWhileServerHeld([&] {
    anyPrivate = false;
    for (int message = 0; message < 100; ++message) anyPrivate = anyPrivate || privacy_.Private();
  }));
  EXPECT_FALSE(anyPrivate);
}

// A screen locker maps its window before it grabs: the keys typed into it are never judged by
// the probe made before it came.
TEST_F(PrivacyWhileTypingTest, AWindowMappedEndsTheReuse) {
  Tap(user_, kShiftLeft);
  ASSERT_FALSE(privacy_.Private());

  XcbConnection locker;
  const xcb_window_t window = xcb_generate_id(locker.get());
  const std::uint32_t overrideRedirect = 1;
  xcb_create_window(locker.get(), XCB_COPY_FROM_PARENT, window, locker.Root(), 0, 0, 100, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
  xcb_map_window(locker.get(), window);
  ASSERT_TRUE(test::WaitUntil(
      [&] {
        auto grab = Await(locker.get(), xcb_grab_keyboard_reply,
                          xcb_grab_keyboard(locker.get(), 0, window, XCB_CURRENT_TIME,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        return grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
      },
      seconds(5)));
  Tap(user_, kShiftLeft);
  EXPECT_TRUE(privacy_.Private());

  xcb_ungrab_keyboard(locker.get(), XCB_CURRENT_TIME);
  xcb_destroy_window(locker.get(), window);
  Await(locker.get(), xcb_get_input_focus_reply, xcb_get_input_focus(locker.get()));
  EXPECT_FALSE(privacy_.Private());
}

}  // namespace
}  // namespace ressona::linux_ground
