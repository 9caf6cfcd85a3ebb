// Keystrokes injected through XTest reach the X server as real key events, and the keyboard
// state reads back what they did.
#include <gtest/gtest.h>

#include "common/VirtualKeys.h"
#include "x11/XTestInput.h"

namespace ressona::linux_ground {
namespace {

bool Down(std::int16_t state) { return (state & 0x8000) != 0; }
bool Toggled(std::int16_t state) { return (state & 0x0001) != 0; }

class XTestInputTest : public ::testing::Test {
 protected:
  XTestInput input;
  void Press(std::uint8_t vk) {
    input.KeyEvent(vk, 0, 0);
    input.KeyEvent(vk, 0, KEYEVENTF_KEYUP);
  }
};

TEST_F(XTestInputTest, AKeyHeldIsDownUntilReleased) {
  input.KeyEvent(VK_SHIFT, 0, 0);
  EXPECT_TRUE(Down(input.GetKeyState(VK_SHIFT)));
  input.KeyEvent(VK_SHIFT, 0, KEYEVENTF_KEYUP);
  EXPECT_FALSE(Down(input.GetKeyState(VK_SHIFT)));
}

TEST_F(XTestInputTest, NumLockPressesToggleItsLockState) {
  bool before = Toggled(input.GetKeyState(VK_NUMLOCK));
  Press(VK_NUMLOCK);
  EXPECT_NE(Toggled(input.GetKeyState(VK_NUMLOCK)), before);
  Press(VK_NUMLOCK);
  EXPECT_EQ(Toggled(input.GetKeyState(VK_NUMLOCK)), before);
}

TEST_F(XTestInputTest, ScanCodesAreThePcOnesForTheMainKeys) {
  EXPECT_EQ(input.MapVirtualKey('A', 0), 0x1Eu);
  EXPECT_EQ(input.MapVirtualKey(VK_CONTROL, 0), 0x1Du);
  EXPECT_EQ(input.MapVirtualKey(VK_SPACE, 0), 0x39u);
  EXPECT_EQ(input.MapVirtualKey('A', 1), 0u) << "only virtual key to scan code is known";
}

}  // namespace
}  // namespace ressona::linux_ground
