// Shift, Ctrl and Alt read as held whichever hand's key the user holds, as Windows reports
// them: the hot keys' modifiers are read this way.
#include <gtest/gtest.h>

#include "common/VirtualKeys.h"
#include "x11/XTestInput.h"

namespace ressona::linux_ground {
namespace {

TEST(HeldModifiersTest, EitherHandsKeyHoldsTheModifier) {
  struct Case {
    std::uint8_t held;  // VK_LSHIFT (0xA0) … VK_RMENU (0xA5)
    int modifier;
  };
  const Case cases[] = {{0xA0, VK_SHIFT},   {0xA1, VK_SHIFT}, {0xA2, VK_CONTROL},
                        {0xA3, VK_CONTROL}, {0xA4, VK_MENU},  {0xA5, VK_MENU}};
  XTestInput input;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key 0x" << std::hex << int{c.held});
    input.KeyEvent(c.held, 0, 0);
    EXPECT_NE(input.GetKeyState(c.modifier) & 0x8000, 0);
    input.KeyEvent(c.held, 0, KEYEVENTF_KEYUP);
    EXPECT_EQ(input.GetKeyState(c.modifier) & 0x8000, 0);
  }
}

}  // namespace
}  // namespace ressona::linux_ground
