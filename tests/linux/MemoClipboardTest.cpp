// The memo's cut, copy and paste on the real display: the keys and the context menu go
// through the ground's clipboard, whoever owns the X clipboard, even nobody or a hung owner.
#include "support/TestApplication.h"
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/QtEventLoop.h"
#include "common/Text.h"
#include "app/QtFormHost.h"
#include "ui/Form.h"
#include "x11/WindowMessages.h"
#include "x11/X11Clipboard.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

class MemoForm : public ui::Form {
 public:
  MemoForm(FormHost& host, EventLoop& loop) : Form(host, loop, "FormMemo") {
    SetClientSize(300, 150);
    memo = &Add<ui::Memo>(nullptr, "MemoText", ui::Rect{8, 8, 284, 104});
    combo = &Add<ui::ComboBox>(nullptr, "ComboVoice", ui::Rect{8, 120, 284, 21});
  }
  ui::Memo* memo;
  ui::ComboBox* combo;
};

// A clipboard that hands out a fixed text and keeps what is written to it.
class StubClipboard : public Clipboard {
 public:
  WindowHandle SetViewer(WindowHandle) override { return 0; }
  bool ChangeChain(WindowHandle, WindowHandle) override { return false; }
  std::string GetText() override { return text; }
  void SetText(const std::string& written) override { text = written; }
  std::string GetPrimaryText() override { return {}; }
  std::string text;
};

// Another application owning the clipboard: xclip serving text until it is ended.
class OutsideOwner {
 public:
  explicit OutsideOwner(const std::string& utf8) {
    int in[2];
    if (pipe(in) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      // xclip tells of each request it serves; nobody reads that.
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);
      close(in[1]);
      execlp("xclip", "xclip", "-selection", "clipboard", "-quiet", nullptr);
      _exit(127);
    }
    close(in[0]);
    if (write(in[1], utf8.data(), utf8.size()) < 0) ADD_FAILURE() << "write";
    close(in[1]);
  }
  ~OutsideOwner() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

xcb_window_t Owner(XcbConnection& x) {
  auto reply = Await(x.get(), xcb_get_selection_owner_reply,
                     xcb_get_selection_owner(x.get(), x.Atom("CLIPBOARD")));
  return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

void Press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(&widget, &press);
  QApplication::sendEvent(&widget, &release);
}

// Chooses Paste in the editor's context menu when it is offered; whether it was. target is
// the widget that takes the editor's mouse events.
bool PasteFromMenu(QWidget& edit, QWidget& target) {
  QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&target, &open);
  auto* menu = edit.findChild<QMenu*>();
  if (!menu) throw std::runtime_error("no context menu");
  bool offered = false;
  for (QAction* action : menu->actions()) {
    if (action->text() != "&Paste") continue;
    offered = action->isEnabled();
    if (offered) action->trigger();
  }
  menu->close();
  delete menu;
  return offered;
}

bool PasteFromMenu(QPlainTextEdit& edit) { return PasteFromMenu(edit, *edit.viewport()); }

struct PastePath {
  const char* name;
  std::function<void(QPlainTextEdit&)> paste;
};
const PastePath kPastePaths[] = {
    {"Ctrl+V", [](QPlainTextEdit& e) { Press(e, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", [](QPlainTextEdit& e) { Press(e, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"context menu", [](QPlainTextEdit& e) { PasteFromMenu(e); }},
};

class MemoClipboardTest : public ::testing::Test {
 protected:
  MemoClipboardTest() { test::EnsureApplication(); }

  // A memo window whose memo uses clipboard.
  struct Window {
    Window(WindowMessages& ours, QtEventLoop& loop, Clipboard& clipboard)
        : host(ours, clipboard), form(host, loop) {
      form.Show();
    }
    QPlainTextEdit& Edit() {
      return *QWidget::find(form.Handle())->findChild<QPlainTextEdit*>("MemoText");
    }
    QLineEdit& ComboEdit() {
      return *QWidget::find(form.Handle())->findChild<QComboBox*>("ComboVoice")->lineEdit();
    }
    // The memo holds "[]" with the caret between the brackets.
    void Reset() {
      form.memo->SetText("[]");
      QTextCursor caret = Edit().textCursor();
      caret.setPosition(1);
      Edit().setTextCursor(caret);
    }
    QtFormHost host;
    MemoForm form;
  };

  // Until the ground reads want from the clipboard, for at most a few seconds.
  void WaitUntilServed(const std::string& want) {
    ASSERT_TRUE(
        test::WaitUntil([&] { return ground.GetText() == want; }, std::chrono::seconds(10)))
        << "never served: " << want;
  }

  WindowMessages ours;
  QtEventLoop loop;
  X11Clipboard ground{ours, loop};
};

TEST_F(MemoClipboardTest, EveryPasteReadsTheGroundsClipboard) {
  Window window(ours, loop, ground);
  XcbConnection x;
  struct Owning {
    const char* who;
    const char* utf8;  // null: nobody owns the clipboard
    std::string pasted;
  };
  const Owning owners[] = {
      {"nobody", nullptr, ""},
      {"another application", "Bon dia,\nqu\xC3\xA8 tal?", "Bon dia,\r\nqu\xE8 tal?"},
  };
  for (const Owning& owning : owners) {
    std::unique_ptr<OutsideOwner> owner;
    if (owning.utf8) {
      owner = std::make_unique<OutsideOwner>(owning.utf8);
      WaitUntilServed(Utf8ToAnsi(owning.utf8));
    } else {
      ASSERT_EQ(Owner(x), xcb_window_t{XCB_WINDOW_NONE});
    }
    for (const PastePath& path : kPastePaths) {
      SCOPED_TRACE(std::string(owning.who) + ", " + path.name);
      window.Reset();
      path.paste(window.Edit());
      EXPECT_EQ(window.form.memo->Text(), "[" + owning.pasted + "]");
    }
  }
}

TEST_F(MemoClipboardTest, CutAndCopyPutTheSelectionOnTheGroundsClipboard) {
  Window window(ours, loop, ground);
  window.form.memo->SetText("Bon dia, qu\xE8 tal?");
  QPlainTextEdit& edit = window.Edit();
  auto select = [&](int from, int to) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
  };

  select(9, 17);
  Press(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ground.GetText(), "qu\xE8 tal?");
  EXPECT_EQ(window.form.memo->Text(), "Bon dia, qu\xE8 tal?");

  select(0, 9);
  Press(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(ground.GetText(), "Bon dia, ");
  EXPECT_EQ(window.form.memo->Text(), "qu\xE8 tal?");

  // What the memo cut comes back from the clipboard it owns now.
  Press(edit, Qt::Key_End, Qt::ControlModifier);
  Press(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window.form.memo->Text(), "qu\xE8 tal?Bon dia, ");
}

TEST_F(MemoClipboardTest, AHungOwnerIsNeverAskedByQt) {
  // This connection owns the X clipboard and never answers: a paste that asked it through
  // Qt would get nothing. The memo takes the ground's text instead.
  XcbConnection hung;
  xcb_window_t owner = hung.CreateHelperWindow(XCB_EVENT_MASK_NO_EVENT);
  xcb_set_selection_owner(hung.get(), owner, hung.Atom("CLIPBOARD"), XCB_CURRENT_TIME);
  ASSERT_EQ(Owner(hung), owner);
  StubClipboard stub;
  stub.text = "des del terra";
  Window window(ours, loop, stub);

  for (bool readOnly : {false, true}) {
    window.form.memo->SetReadOnly(readOnly);
    for (const PastePath& path : kPastePaths) {
      SCOPED_TRACE(std::string(path.name) + (readOnly ? ", read-only" : ""));
      window.Reset();
      path.paste(window.Edit());
      EXPECT_EQ(window.form.memo->Text(), readOnly ? "[]" : "[des del terra]");
    }
  }
  window.form.memo->SetReadOnly(false);
  stub.text.clear();
  window.Reset();
  EXPECT_FALSE(PasteFromMenu(window.Edit())) << "Paste is offered only when there is text";
}

// The voice chooser's combo box has an edit field of its own: it pastes and copies through
// the ground's clipboard as the memo does, whoever owns the X clipboard.
TEST_F(MemoClipboardTest, ComboBoxEditFieldUsesTheGroundsClipboard) {
  struct ComboPaste {
    const char* name;
    std::function<void(QLineEdit&)> paste;
  };
  const ComboPaste paths[] = {
      {"Ctrl+V", [](QLineEdit& e) { Press(e, Qt::Key_V, Qt::ControlModifier); }},
      {"Shift+Insert", [](QLineEdit& e) { Press(e, Qt::Key_Insert, Qt::ShiftModifier); }},
      {"context menu", [](QLineEdit& e) { PasteFromMenu(e, e); }},
  };

  {
    XcbConnection x;
    ASSERT_EQ(Owner(x), xcb_window_t{XCB_WINDOW_NONE});
    Window window(ours, loop, ground);
    for (const ComboPaste& path : paths) {
      SCOPED_TRACE(std::string("nobody owns the clipboard, ") + path.name);
      QLineEdit& edit = window.ComboEdit();
      edit.setText("veu");
      path.paste(edit);
      EXPECT_EQ(edit.text(), "veu");
    }
  }

  XcbConnection hung;
  xcb_window_t owner = hung.CreateHelperWindow(XCB_EVENT_MASK_NO_EVENT);
  xcb_set_selection_owner(hung.get(), owner, hung.Atom("CLIPBOARD"), XCB_CURRENT_TIME);
  ASSERT_EQ(Owner(hung), owner);
  StubClipboard stub;
  Window window(ours, loop, stub);
  QLineEdit& edit = window.ComboEdit();
  for (const ComboPaste& path : paths) {
    SCOPED_TRACE(std::string("a hung owner, ") + path.name);
    stub.text = "Catal\xE0\r\nsegona l\xEDnia";
    edit.setText("[]");
    edit.setCursorPosition(1);
    path.paste(edit);
    EXPECT_EQ(edit.text(), QString::fromUtf8("[Català]")) << "the first line only";
  }

  edit.setText(QString::fromUtf8("Castellà"));
  edit.setSelection(0, 6);
  Press(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(stub.text, "Castel");
  edit.setSelection(6, 2);
  Press(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(stub.text, "l\xE0");
  EXPECT_EQ(edit.text(), "Castel");
}

}  // namespace
}  // namespace ressona::linux_ground
