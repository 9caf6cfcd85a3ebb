// The track bar, the progress bar and the hot key edit on the real display, played from the
// keyboard through XTest, and the preferences dialog's order of focus.
#include "SimPlatformWithQtForms.h"
#include "support/TestApplication.h"
#include "support/XConnection.h"
#include "TestPointer.h"
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/QtEventLoop.h"
#include "app/QtFormHost.h"
#include "extras/PreferencesDialog.h"
#include "shell/Program.h"
#include "shell/UnitRessona.h"
#include "ui/Form.h"
#include "x11/WindowMessages.h"
#include "x11/X11Clipboard.h"

namespace ressona::linux_ground {
namespace {

constexpr std::uint8_t kPause = 0x13;

class ControlsForm : public ui::Form {
 public:
  ControlsForm(FormHost& host, EventLoop& loop) : Form(host, loop, "FormControls") {
    SetClientSize(320, 160);
    hotKey = &Add<ui::HotKeyEdit>(nullptr, "HotKey", ui::Rect{10, 10, 200, 21});
    hotKey->SetTabOrder(0);
    hotKey->OnChange = [this] { ++hotKeyChanges; };
    track = &Add<ui::TrackBar>(nullptr, "Track", ui::Rect{10, 40, 200, 30});
    track->SetTabOrder(1);
    track->SetRange(0, 10);
    track->OnChange = [this] { ++trackChanges; };
    progress = &Add<ui::ProgressBar>(nullptr, "Progress", ui::Rect{10, 80, 200, 16});
    ok = &Add<ui::Button>(nullptr, "ButtonOk", ui::Rect{230, 120, 75, 25});
    ok->SetTabOrder(2);
    ok->SetDefault(true);
    ok->OnClick = [this] { ++okClicks; };
  }

  ui::HotKeyEdit* hotKey;
  ui::TrackBar* track;
  ui::ProgressBar* progress;
  ui::Button* ok;
  int hotKeyChanges = 0, trackChanges = 0, okClicks = 0;
};

QWidget& WidgetIn(ui::Form& form, const std::string& name) {
  auto* widget = QWidget::find(form.Handle())->findChild<QWidget*>(QString::fromStdString(name));
  if (!widget) throw std::runtime_error("no widget " + name);
  return *widget;
}

// Shows the form and gives widget the keyboard: the pointer over the window, as focus follows
// it without a window manager, and the window asked to take the focus.
bool Focus(ui::Form& form, QWidget& widget, TestPointer& pointer) {
  form.Show();
  if (!test::WaitUntilProcessing([&] {
        QWindow* window = QWidget::find(form.Handle())->windowHandle();
        return window && window->isExposed();
      }))
    return false;
  if (!pointer.MoveTo(widget, {2, 2})) return false;
  QWidget::find(form.Handle())->activateWindow();
  widget.setFocus(Qt::OtherFocusReason);
  return test::WaitUntilProcessing([&] { return QApplication::focusWidget() == &widget; });
}

// The user's keyboard: each combination pressed, the modifiers first and let go last.
class Keyboard {
 public:
  void Press(std::vector<std::uint32_t> modifiers, std::uint32_t keysym) {
    PressKeycode(modifiers, x_.KeycodeOf(keysym));
  }
  void Press(std::uint32_t keysym) { Press({}, keysym); }
  // By the key's place, whatever the layout makes it bear.
  void PressKeycode(std::vector<std::uint32_t> modifiers, xcb_keycode_t keycode) {
    for (std::uint32_t modifier : modifiers) x_.FakeKey(x_.KeycodeOf(modifier), true);
    x_.FakeKey(keycode, true);
    x_.FakeKey(keycode, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
      x_.FakeKey(x_.KeycodeOf(*it), false);
    x_.Sync();
  }
  xcb_keycode_t KeycodeOf(std::uint32_t keysym) { return x_.KeycodeOf(keysym); }

 private:
  test::XConnection x_;
};

class NewControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }
  void SetUp() override { ASSERT_TRUE(pointer.Connected()); }

  WindowMessages ours;
  QtEventLoop loop;
  X11Clipboard clipboard{ours, loop};
  QtFormHost host{ours, clipboard};
  ControlsForm form{host, loop};
  TestPointer pointer;
  Keyboard keyboard;
};

TEST_F(NewControlsTest, HotKeyEditTakesCombinationsAndLeavesTabAndEnterToTheForm) {
  auto& field = static_cast<QLineEdit&>(WidgetIn(form, "HotKey"));
  ASSERT_TRUE(Focus(form, field, pointer));
  struct Case {
    std::vector<std::uint32_t> modifiers;
    std::uint32_t keysym;
    KeyCombination expected;
    const char* shown;
  } cases[] = {
      {{XKB_KEY_Control_L, XKB_KEY_Alt_L}, XKB_KEY_r, {'R', MOD_CONTROL | MOD_ALT}, "Ctrl+Alt+R"},
      {{XKB_KEY_Shift_L}, XKB_KEY_F11, {VK_F11, MOD_SHIFT}, "Shift+F11"},
      {{}, XKB_KEY_BackSpace, {}, ""},
      {{XKB_KEY_Control_L, XKB_KEY_Shift_L}, XKB_KEY_Pause, {kPause, MOD_CONTROL | MOD_SHIFT},
       "Ctrl+Shift+Pause"},
      {{}, XKB_KEY_Delete, {}, ""},
      {{}, XKB_KEY_F7, {VK_F7, 0}, "F7"},
  };
  for (const Case& c : cases) {
    keyboard.Press(c.modifiers, c.keysym);
    EXPECT_TRUE(test::WaitUntilProcessing([&] { return form.hotKey->Value() == c.expected; }))
        << c.shown;
    EXPECT_EQ(field.text().toStdString(), c.shown);
  }
  EXPECT_EQ(form.hotKeyChanges, 6);

  keyboard.Press(XKB_KEY_Return);
  EXPECT_TRUE(test::WaitUntilProcessing([&] { return form.okClicks == 1; }));
  keyboard.Press(XKB_KEY_Tab);
  EXPECT_TRUE(test::WaitUntilProcessing(
      [&] { return QApplication::focusWidget() == &WidgetIn(form, "Track"); }));
  keyboard.Press({XKB_KEY_Shift_L}, XKB_KEY_Tab);
  EXPECT_TRUE(test::WaitUntilProcessing([&] { return QApplication::focusWidget() == &field; }));
  EXPECT_EQ(form.hotKey->Value(), (KeyCombination{VK_F7, 0}));
  EXPECT_EQ(form.okClicks, 1);
}

// On a layout without Latin letters the field names a letter key by the US letter at its
// place, as the hook library reports the key.
TEST_F(NewControlsTest, HotKeyEditNamesALetterKeyOnARussianLayoutByItsUsPlace) {
  auto& field = static_cast<QLineEdit&>(WidgetIn(form, "HotKey"));
  ASSERT_TRUE(Focus(form, field, pointer));
  const xcb_keycode_t r = keyboard.KeycodeOf(XKB_KEY_r);
  const std::string layout = std::string("setxkbmap -display ") + std::getenv("DISPLAY");
  ASSERT_EQ(std::system((layout + " -layout ru").c_str()), 0);
  keyboard.PressKeycode({XKB_KEY_Control_L, XKB_KEY_Alt_L}, r);
  EXPECT_TRUE(test::WaitUntilProcessing(
      [&] { return form.hotKey->Value() == KeyCombination{'R', MOD_CONTROL | MOD_ALT}; }));
  EXPECT_EQ(field.text().toStdString(), "Ctrl+Alt+R");
  ASSERT_EQ(std::system((layout + " -layout us").c_str()), 0);
}

// As Windows' track bar: Left and Up towards the minimum, PageDown a page on, Home and End to
// the ends; each move the user makes is told once.
TEST_F(NewControlsTest, TrackBarMovesFromTheKeyboard) {
  auto& slider = static_cast<QSlider&>(WidgetIn(form, "Track"));
  ASSERT_TRUE(Focus(form, slider, pointer));
  struct Case {
    std::uint32_t keysym;
    int expected;
  } cases[] = {
      {XKB_KEY_Right, 1}, {XKB_KEY_Down, 2}, {XKB_KEY_Next, 4}, {XKB_KEY_Up, 3},
      {XKB_KEY_End, 10},  {XKB_KEY_Prior, 8}, {XKB_KEY_Home, 0}, {XKB_KEY_Left, 0},
  };
  int changes = 0;
  for (const Case& c : cases) {
    int before = form.track->Position();
    keyboard.Press(c.keysym);
    // A key that moves nothing is followed by one that does, so it is settled too.
    if (c.expected != before) ++changes;
    EXPECT_TRUE(test::WaitUntilProcessing([&] { return form.track->Position() == c.expected; }))
        << c.keysym;
    EXPECT_EQ(slider.value(), c.expected);
  }
  keyboard.Press(XKB_KEY_Right);
  ASSERT_TRUE(test::WaitUntilProcessing([&] { return form.track->Position() == 1; }));
  EXPECT_EQ(form.trackChanges, changes + 1);

  // The program's own move shows and is not told back as the user's.
  form.track->SetPosition(7);
  EXPECT_EQ(slider.value(), 7);
  EXPECT_EQ(form.trackChanges, changes + 1);
}

TEST_F(NewControlsTest, ProgressBarShowsThePositionInItsRange) {
  form.Show();
  auto& bar = static_cast<QProgressBar&>(WidgetIn(form, "Progress"));
  form.progress->SetRange(0, 1000);
  form.progress->SetPosition(250);
  EXPECT_EQ(bar.maximum(), 1000);
  EXPECT_EQ(bar.value(), 250);
  form.progress->SetPosition(2000);
  EXPECT_EQ(bar.value(), 1000);
  EXPECT_FALSE(bar.focusPolicy() & Qt::TabFocus);
}

class PreferencesDialogFocusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  SimPlatformWithQtForms platform;
  Program program{platform};
  TestPointer pointer;
  Keyboard keyboard;
};

// With every control enabled, Tab visits each one that takes the focus, in the designed
// order, and comes back to the first.
TEST_F(PreferencesDialogFocusTest, TabVisitsEveryControlInOrder) {
  program.FormPrincipal = std::make_unique<TFormPrincipal>(program);
  PreferencesDialog dialog(program.ExtrasSeam());
  dialog.Load(false);
  std::vector<std::pair<int, std::string>> designed;
  for (const auto& control : dialog.Controls()) {
    control->SetEnabled(true);
    if (control->TabOrder() >= 0) designed.emplace_back(control->TabOrder(), control->Name());
  }
  std::sort(designed.begin(), designed.end());
  ASSERT_EQ(designed.size(), 17u);
  ASSERT_TRUE(Focus(dialog, WidgetIn(dialog, designed.front().second), pointer));
  std::vector<std::string> visited, expected;
  for (std::size_t i = 0; i <= designed.size(); ++i) {
    expected.push_back(designed[i % designed.size()].second);
    QWidget* focused = QApplication::focusWidget();
    visited.push_back(focused ? focused->objectName().toStdString() : "");
    keyboard.Press(XKB_KEY_Tab);
    ASSERT_TRUE(test::WaitUntilProcessing([&] { return QApplication::focusWidget() != focused; }))
        << "Tab left " << visited.back();
  }
  EXPECT_EQ(visited, expected);
}

}  // namespace
}  // namespace ressona::linux_ground
