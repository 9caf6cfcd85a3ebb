// How forms look and take the mouse on the real display: whose click a click is, which
// cursor shows where, and pictures and labels laid out as the form library lays them out.
#include "support/TestApplication.h"
#include "TestPointer.h"
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/QtEventLoop.h"
#include "app/QtFormHost.h"
#include "ui/Form.h"
#include "x11/WindowMessages.h"
#include "x11/X11Clipboard.h"

namespace ressona::linux_ground {
namespace {

// A picture and a label on a panel, a bevel and a memo on the form, and bare background
// between them; every click is counted where it lands.
class MouseForm : public ui::Form {
 public:
  MouseForm(FormHost& host, EventLoop& loop) : Form(host, loop, "FormMouse") {
    SetClientSize(320, 200);
    SetHandCursor(true);
    OnClick = [this] { ++formClicks; };
    panel = &Add<ui::Panel>(nullptr, "Panel", ui::Rect{10, 10, 200, 100},
                            ui::Panel::BevelKind::LoweredOuter);
    panel->OnClick = [this] { ++panelClicks; };
    picture = &Add<ui::Image>(panel, "Picture", ui::Rect{8, 8, 60, 40}, "orella");
    picture->SetAutoSize(true);
    picture->OnClick = [this] { ++pictureClicks; };
    title = &Add<ui::Label>(panel, "Title", ui::Rect{80, 8, 110, 80});
    title->SetCaption("Ressona");
    title->SetCentered(true);
    title->SetVerticallyCentered(true);
    title->SetWordWrap(true);
    Add<ui::Bevel>(nullptr, "Bevel", ui::Rect{220, 10, 90, 100}, ui::Bevel::Style::Raised);
    memo = &Add<ui::Memo>(nullptr, "Memo", ui::Rect{10, 130, 200, 60});
    button = &Add<ui::Button>(nullptr, "Button", ui::Rect{230, 150, 75, 25});
    button->SetCaption("D'acord");
    button->OnClick = [this] { ++buttonClicks; };
  }

  ui::Panel* panel;
  ui::Image* picture;
  ui::Label* title;
  ui::Memo* memo;
  ui::Button* button;
  int formClicks = 0, panelClicks = 0, pictureClicks = 0, buttonClicks = 0;
};

class FormLooksTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  void SetUp() override {
    ASSERT_TRUE(pointer.Connected());
    form.Show();
    ASSERT_TRUE(test::WaitUntilProcessing([&] {
      QWindow* window = Window().windowHandle();
      return window && window->isExposed();
    }));
  }

  QWidget& Window() { return *QWidget::find(form.Handle()); }
  QWidget& Client() { return *Widget("Panel").parentWidget(); }
  QWidget& Widget(const char* name) {
    auto* widget = Window().findChild<QWidget*>(name);
    if (!widget) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }

  WindowMessages ours;
  QtEventLoop loop;
  X11Clipboard clipboard{ours, loop};
  QtFormHost host{ours, clipboard};
  MouseForm form{host, loop};
  TestPointer pointer;
};

// A click belongs to the control under the pointer alone, as on Windows: a picture's click
// is not its panel's too, and only a click on bare background is the form's.
TEST_F(FormLooksTest, ClickGoesToTheControlUnderThePointerOnly) {
  struct Case {
    const char* where;
    const char* widget;
    QPoint point;
    int form, panel, picture;  // the counts after the click
  };
  const Case cases[] = {
      {"background", "", {300, 190}, 1, 0, 0},
      {"picture on the panel", "Picture", {10, 10}, 1, 0, 1},
      {"label on the panel", "Title", {5, 5}, 1, 0, 1},
      {"panel", "Panel", {100, 95}, 1, 1, 1},
      {"bevel", "Bevel", {45, 50}, 1, 1, 1},
      {"memo", "Memo", {50, 30}, 1, 1, 1},
      {"background between controls", "", {215, 120}, 2, 1, 1},
  };
  int buttonClicks = 0;
  for (const Case& c : cases) {
    QWidget& target = *c.widget ? Widget(c.widget) : Client();
    ASSERT_TRUE(pointer.Click(target, c.point)) << c.where;
    // The button's click comes after the one under test, so once it is counted, so is that.
    ASSERT_TRUE(pointer.Click(Widget("Button"), {30, 12})) << c.where;
    ++buttonClicks;
    ASSERT_TRUE(test::WaitUntilProcessing([&] { return form.buttonClicks == buttonClicks; })) << c.where;
    EXPECT_EQ(form.formClicks, c.form) << c.where;
    EXPECT_EQ(form.panelClicks, c.panel) << c.where;
    EXPECT_EQ(form.pictureClicks, c.picture) << c.where;
  }
}

// The form's hand cursor shows wherever a control has no cursor of its own; a memo keeps
// its text cursor.
TEST_F(FormLooksTest, FormsHandCursorShowsOverControlsWithoutTheirOwn) {
  struct Case {
    const char* widget;
    QPoint point;
    Qt::CursorShape shape;
  };
  const Case cases[] = {
      {"", {300, 190}, Qt::PointingHandCursor},
      {"Panel", {100, 95}, Qt::PointingHandCursor},
      {"Picture", {10, 10}, Qt::PointingHandCursor},
      {"Title", {5, 5}, Qt::PointingHandCursor},
      {"Bevel", {45, 50}, Qt::PointingHandCursor},
      {"Button", {30, 12}, Qt::PointingHandCursor},
      {"Memo", {50, 30}, Qt::IBeamCursor},
  };
  for (const Case& c : cases) {
    QWidget& target = *c.widget ? Widget(c.widget) : Client();
    ASSERT_TRUE(pointer.MoveTo(target, c.point)) << c.widget;
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    ASSERT_NE(under, nullptr) << c.widget;
    EXPECT_EQ(under->cursor().shape(), c.shape) << c.widget;
  }

  form.SetHandCursor(false);
  form.SetCaption("sense ma");  // any change of the form shows its state again
  ASSERT_TRUE(pointer.MoveTo(Client(), {300, 190}));
  EXPECT_EQ(QApplication::widgetAt(QCursor::pos())->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormLooksTest, PictureTakesItsOwnSizeAndLabelCentresBothWays) {
  QPixmap orella(QStringLiteral(":/pictures/orella"));
  ASSERT_FALSE(orella.isNull()) << "the pictures are built into the test";
  EXPECT_EQ(Widget("Picture").geometry(), QRect(QPoint(8, 8), orella.deviceIndependentSize().toSize()))
      << "sized to its picture from the designed corner";

  auto& title = static_cast<QLabel&>(Widget("Title"));
  EXPECT_EQ(title.geometry(), QRect(80, 8, 110, 80));
  EXPECT_EQ(title.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);

  form.title->SetVerticallyCentered(false);
  form.title->SetCaption("Ressona");
  EXPECT_EQ(title.alignment(), Qt::AlignHCenter | Qt::AlignTop);
}

}  // namespace
}  // namespace ressona::linux_ground
