// Window messages between copies and from the hook library: sent ones run inside the
// sender's call, posted ones wait for the receiving copy's loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeForm.h"
#include "common/VirtualKeys.h"
#include "platform/sim/SimPlatform.h"

namespace ressona::sim {
namespace {

class MessagesTest : public ::testing::Test {
 protected:
  SimWorld world;
  SimPlatform a{world, "A"};
  SimPlatform b{world, "B"};
  ProbeForm formA{a, "FormPrincipal"};
};

TEST_F(MessagesTest, ASentMessageRunsInsideTheSendersCallEvenFromANestedProcessMessages) {
  std::vector<std::string> log;
  formA.OnMessage = [&](const Message& message) {
    log.push_back("A handles " + std::to_string(message.wParam));
    return std::intptr_t{42};
  };
  WindowHandle target = formA.Handle();
  a.loop().Post([&] { log.push_back("A's posted task"); });
  b.loop().Post([&] {
    log.push_back("B enters ProcessMessages");
    b.loop().ProcessMessages();
    log.push_back("B leaves ProcessMessages");
  });
  b.loop().Post([&] {
    log.push_back("B sends");
    log.push_back("B got " + std::to_string(b.desktop().SendMessage(target, Message{WM_USER, 7, 0})));
  });
  b.loop().ProcessMessages();

  EXPECT_EQ(log, (std::vector<std::string>{"B enters ProcessMessages", "B sends", "A handles 7",
                                           "B got 42", "B leaves ProcessMessages"}));
  world.RunFor(0);
  EXPECT_EQ(log.back(), "A's posted task");
  EXPECT_EQ(world.journal().EntriesOf("B"),
            (std::vector<std::string>{"desktop SendMessage " + std::to_string(target) + " 1024"}));
}

TEST_F(MessagesTest, APostedMessageWaitsForItsCopysLoopBehindEarlierTasks) {
  std::vector<std::string> log;
  formA.OnMessage = [&](const Message& message) {
    log.push_back("message " + std::to_string(message.msg));
    return std::intptr_t{0};
  };
  a.loop().Post([&] { log.push_back("task"); });
  world.PostMessage(formA.Handle(), Message{WM_USER + 1, 0, 0});
  EXPECT_TRUE(log.empty());

  b.loop().ProcessMessages();
  EXPECT_TRUE(log.empty());

  a.loop().ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"task", "message 1025"}));
}

TEST_F(MessagesTest, MessagesToAWindowThatIsGoneAreDropped) {
  WindowHandle gone;
  {
    ProbeForm closed(a, "Closed");
    gone = closed.Handle();
    world.PostMessage(gone, Message{WM_USER, 0, 0});
  }
  EXPECT_EQ(b.desktop().SendMessage(gone, Message{WM_USER, 0, 0}), 0);
  world.RunFor(10);
  EXPECT_FALSE(world.Exists(gone));
}

struct HookCase {
  const char* name;
  bool keyboardHook;
  bool mouseHook;
  std::vector<std::uintptr_t> expected;  // wParams of the WM_HOOK messages A's form gets
};

class HookTest : public MessagesTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookTest, TheUsersKeysAndClicksArePostedToTheWindowNamedInTheProfile) {
  const HookCase& c = GetParam();
  if (c.keyboardHook) a.inputHook().SetHookKeyBoard();
  if (c.mouseHook) a.inputHook().SetHookMouse();
  a.profile().WriteString("Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA",
                          std::to_string(formA.Handle()));

  world.PressKey(VK_F9);
  world.ReleaseLeftButton();
  EXPECT_TRUE(formA.received.empty());

  world.RunFor(0);
  std::vector<std::uintptr_t> got;
  for (const Message& message : formA.received) {
    EXPECT_EQ(message.msg, WM_HOOK);
    got.push_back(message.wParam);
  }
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, HookTest,
    ::testing::Values(HookCase{"None", false, false, {}},
                      HookCase{"Keyboard", true, false, {VK_F9}},
                      HookCase{"Mouse", false, true, {WM_LBUTTONUP}},
                      HookCase{"Both", true, true, {VK_F9, WM_LBUTTONUP}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessagesTest, TheHookReadsTheWindowAfreshForEachKeyAndStopsWhenUnhooked) {
  ProbeForm formB(b, "FormPrincipal");
  b.inputHook().SetHookKeyBoard();
  b.profile().WriteString("Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA",
                          std::to_string(formA.Handle()));
  world.PressKey(VK_F10);
  b.profile().WriteString("Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA",
                          std::to_string(formB.Handle()));
  world.PressKey(VK_F11);
  b.inputHook().UnHookKeyBoard();
  world.PressKey(VK_F7);
  world.RunFor(0);

  ASSERT_EQ(formA.received.size(), 1u);
  EXPECT_EQ(formA.received[0].wParam, VK_F10);
  ASSERT_EQ(formB.received.size(), 1u);
  EXPECT_EQ(formB.received[0].wParam, VK_F11);
  EXPECT_EQ(world.journal().Matching("hook"),
            (std::vector<std::string>{"hook SetHookKeyBoard", "hook UnHookKeyBoard"}));
}

}  // namespace
}  // namespace ressona::sim
