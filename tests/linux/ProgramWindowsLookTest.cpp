// The program's own windows on the real display: the about box answers the mouse where the
// user clicks and points, and the main window's captions fit their designed places in both
// languages at the scale the run uses (CTest runs these tests at 1x and at 2x).
#include "SimPlatformWithQtForms.h"
#include "support/TestApplication.h"
#include "TestPointer.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shell/Program.h"
#include "shell/UnitRessona.h"
#include "shell/Unitabout.h"
#include "ui/Application.h"

namespace ressona::linux_ground {
namespace {

QWidget& WidgetIn(QWidget& window, const std::string& name) {
  auto* widget = window.findChild<QWidget*>(QString::fromStdString(name));
  if (!widget) throw std::runtime_error("no widget " + name);
  return *widget;
}

bool ShownOnScreen(ui::Form& form) {
  return test::WaitUntilProcessing([&] {
    QWindow* window = QWidget::find(form.Handle())->windowHandle();
    return window && window->isExposed();
  });
}

class AboutBoxLookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  void SetUp() override {
    ASSERT_TRUE(pointer.Connected());
    box.Show();
    ASSERT_TRUE(ShownOnScreen(box));
  }

  QWidget& Widget(const std::string& name) { return WidgetIn(*QWidget::find(box.Handle()), name); }
  // The box's own area, behind its panels.
  QWidget& Background() { return *Widget("Panel2").parentWidget(); }

  SimPlatformWithQtForms platform;
  ui::Application application{platform};
  TAboutBox box{platform, application};
  TestPointer pointer;
};

// Once the quotations cover Panel2, only the background is left to hide them again.
TEST_F(AboutBoxLookTest, BackgroundClickShowsAndHidesTheQuotations) {
  const QPoint between(150, 168);  // between the two panels
  ASSERT_TRUE(pointer.Click(Background(), between));
  ASSERT_TRUE(test::WaitUntilProcessing([&] { return box.Memo1.Visible(); }));
  EXPECT_TRUE(Widget("Memo1").isVisible());
  ASSERT_TRUE(pointer.Click(Background(), between));
  ASSERT_TRUE(test::WaitUntilProcessing([&] { return !box.Memo1.Visible(); }));
  EXPECT_FALSE(Widget("Memo1").isVisible());

  // A click on a picture advances the cycle and is not also Panel2's, nor on the motto
  // Panel1's: the quotations stay hidden and the panels stay shown.
  ASSERT_TRUE(pointer.Click(Widget("Comments"), {10, 10}));
  ASSERT_TRUE(pointer.Click(Widget("Image2"), {20, 20}));
  ASSERT_TRUE(test::WaitUntilProcessing([&] { return box.Image1.Visible(); }));
  EXPECT_FALSE(box.Image2.Visible());
  EXPECT_FALSE(box.Memo1.Visible());
  EXPECT_TRUE(box.Panel1.Visible());
}

TEST_F(AboutBoxLookTest, HandCursorOverTheWholeBox) {
  struct Case {
    const char* widget;
    QPoint point;
  };
  const Case cases[] = {
      {"", {5, 5}},           {"", {150, 168}},        {"Panel1", {3, 140}},
      {"Panel2", {3, 150}},   {"Image2", {20, 20}},    {"ImageTitol", {20, 20}},
      {"ProductName", {90, 20}}, {"Comments", {10, 10}}, {"OKButton", {30, 12}},
  };
  for (const Case& c : cases) {
    QWidget& target = *c.widget ? Widget(c.widget) : Background();
    ASSERT_TRUE(pointer.MoveTo(target, c.point)) << c.widget;
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    ASSERT_NE(under, nullptr) << c.widget;
    EXPECT_EQ(under->cursor().shape(), Qt::PointingHandCursor) << c.widget;
  }
}

// Rows of the label's picture that hold some of the caption's green ink.
std::pair<int, int> GreenRows(QWidget& label) {
  QImage picture = label.grab().toImage();
  int first = -1, last = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      QColor c = picture.pixelColor(x, y);
      if (c.green() > 90 && c.red() < 60 && c.blue() < 60) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  return {first, last};
}

TEST_F(AboutBoxLookTest, NameIsCentredAndPicturesTakeTheirSize) {
  QWidget& name = Widget("ProductName");
  auto [first, last] = GreenRows(name);
  ASSERT_GE(first, 0) << "the name is drawn in green";
  double inkMiddle = (first + last) / 2.0 * name.height() / name.grab().toImage().height();
  EXPECT_NEAR(inkMiddle, name.height() / 2.0, 3.0) << "rows " << first << " to " << last;

  for (const char* picture : {"Image1", "Image2"}) {
    auto& label = static_cast<QLabel&>(Widget(picture));
    QPixmap shown = label.pixmap();
    ASSERT_FALSE(shown.isNull()) << picture;
    EXPECT_EQ(label.size(), shown.deviceIndependentSize().toSize()) << picture;
  }
}

class MainWindowLookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  QWidget& Window() { return *QWidget::find(program.FormPrincipal->Handle()); }

  SimPlatformWithQtForms platform;
  Program program{platform};

  void SetUp() override {
    program.FormPrincipal = std::make_unique<TFormPrincipal>(program);
    program.FormPrincipal->Show();
    ASSERT_TRUE(ShownOnScreen(*program.FormPrincipal));
  }
};

// The width a caption needs, its "&" marks left out.
int CaptionWidth(const QWidget& widget, const QString& text) {
  return QFontMetrics(widget.font()).boundingRect(QRect(), Qt::TextShowMnemonic, text).width();
}

// The room a button or a check box leaves for its caption at the designed size.
QRect CaptionRoom(QAbstractButton& button, QSize designed) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = QRect(QPoint(0, 0), designed);
  option.text = button.text();
  bool check = qobject_cast<QCheckBox*>(&button) != nullptr;
  return button.style()->subElementRect(
      check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, &button);
}

TEST_F(MainWindowLookTest, CaptionsFitTheirDesignedPlacesInBothLanguages) {
  TFormPrincipal& form = *program.FormPrincipal;
  for (bool castellano : {false, true}) {
    const char* language = castellano ? "castellano" : "catala";
    if (castellano)
      form.MenuCastellanoClick();
    else
      form.MenuCatalaClick();
    QApplication::processEvents();
    EXPECT_TRUE(Window().grab().save(QStringLiteral("MainWindow-%1-x%2.png")
                                         .arg(language)
                                         .arg(Window().devicePixelRatioF())));
    for (const auto& control : form.Controls()) {
      if (control->Caption().empty()) continue;
      QWidget& widget = WidgetIn(Window(), control->Name());
      ui::Rect designed = control->Bounds();
      std::string where = control->Name() + " in " + language;
      EXPECT_EQ(widget.pos(), QPoint(designed.left, designed.top)) << where << ": not moved";
      int height = QFontMetrics(widget.font()).height();
      if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        QRect room = CaptionRoom(*button, QSize(designed.width, designed.height));
        EXPECT_EQ(widget.size(), QSize(designed.width, designed.height)) << where;
        EXPECT_LE(CaptionWidth(widget, button->text()), room.width())
            << where << ": \"" << button->text().toStdString() << "\"";
        EXPECT_LE(height, designed.height) << where;
      } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        // A label takes its caption's width, as the form library sizes labels: it may
        // outgrow its designed width but never reach another control (a bevel frames
        // controls, so it does not count).
        EXPECT_LE(CaptionWidth(widget, label->text()), widget.width()) << where;
        EXPECT_LE(height, designed.height) << where;
        for (const auto& other : form.Controls()) {
          if (other.get() == control.get() || !other->Visible() ||
              other->Kind() == ui::ControlKind::Bevel)
            continue;
          QRect otherPlace = WidgetIn(Window(), other->Name()).geometry();
          EXPECT_FALSE(widget.geometry().intersects(otherPlace)) << where << " reaches "
                                                                  << other->Name();
        }
      }
    }
  }
}

// ButtonParar starts disabled.
TEST_F(MainWindowLookTest, DisabledButtonIsDrawnGreyed) {
  TFormPrincipal& form = *program.FormPrincipal;
  QWidget& button = WidgetIn(Window(), "ButtonParar");
  ASSERT_FALSE(button.isEnabled());
  QImage disabled = button.grab().toImage();
  form.ButtonParar.SetEnabled(true);
  QImage enabled = button.grab().toImage();
  EXPECT_NE(disabled, enabled);
  QPalette palette = button.palette();
  EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText),
            palette.color(QPalette::Active, QPalette::ButtonText));
}

}  // namespace
}  // namespace ressona::linux_ground
