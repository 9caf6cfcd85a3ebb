// The memo's highlighted range on the real display: the right characters are marked, apart
// from the user's caret and selection, and a mark further down a long text is scrolled into
// view.
#include "support/TestApplication.h"
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <string>

#include "app/QtEventLoop.h"
#include "app/QtFormHost.h"
#include "common/Text.h"
#include "ui/Form.h"
#include "x11/WindowMessages.h"
#include "x11/X11Clipboard.h"

namespace ressona::linux_ground {
namespace {

class MemoForm : public ui::Form {
 public:
  MemoForm(FormHost& host, EventLoop& loop) : Form(host, loop, "FormMemo") {
    SetClientSize(328, 200);
    memo = &Add<ui::Memo>(nullptr, "MemoText", ui::Rect{16, 24, 297, 153});
  }
  ui::Memo* memo;
};

class MemoHighlightTest : public ::testing::Test {
 protected:
  MemoHighlightTest() {
    test::EnsureApplication();
    form.Show();
    test::WaitUntilProcessing([] { return false; }, std::chrono::milliseconds(50));
  }

  QPlainTextEdit& Edit() {
    return *QWidget::find(form.Handle())->findChild<QPlainTextEdit*>("MemoText");
  }
  // The marked characters as the widget shows them, Windows-1252 with LF line ends; empty
  // when nothing is marked.
  std::string Marked() {
    const auto selections = Edit().extraSelections();
    if (selections.isEmpty()) return {};
    EXPECT_EQ(selections.size(), 1);
    QString text = selections.front().cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return Utf8ToAnsi(text.toStdString());
  }
  // Whether the line with the mark's start lies wholly inside the memo's visible area.
  bool MarkInView() {
    QTextCursor start = Edit().extraSelections().front().cursor;
    start.setPosition(start.selectionStart());
    QRect line = Edit().cursorRect(start);
    return line.top() >= 0 && line.bottom() <= Edit().viewport()->height();
  }

  WindowMessages ours;
  QtEventLoop loop;
  X11Clipboard clipboard{ours, loop};
  QtFormHost host{ours, clipboard};
  MemoForm form{host, loop};
};

TEST_F(MemoHighlightTest, MarksTheRangeOfTheMemosTextAndNotTheCaret) {
  struct Case {
    const char* text;
    std::size_t start, length;
    const char* marked;
  };
  const Case cases[] = {
      {"Bon dia a tothom", 4, 3, "dia"},
      {"Bon dia,\r\nqu\xE8 tal?", 10, 4, "qu\xE8 "},  // after a line break and its CR
      {"u\r\n\r\ndos\r\ntres", 10, 4, "tres"},         // after an empty line
      {"l\xEDnia\r\nsegona", 3, 6, "ia\nse"},            // across a line break
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    form.memo->SetText(c.text);
    QTextCursor caret = Edit().textCursor();
    caret.setPosition(1);
    Edit().setTextCursor(caret);

    form.memo->SetHighlight(c.start, c.length);
    EXPECT_EQ(Marked(), c.marked);
    EXPECT_EQ(Edit().textCursor().position(), 1) << "the caret stays";
    EXPECT_FALSE(Edit().textCursor().hasSelection());
  }
}

TEST_F(MemoHighlightTest, ScrollsAMarkFurtherDownALongTextIntoViewAndBack) {
  std::string text;
  for (int line = 1; line <= 60; ++line) text += "linia " + std::to_string(line) + "\r\n";
  form.memo->SetText(text);
  const std::size_t fiftieth = text.find("linia 50");
  ASSERT_EQ(Edit().verticalScrollBar()->value(), 0);

  form.memo->SetHighlight(fiftieth, 8);
  EXPECT_EQ(Marked(), "linia 50");
  EXPECT_TRUE(MarkInView());
  EXPECT_GT(Edit().verticalScrollBar()->value(), 0);
  EXPECT_EQ(Edit().textCursor().position(), 0) << "the caret stays where it was";

  form.memo->SetHighlight(text.find("linia 2\r"), 7);
  EXPECT_EQ(Marked(), "linia 2");
  EXPECT_TRUE(MarkInView());
}

TEST_F(MemoHighlightTest, TheMarkGoesWithANewTextOrAClear) {
  form.memo->SetText("Bon dia a tothom");
  form.memo->SetHighlight(4, 3);
  ASSERT_EQ(Marked(), "dia");
  form.memo->ClearHighlight();
  EXPECT_EQ(Marked(), "");

  form.memo->SetHighlight(4, 3);
  Edit().insertPlainText("x");  // the user types
  EXPECT_EQ(Marked(), "");
  EXPECT_EQ(form.memo->HighlightLength(), 0u);
}

}  // namespace
}  // namespace ressona::linux_ground
