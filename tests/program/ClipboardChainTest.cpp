#include "ProgramFixture.h"

namespace ressona {
namespace {

class ClipboardChainTest : public ProgramFixture {};

TEST_F(ClipboardChainTest, ForwardsChangesToTheNextViewerAndKeepsTheChainWhole) {
  WindowHandle before = world.AddClipboardViewer();
  ASSERT_TRUE(Start());
  EXPECT_EQ(program().NextClipboardViewer, before);
  EXPECT_EQ(world.ViewerNotifications(before), 1) << "the first notification is not forwarded";

  world.SetClipboardText("Hola");
  EXPECT_EQ(world.ViewerNotifications(before), 2);

  WindowHandle after = world.AddClipboardViewer();
  world.RemoveClipboardViewer(before);  // told to us, as the window before it
  EXPECT_EQ(program().NextClipboardViewer, 0u);
  world.SetClipboardText("Adeu");
  EXPECT_EQ(world.ViewerNotifications(after), 2) << "one when it joined, one now";

  Main().ButtonSortir.UserClick();
  world.SetClipboardText("Ja no");
  EXPECT_EQ(world.ViewerNotifications(after), 3) << "the chain still reaches the others";
}

}  // namespace
}  // namespace ressona
