// The clipboard's viewer chain and the editor's copying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyPresses.h"
#include "ProbeForm.h"
#include "platform/sim/SimEditor.h"
#include "platform/sim/SimPlatform.h"

namespace ressona::sim {
namespace {

// A copy's window in the viewer chain, forwarding as a well-behaved viewer must.
class ViewerForm : public ProbeForm {
 public:
  explicit ViewerForm(SimPlatform& copy) : ProbeForm(copy, "FormPrincipal"), copy_(copy) {
    OnMessage = [this](const Message& message) {
      if (message.msg == WM_DRAWCLIPBOARD) {
        ++notifications;
        if (next) copy_.desktop().SendMessage(next, message);
      } else if (message.msg == WM_CHANGECBCHAIN) {
        if (message.wParam == next) {
          next = static_cast<WindowHandle>(message.lParam);
        } else if (next) {
          copy_.desktop().SendMessage(next, message);
        }
      }
      return std::intptr_t{0};
    };
  }
  void Join() { next = copy_.clipboard().SetViewer(Handle()); }
  void Leave() { copy_.clipboard().ChangeChain(Handle(), next); }

  int notifications = 0;
  WindowHandle next = 0;

 private:
  SimPlatform& copy_;
};

class ClipboardTest : public ::testing::Test {
 protected:
  SimWorld world;
  SimPlatform a{world};
  ViewerForm viewer{a};
};

TEST_F(ClipboardTest, JoiningBehindAForeignViewerForwardsChangesToItAndLeavingStops) {
  WindowHandle foreign = world.AddClipboardViewer();
  EXPECT_EQ(world.ViewerNotifications(foreign), 1);

  viewer.Join();
  EXPECT_EQ(viewer.next, foreign);
  EXPECT_EQ(viewer.notifications, 1);
  // The first notification came before the viewer knew its next one: not forwarded.
  EXPECT_EQ(world.ViewerNotifications(foreign), 1);

  world.SetClipboardText("Bon dia");
  EXPECT_EQ(viewer.notifications, 2);
  EXPECT_EQ(world.ViewerNotifications(foreign), 2);

  viewer.Leave();
  EXPECT_EQ(world.ClipboardViewer(), foreign);
  world.SetClipboardText("Adeu");
  EXPECT_EQ(viewer.notifications, 2);
  EXPECT_EQ(world.ViewerNotifications(foreign), 3);
  EXPECT_EQ(world.journal().Matching("clipboard"),
            (std::vector<std::string>{"clipboard SetViewer " + std::to_string(viewer.Handle()),
                                      "clipboard ChangeChain " + std::to_string(viewer.Handle()) +
                                          " " + std::to_string(foreign)}));
}

TEST_F(ClipboardTest, LeavingFromBehindAForeignViewerRepairsItsLink) {
  viewer.Join();
  EXPECT_EQ(viewer.next, 0u);
  WindowHandle foreign = world.AddClipboardViewer();
  world.SetClipboardText("one");
  EXPECT_EQ(world.ViewerNotifications(foreign), 2);
  EXPECT_EQ(viewer.notifications, 2);

  viewer.Leave();
  EXPECT_EQ(world.ClipboardViewer(), foreign);
  world.SetClipboardText("two");
  EXPECT_EQ(world.ViewerNotifications(foreign), 3);
  EXPECT_EQ(viewer.notifications, 2);
}

TEST_F(ClipboardTest, AForeignViewerLeavingAheadOfUsHandsTheHeadBack) {
  viewer.Join();
  WindowHandle foreign = world.AddClipboardViewer();
  world.RemoveClipboardViewer(foreign);
  EXPECT_EQ(world.ClipboardViewer(), viewer.Handle());
  world.SetClipboardText("x");
  EXPECT_EQ(viewer.notifications, 2);
}

struct CopyCase {
  const char* name;
  std::size_t selectFrom, selectLength;
  const char* clipboardAfter;
  int notifications;
};

class EditorCopy : public ClipboardTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(EditorCopy, CtrlInsertWritesTheClipboardOnlyWhenSomethingIsSelected) {
  const CopyCase& c = GetParam();
  world.SetClipboardText("before");
  viewer.Join();
  SimEditor& editor = world.editor();
  editor.SetText("one two three");
  editor.Select(c.selectFrom, c.selectLength);

  PressWith(a.input(), {VK_CONTROL}, VK_INSERT);
  EXPECT_EQ(world.ClipboardText(), c.clipboardAfter);
  EXPECT_EQ(viewer.notifications, 1) << "the viewer hears of another application's copy through the loop";
  world.RunFor(0);
  EXPECT_EQ(viewer.notifications, 1 + c.notifications);
  EXPECT_EQ(a.clipboard().GetText(), c.clipboardAfter);
}

INSTANTIATE_TEST_SUITE_P(Selections, EditorCopy,
                         ::testing::Values(CopyCase{"Selected", 4, 3, "two", 1},
                                           CopyCase{"NothingSelected", 4, 0, "before", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipboardTest, ACopysOwnTextIsAChangeLikeAnyOther) {
  viewer.Join();
  a.clipboard().SetText("Caf\xE9");
  EXPECT_EQ(world.ClipboardText(), "Caf\xE9");
  EXPECT_EQ(viewer.notifications, 2);
}

}  // namespace
}  // namespace ressona::sim
