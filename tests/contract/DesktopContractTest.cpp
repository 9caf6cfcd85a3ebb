// The desktop's contract, held by the simulated and the real ground alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "X11Grounds.h"

namespace ressona::contract {
namespace {

template <typename Ground>
class DesktopContract : public ::testing::Test {
 protected:
  Ground ground;
  Desktop& desktop = ground.desktop();

  // Where window stands in the list, front first; -1 when it is not listed.
  int PlaceOf(WindowHandle window) {
    std::vector<WindowHandle> windows = desktop.TopLevelWindows();
    auto found = std::find(windows.begin(), windows.end(), window);
    return found == windows.end() ? -1 : static_cast<int>(found - windows.begin());
  }
};

TYPED_TEST_SUITE(DesktopContract, DesktopGrounds);

TYPED_TEST(DesktopContract, ListsOtherApplicationsWindowsNewestFirstWithCaptionAndClass) {
  struct Case {
    std::string caption;  // Windows-1252
    std::string className;
  };
  const std::vector<Case> cases = {
      {"Document - Editor", "Editor"},
      {"Catal\xE0 - Bloc de notes", "Notepad"},
      {"Preu: 5 \x80 \x97 oferta", "Navegador"},  // euro sign and em dash: Windows-1252 only
      {"", "SenseTitol"},
  };
  std::vector<WindowHandle> windows;
  for (const auto& c : cases) windows.push_back(this->ground.AddWindow(c.caption, c.className));

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].className);
    EXPECT_EQ(this->desktop.WindowCaption(windows[i]), cases[i].caption);
    EXPECT_EQ(this->desktop.WindowClassName(windows[i]), cases[i].className);
    ASSERT_NE(this->PlaceOf(windows[i]), -1);
    if (i > 0) {
      EXPECT_LT(this->PlaceOf(windows[i]), this->PlaceOf(windows[i - 1]));
    }
  }
}

TYPED_TEST(DesktopContract, AWindowThatIsGoneHasNoCaptionAndIsNotListed) {
  WindowHandle window = this->ground.AddWindow("Efimera", "Efimera");
  this->ground.RemoveWindow(window);

  EXPECT_EQ(this->desktop.WindowCaption(window), "");
  EXPECT_EQ(this->desktop.WindowClassName(window), "");
  EXPECT_EQ(this->PlaceOf(window), -1);
}

TYPED_TEST(DesktopContract, SendMessageReturnsTheHandlersResultAfterItRan) {
  std::vector<Message> handled;
  WindowHandle window = this->ground.AddHandledWindow([&](const Message& message) {
    handled.push_back(message);
    return std::intptr_t{42};
  });

  EXPECT_EQ(this->desktop.SendMessage(window, Message{WM_USER, 7, -3}), 42);
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].msg, WM_USER);
  EXPECT_EQ(handled[0].wParam, 7u);
  EXPECT_EQ(handled[0].lParam, -3);
}

TYPED_TEST(DesktopContract, SendMessageToAWindowThatIsGoneReturnsZeroAtOnce) {
  WindowHandle window = this->ground.AddWindow("Efimera", "Efimera");
  this->ground.RemoveWindow(window);

  EXPECT_EQ(this->desktop.SendMessage(window, Message{WM_USER, 1, 1}), 0);
}

TYPED_TEST(DesktopContract, SetForegroundMakesTheWindowTheForegroundOne) {
  WindowHandle first = this->ground.AddWindow("Primera", "Contract");
  WindowHandle second = this->ground.AddWindow("Segona", "Contract");

  this->desktop.SetForeground(first);
  EXPECT_EQ(this->desktop.ForegroundWindow(), first);
  this->desktop.SetForeground(second);
  EXPECT_EQ(this->desktop.ForegroundWindow(), second);
}

#ifdef RESSONA_CONTRACT_LINUX
TEST(X11Desktop, NamesTheApplicationsWindowInsideAWindowManagersFrame) {
  X11DesktopGround ground;
  OtherApplication::Framed framed = ground.other.AddFramedWindow("Emmarcada");
  xcb_window_t inputOnly = ground.other.AddInputOnlyWindow();

  std::vector<WindowHandle> windows = ground.desktop().TopLevelWindows();
  auto listed = [&](WindowHandle window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
  };
  EXPECT_TRUE(listed(framed.client));
  EXPECT_FALSE(listed(framed.frame));
  EXPECT_FALSE(listed(inputOnly));
  EXPECT_EQ(ground.desktop().WindowCaption(framed.client), "Emmarcada");

  // Wherever the keyboard focus is inside the frame, the foreground is the application's.
  for (xcb_window_t focus : {framed.frame, framed.client}) {
    ground.other.Focus(focus);
    EXPECT_EQ(ground.desktop().ForegroundWindow(), framed.client);
  }
}
#endif

}  // namespace
}  // namespace ressona::contract
