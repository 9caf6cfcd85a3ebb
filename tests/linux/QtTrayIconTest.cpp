// The tray icon on the real display: with no tray it says so once and the program goes on;
// once an XEmbed tray (trayer) starts, the icon docks there, and the user's clicks on it and
// on its menu reach the program through the loop.
#include "support/TestApplication.h"
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/QtEventLoop.h"
#include "app/QtTrayIcon.h"
#include "support/ChildProcess.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

// What the process writes on standard error while it lives.
class CapturedErrors {
 public:
  CapturedErrors() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~CapturedErrors() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::fclose(file_);
  }
  std::string Text() {
    std::fflush(stderr);
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  std::FILE* file_;
  int saved_ = -1;
};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

xcb_window_t TrayOwner(XcbConnection& x) {
  auto reply = Await(x.get(), xcb_get_selection_owner_reply,
                     xcb_get_selection_owner(x.get(), x.Atom("_NET_SYSTEM_TRAY_S0")));
  return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

// Qt's own widget that stands for the icon in an XEmbed tray; null while there is none.
QWidget* IconWidget() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (std::string(widget->metaObject()->className()) == "QSystemTrayIconSys") return widget;
  return nullptr;
}

// The middle of the window on the root, once it is docked (no longer a child of the root)
// and shown.
std::optional<QPoint> DockedCentre(XcbConnection& x, xcb_window_t window) {
  auto tree = Await(x.get(), xcb_query_tree_reply, xcb_query_tree(x.get(), window));
  auto attributes =
      Await(x.get(), xcb_get_window_attributes_reply, xcb_get_window_attributes(x.get(), window));
  auto geometry = Await(x.get(), xcb_get_geometry_reply, xcb_get_geometry(x.get(), window));
  if (!tree || !attributes || !geometry || tree->parent == x.Root() ||
      attributes->map_state != XCB_MAP_STATE_VIEWABLE)
    return std::nullopt;
  auto at = Await(x.get(), xcb_translate_coordinates_reply,
                  xcb_translate_coordinates(x.get(), window, x.Root(), 0, 0));
  if (!at) return std::nullopt;
  return QPoint(at->dst_x + geometry->width / 2, at->dst_y + geometry->height / 2);
}

// The user's mouse: a click of the button at a point of the screen.
void ClickAt(QPoint point, int button) {
  test::ToolResult result =
      test::RunTool({"xdotool", "mousemove", std::to_string(point.x()), std::to_string(point.y()),
                     "click", std::to_string(button)});
  ASSERT_EQ(result.exitCode, 0) << "xdotool";
}

const std::vector<TrayItem> kItems = {
    {"Llegeix la carpeta"}, {"Para"}, {"Pausa o contin\xFA" "a"}, {"Surt"}};

class QtTrayIconTest : public ::testing::Test {
 protected:
  QtTrayIconTest() {
    // A desktop session's status-notifier host would take the icon: the test wants the tray
    // it starts itself.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ressona-test-bus", 1);
    test::EnsureApplication();
    icon.SetHandlers([this](std::size_t index) { chosen.push_back(index); },
                     [this] { ++activations; });
  }

  QtEventLoop loop;
  QtTrayIcon icon{loop};
  std::vector<std::size_t> chosen;
  int activations = 0;
};

TEST_F(QtTrayIconTest, WithoutATrayItSaysSoOnceThenDocksWhenOneStarts) {
  XcbConnection x;
  ASSERT_EQ(TrayOwner(x), xcb_window_t{XCB_WINDOW_NONE}) << "a tray runs already";
  {
    CapturedErrors errors;
    icon.Show("Ressona", kItems);
    icon.Show("Ressona", kItems);
    test::WaitUntilProcessing([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Count(errors.Text(), "ressona: the desktop has no system tray"), 1u)
        << errors.Text();
  }
  EXPECT_TRUE(icon.Shown());

  test::ChildProcess trayer({"trayer", "--edge", "top", "--align", "left", "--SetDockType",
                             "false", "--transparent", "false", "--height", "32"});
  std::optional<QPoint> centre;
  ASSERT_TRUE(test::WaitUntilProcessing(
      [&] {
        QWidget* widget = IconWidget();
        centre = widget ? DockedCentre(x, static_cast<xcb_window_t>(widget->winId()))
                        : std::nullopt;
        return centre.has_value();
      },
      std::chrono::seconds(10)))
      << "the icon never docked in the tray";

  // The context menu, then its third item.
  ClickAt(*centre, 3);
  QMenu* menu = nullptr;
  ASSERT_TRUE(test::WaitUntilProcessing([&] {
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible();
  })) << "no menu";
  std::vector<std::string> texts;
  for (QAction* action : menu->actions()) texts.push_back(action->text().toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"Llegeix la carpeta", "Para",
                                             "Pausa o contin\xC3\xBA" "a", "Surt"}));
  QAction* third = menu->actions().at(2);
  ClickAt(menu->mapToGlobal(menu->actionGeometry(third).center()), 1);
  EXPECT_TRUE(test::RunLoopUntil(loop, [&] { return !chosen.empty(); }));
  EXPECT_EQ(chosen, (std::vector<std::size_t>{2}));

  // A click on the icon itself.
  ClickAt(*centre, 1);
  EXPECT_TRUE(test::RunLoopUntil(loop, [&] { return activations == 1; }));
  EXPECT_EQ(chosen.size(), 1u);

  icon.Hide();
  EXPECT_FALSE(icon.Shown());
  EXPECT_TRUE(test::WaitUntilProcessing([&] { return IconWidget() == nullptr; }))
      << "the icon left the tray";
}

}  // namespace
}  // namespace ressona::linux_ground
