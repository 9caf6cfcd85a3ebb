// Forms shown as Qt widgets under the test's X display: layout, both directions of state,
// keys, the close box, placement, messages and painting.
#include "support/TestApplication.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>
// X11 headers come after Qt's.
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/QtEventLoop.h"
#include "app/QtFormHost.h"
#include "ui/Form.h"
#include "x11/WindowMessages.h"
#include "x11/X11Clipboard.h"
#include "x11/X11Desktop.h"

namespace ressona::linux_ground {
namespace {

// A small form with one control of each kind the program's forms use most, and a menu.
class SampleForm : public ui::Form {
 public:
  SampleForm(FormHost& host, EventLoop& loop, std::string name = "FormSample")
      : Form(host, loop, std::move(name)) {
    SetCaption("Prova de formulari \xE0");  // "à"
    SetClientSize(400, 260);
    memo = &Add<ui::Memo>(nullptr, "MemoText", ui::Rect{8, 8, 384, 120});
    memo->SetTabOrder(0);
    check = &Add<ui::CheckBox>(nullptr, "CheckEcho", ui::Rect{8, 140, 180, 17});
    check->SetCaption("&Eco");
    check->SetTabOrder(1);
    check->OnClick = [this] { ++checkClicks; };
    combo = &Add<ui::ComboBox>(nullptr, "ComboVoice", ui::Rect{200, 138, 192, 21});
    combo->AddItem("Catal\xE0");
    combo->AddItem("Castellano");
    combo->SetItemIndex(1);
    combo->SetTabOrder(2);
    panel = &Add<ui::Panel>(nullptr, "PanelStatus", ui::Rect{8, 170, 200, 40},
                            ui::Panel::BevelKind::LoweredOuter);
    label = &Add<ui::Label>(panel, "LabelStatus", ui::Rect{4, 4, 150, 16});
    label->SetCaption("Preparat");
    ok = &Add<ui::Button>(nullptr, "ButtonOk", ui::Rect{232, 224, 75, 25});
    ok->SetCaption("&D'acord");
    ok->SetDefault(true);
    ok->SetModalResult(ui::mrOk);
    ok->SetTabOrder(3);
    ok->OnClick = [this] { ++okClicks; };
    cancel = &Add<ui::Button>(nullptr, "ButtonCancel", ui::Rect{316, 224, 75, 25});
    cancel->SetCaption("Cancel\xB7la");  // "Cancel·la"
    cancel->SetCancel(true);
    cancel->SetTabOrder(4);
    cancel->OnClick = [this] { ++cancelClicks; };

    ui::MenuItem& file = AddMenu("MenuFile", "&Fitxer");
    file.Add("MenuOpen", "&Obre...").OnClick = [this] { ++openClicks; };
    file.Add("MenuSeparator", "-");
    ui::MenuItem& options = AddMenu("MenuOptions", "&Opcions");
    echo = &options.Add("MenuEcho", "&Eco");
    echo->SetChecked(true);
    echo->OnClick = [this] { echo->SetChecked(!echo->Checked()); };
    sticky = &options.Add("MenuSticky", "&Fix");
    sticky->SetChecked(true);
    sticky->OnClick = [this] { ++stickyClicks; };
  }

  ui::Memo* memo;
  ui::CheckBox* check;
  ui::ComboBox* combo;
  ui::Panel* panel;
  ui::Label* label;
  ui::Button* ok;
  ui::Button* cancel;
  ui::MenuItem* echo;
  ui::MenuItem* sticky;
  int okClicks = 0, cancelClicks = 0, checkClicks = 0, openClicks = 0, stickyClicks = 0;
};

class FormHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  QWidget& Window() { return *QWidget::find(form.Handle()); }
  template <typename W>
  W& Widget(const char* name) {
    W* widget = Window().findChild<W*>(name);
    if (!widget) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }
  QAction& MenuAction(const QString& text) {
    for (QAction* action : Window().findChildren<QAction*>())
      if (action->text() == text) return *action;
    throw std::runtime_error("no menu item " + text.toStdString());
  }
  // Lets X and Qt carry out what the test asked for (mapping, exposing, painting).
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      QGuiApplication::sync();
      loop.ProcessMessages();
    }
  }
  static void Type(QWidget& widget, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
  }
  static void TypeText(QWidget& widget, const QString& text) {
    for (QChar c : text) Type(widget, Qt::Key_unknown, QString(c));
  }

  WindowMessages ours;
  QtEventLoop loop;
  X11Clipboard clipboard{ours, loop};
  QtFormHost host{ours, clipboard};
  SampleForm form{host, loop};
};

TEST_F(FormHostTest, WidgetsShowTheFormAsDesigned) {
  ASSERT_NE(form.Handle(), 0u);
  QWidget& window = Window();
  EXPECT_EQ(window.winId(), form.Handle());
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Prova de formulari à"));

  auto& menuBar = Widget<QMenuBar>("MenuBar");
  QWidget* client = Widget<QPlainTextEdit>("MemoText").parentWidget();
  EXPECT_EQ(client->geometry(), QRect(0, menuBar.height(), 400, 260));
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
  EXPECT_EQ(window.size(), QSize(400, 260 + menuBar.height()));

  struct Expected {
    const char* name;
    QRect geometry;
    QString text;
  };
  const Expected expected[] = {
      {"MemoText", {8, 8, 384, 120}, {}},
      {"CheckEcho", {8, 140, 180, 17}, "&Eco"},
      {"ComboVoice", {200, 138, 192, 21}, "Castellano"},
      {"PanelStatus", {8, 170, 200, 40}, ""},
      {"LabelStatus", {4, 4, 150, 16}, "Preparat"},  // inside the panel
      {"ButtonOk", {232, 224, 75, 25}, "&D'acord"},
      {"ButtonCancel", {316, 224, 75, 25}, QString::fromUtf8("Cancel·la")},
  };
  for (const Expected& e : expected) {
    QWidget& widget = Widget<QWidget>(e.name);
    EXPECT_EQ(widget.geometry(), e.geometry) << e.name;
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) text = button->text();
    if (auto* label = qobject_cast<QLabel*>(&widget)) text = label->text();
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) text = combo->currentText();
    if (!e.text.isNull()) {
      EXPECT_EQ(text, e.text) << e.name;
    }
  }
  EXPECT_EQ(Widget<QLabel>("LabelStatus").parentWidget(), &Widget<QWidget>("PanelStatus"));
  EXPECT_FALSE(Widget<QCheckBox>("CheckEcho").isChecked());
  auto& combo = Widget<QComboBox>("ComboVoice");
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(0), QString::fromUtf8("Català"));
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_TRUE(Widget<QPushButton>("ButtonOk").isDefault());

  // Tab visits the controls in their tab order.
  std::vector<QString> tabOrder;
  QWidget* next = &Widget<QWidget>("MemoText");
  for (int i = 0; i < 200 && tabOrder.size() < 5; ++i, next = next->nextInFocusChain())
    if (!next->objectName().isEmpty() && next->focusPolicy() != Qt::NoFocus &&
        std::find(tabOrder.begin(), tabOrder.end(), next->objectName()) == tabOrder.end())
      tabOrder.push_back(next->objectName());
  EXPECT_EQ(tabOrder, (std::vector<QString>{"MemoText", "CheckEcho", "ComboVoice", "ButtonOk",
                                            "ButtonCancel"}));

  ASSERT_EQ(menuBar.actions().size(), 2);
  EXPECT_EQ(menuBar.actions()[0]->text(), "&Fitxer");
  QList<QAction*> fileItems = menuBar.actions()[0]->menu()->actions();
  ASSERT_EQ(fileItems.size(), 2);
  EXPECT_EQ(fileItems[0]->text(), "&Obre...");
  EXPECT_FALSE(fileItems[0]->isCheckable()) << "an unchecked item shows no box";
  EXPECT_TRUE(fileItems[1]->isSeparator());
  EXPECT_TRUE(MenuAction("&Eco").isChecked());
}

TEST_F(FormHostTest, ProgramChangesReachTheWidgetsWithoutComingBack) {
  form.Handle();
  struct Change {
    const char* what;
    std::function<void()> make;
    std::function<bool()> shown;
  };
  const Change changes[] = {
      {"memo text", [&] { form.memo->SetText("L\xEDnia 1\r\nL\xEDnia 2\r\n"); },
       [&] { return Widget<QPlainTextEdit>("MemoText").toPlainText() ==
                    QString::fromUtf8("Línia 1\nLínia 2\n"); }},
      {"memo read-only", [&] { form.memo->SetReadOnly(true); },
       [&] { return Widget<QPlainTextEdit>("MemoText").isReadOnly(); }},
      {"check box", [&] { form.check->SetChecked(true); },
       [&] { return Widget<QCheckBox>("CheckEcho").isChecked(); }},
      {"combo selection", [&] { form.combo->SetItemIndex(0); },
       [&] { return Widget<QComboBox>("ComboVoice").currentIndex() == 0; }},
      {"combo without selection", [&] { form.combo->SetItemIndex(-1); },
       [&] { auto& c = Widget<QComboBox>("ComboVoice");
             return c.currentIndex() == -1 && c.currentText().isEmpty(); }},
      {"combo items", [&] { form.combo->AddItem("Euskara"); },
       [&] { return Widget<QComboBox>("ComboVoice").count() == 3; }},
      {"button disabled", [&] { form.ok->SetEnabled(false); },
       [&] { return !Widget<QPushButton>("ButtonOk").isEnabled(); }},
      {"button hidden", [&] { form.cancel->SetVisible(false); },
       [&] { return Widget<QPushButton>("ButtonCancel").isHidden(); }},
      {"label caption", [&] { form.label->SetCaption("Llegint && escoltant"); },
       [&] { return Widget<QLabel>("LabelStatus").text() == "Llegint & escoltant"; }},
      {"control moved", [&] { form.label->SetBounds({10, 12, 150, 20}); },
       [&] { return Widget<QLabel>("LabelStatus").geometry() == QRect(10, 12, 150, 20); }},
      {"label grown to its caption",
       [&] { form.label->SetCaption("Llegint el text sencer en veu alta, paraula per paraula"); },
       [&] { auto& l = Widget<QLabel>("LabelStatus");
             return l.x() == 10 && l.width() > 150 && l.width() >= l.sizeHint().width(); }},
      {"bold font", [&] { ui::Font font; font.bold = true; form.label->SetFont(font); },
       [&] { return Widget<QLabel>("LabelStatus").font().bold(); }},
      {"form caption", [&] { form.SetCaption("Ressona"); },
       [&] { return Window().windowTitle() == "Ressona"; }},
      {"form size", [&] { form.SetClientSize(420, 300); },
       [&] { return Window().width() == 420 && Window().minimumSize() == Window().maximumSize(); }},
      {"menu check", [&] { form.echo->SetChecked(false); },
       [&] { return !MenuAction("&Eco").isChecked(); }},
  };
  for (const Change& change : changes) {
    change.make();
    EXPECT_TRUE(change.shown()) << change.what;
  }
  loop.ProcessMessages();
  EXPECT_EQ(form.okClicks + form.cancelClicks + form.checkClicks + form.openClicks, 0);
  EXPECT_EQ(form.memo->Text(), "L\xEDnia 1\r\nL\xEDnia 2\r\n") << "no user edit came back";
}

TEST_F(FormHostTest, UserClicksReachTheControlsOnce) {
  form.Show();
  Widget<QPushButton>("ButtonOk").click();
  EXPECT_EQ(form.okClicks, 1);
  EXPECT_EQ(form.ModalResult(), ui::mrOk);

  auto& check = Widget<QCheckBox>("CheckEcho");
  check.click();
  EXPECT_TRUE(form.check->Checked());
  EXPECT_TRUE(check.isChecked());
  EXPECT_EQ(form.checkClicks, 1);
  check.click();
  EXPECT_FALSE(form.check->Checked()) << "toggled once per click, not twice";
  EXPECT_FALSE(check.isChecked());

  // The user moves the selection up with the arrow key.
  Type(Widget<QComboBox>("ComboVoice"), Qt::Key_Up);
  EXPECT_EQ(form.combo->ItemIndex(), 0);

  MenuAction("&Obre...").trigger();
  EXPECT_EQ(form.openClicks, 1);
  MenuAction("&Eco").trigger();
  EXPECT_FALSE(form.echo->Checked());
  EXPECT_FALSE(MenuAction("&Eco").isChecked());
  // The item keeps its mark when its handler keeps it, whatever Qt did on the click.
  MenuAction("&Fix").trigger();
  EXPECT_EQ(form.stickyClicks, 1);
  EXPECT_TRUE(MenuAction("&Fix").isChecked());

  // A control the program disabled takes no clicks.
  form.check->SetEnabled(false);
  check.click();
  EXPECT_EQ(form.checkClicks, 2);
  EXPECT_FALSE(form.check->Checked());
}

TEST_F(FormHostTest, TypingReachesTheMemo) {
  form.Show();
  auto& memo = Widget<QPlainTextEdit>("MemoText");
  TypeText(memo, "Bon dia");
  Type(memo, Qt::Key_Return, "\r");
  TypeText(memo, QString::fromUtf8("ça"));
  Type(memo, Qt::Key_Tab, "\t");  // moves on to the next control
  // Each keystroke came back from the model unchanged, so the caret stayed at the end.
  EXPECT_EQ(form.memo->Text(), "Bon dia\r\n\xE7" "a");
  EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("Bon dia\nça"));

  form.memo->SetReadOnly(true);
  TypeText(memo, "x");
  EXPECT_EQ(form.memo->Text(), "Bon dia\r\n\xE7" "a");
}

TEST_F(FormHostTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
  form.Show();
  Type(Widget<QCheckBox>("CheckEcho"), Qt::Key_Return, "\r");
  EXPECT_EQ(form.okClicks, 1);
  Type(Widget<QComboBox>("ComboVoice"), Qt::Key_Escape);
  EXPECT_EQ(form.cancelClicks, 1);

  // The memo keeps Enter for a new line.
  Type(Widget<QPlainTextEdit>("MemoText"), Qt::Key_Return, "\r");
  EXPECT_EQ(form.okClicks, 1);
  EXPECT_EQ(form.memo->Text(), "\r\n");

  // Enter on a focused button presses that button.
  auto& cancel = Widget<QPushButton>("ButtonCancel");
  cancel.setFocus();
  Type(cancel, Qt::Key_Return, "\r");
  EXPECT_EQ(form.cancelClicks, 2);
  EXPECT_EQ(form.okClicks, 1);
}

TEST_F(FormHostTest, CloseBoxLeavesTheDecisionToTheForm) {
  int closes = 0;
  form.OnClose = [&] { ++closes; };
  form.Show();
  Settle();
  Window().close();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(Window().isVisible());

  // A modal form ends with mrCancel, and while it runs other windows take no input.
  SampleForm other(host, loop, "FormOther");
  other.Show();
  bool othersBlocked = false;
  loop.Post([&] {
    othersBlocked = QApplication::activeModalWidget() == &Window() &&
                    QWidget::find(other.Handle())->windowModality() == Qt::NonModal;
    Window().close();
  });
  EXPECT_EQ(form.ShowModal(), ui::mrCancel);
  EXPECT_TRUE(othersBlocked);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FormHostTest, WindowIsCentredAtItsSizeEachTimeItAppears) {
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  int menuHeight = Widget<QMenuBar>("MenuBar").height();
  // As the splash screen: shown and hidden before the loop runs, resized while hidden.
  form.Show();
  form.Repaint();
  form.Hide();
  for (QSize client : {QSize(250, 120), QSize(400, 300)}) {
    form.SetClientSize(client.width(), client.height());
    Settle();
    form.Show();
    Settle();
    EXPECT_EQ(Window().size(), client + QSize(0, menuHeight));
    QRect frame = Window().frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1) << frame.x();
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1) << frame.y();
    form.Hide();
  }
}

// Another copy finds this one by its window's caption and class, as on Windows.
TEST_F(FormHostTest, DesktopSeesTheWindowsCaptionAndFormClass) {
  X11Desktop desktop(ours);
  form.Show();
  Settle();
  EXPECT_EQ(desktop.WindowCaption(form.Handle()), "Prova de formulari \xE0");
  EXPECT_EQ(desktop.WindowClassName(form.Handle()), "TFormSample");
}

TEST_F(FormHostTest, MessagesSentToTheHandleReachTheForm) {
  std::vector<std::uint32_t> received;
  WindowHandle handle = 0;
  {
    SampleForm target(host, loop, "FormTarget");
    target.OnMessage = [&](const Message& message) {
      received.push_back(message.msg);
      return std::intptr_t{42};
    };
    handle = target.Handle();
    std::intptr_t result = 0;
    EXPECT_TRUE(ours.Dispatch(handle, Message{WM_USER + 1, 7, 9}, &result));
    EXPECT_EQ(result, 42);
  }
  std::intptr_t result = 0;
  EXPECT_FALSE(ours.Dispatch(handle, Message{WM_USER + 1, 7, 9}, &result)) << "gone with its form";
  EXPECT_EQ(received, std::vector<std::uint32_t>{WM_USER + 1});
}

TEST_F(FormHostTest, MinimizeApplicationIconifiesTheShownWindowsOnly) {
  SampleForm hidden(host, loop, "FormHidden");
  hidden.Handle();
  form.Show();
  Settle();

  host.MinimizeApplication();
  EXPECT_TRUE(Window().isMinimized());
  EXPECT_FALSE(QWidget::find(hidden.Handle())->isMinimized());
  EXPECT_FALSE(QWidget::find(hidden.Handle())->isVisible());

  form.Show();
  EXPECT_FALSE(Window().isMinimized());
}

// The window's pixel at (x, y) as the X server holds it, read on a connection of our own.
std::uint32_t ScreenPixel(WindowHandle window, int x, int y) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  auto* reply = xcb_get_image_reply(
      connection,
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(window),
                    static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1, 1, ~0u),
      nullptr);
  std::uint32_t pixel = 0;
  if (reply && xcb_get_image_data_length(reply) >= 4)
    pixel = *reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply)) & 0xFFFFFF;
  free(reply);
  xcb_disconnect(connection);
  return pixel;
}

// Asks the X server to keep what is drawn in the window where other windows cover it:
// tests that run beside this one show their windows at the same centred place.
void KeepContentsWhenCovered(WindowHandle window) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  std::uint32_t whenMapped = XCB_BACKING_STORE_WHEN_MAPPED;
  xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window),
                               XCB_CW_BACKING_STORE, &whenMapped);
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  xcb_disconnect(connection);
}

// The splash screen shows while start-up keeps the loop from running.
TEST_F(FormHostTest, RepaintDrawsOnTheScreenWithoutTheLoop) {
  KeepContentsWhenCovered(form.Handle());
  form.Show();
  form.Repaint();
  int clientTop = Widget<QMenuBar>("MenuBar").height();
  EXPECT_EQ(ScreenPixel(form.Handle(), 300, clientTop + 200), 0xF0F0F0u) << "form colour";
  EXPECT_EQ(ScreenPixel(form.Handle(), 20, clientTop + 20), 0xFFFFFFu) << "memo";
}

TEST_F(FormHostTest, PicturePaintsTheFormsColours) {
  form.memo->SetText("Ressona llegeix el text en veu alta.");
  form.Show();
  Settle();
  QImage picture = Window().grab().toImage();
  ASSERT_TRUE(picture.save("FormHostTest.png"));
  int clientTop = Widget<QMenuBar>("MenuBar").height();
  EXPECT_EQ(picture.pixel(300, clientTop + 200) & 0xFFFFFF, 0xF0F0F0u) << "form colour";
  EXPECT_EQ(picture.pixel(380, clientTop + 110) & 0xFFFFFF, 0xFFFFFFu) << "memo";
}

}  // namespace
}  // namespace ressona::linux_ground
