#include "MemoEdit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

#include "common/Text.h"

namespace ressona::linux_ground {

namespace {

// The selection with its paragraph breaks as LF, Windows-1252.
std::string SelectedAnsi(const QTextCursor& cursor) {
  QString text = cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  return Utf8ToAnsi(text.toStdString());
}

// An offset in the memo's text, whose lines end in CR LF, as a position in the document,
// whose lines end in one paragraph break. Each Windows-1252 byte is one UTF-16 unit.
int DocumentPosition(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  auto end = text.begin() + static_cast<std::ptrdiff_t>(offset);
  return static_cast<int>(offset - static_cast<std::size_t>(std::count(text.begin(), end, '\r')));
}

}  // namespace

MemoEdit::MemoEdit(Clipboard& clipboard, QWidget* parent)
    : QPlainTextEdit(parent), clipboard_(clipboard) {}

void MemoEdit::PasteText() {
  if (isReadOnly()) return;
  std::string text = clipboard_.GetText();
  if (text.empty()) return;
  QString pasted = QString::fromStdString(AnsiToUtf8(text));
  pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  insertPlainText(pasted);
  ensureCursorVisible();
}

void MemoEdit::CopySelection() {
  if (!textCursor().hasSelection()) return;
  clipboard_.SetText(SelectedAnsi(textCursor()));
}

void MemoEdit::CutSelection() {
  if (isReadOnly() || !textCursor().hasSelection()) return;
  CopySelection();
  textCursor().removeSelectedText();
}

void MemoEdit::ShowHighlight(const ui::Memo& memo) {
  if (memo.HighlightLength() == 0) {
    setExtraSelections({});
    return;
  }
  const std::string text = memo.Text();
  QTextEdit::ExtraSelection mark;
  mark.cursor = QTextCursor(document());
  mark.cursor.setPosition(DocumentPosition(text, memo.HighlightStart()));
  mark.cursor.setPosition(DocumentPosition(text, memo.HighlightStart() + memo.HighlightLength()),
                          QTextCursor::KeepAnchor);
  mark.format.setBackground(palette().brush(QPalette::Highlight));
  mark.format.setForeground(palette().brush(QPalette::HighlightedText));
  setExtraSelections({mark});
  ScrollIntoView(mark.cursor);
}

void MemoEdit::ScrollIntoView(const QTextCursor& mark) {
  QTextCursor start(mark);
  start.setPosition(mark.selectionStart());
  QScrollBar* bar = verticalScrollBar();
  // The bar's steps are lines, and every line of the memo is as high as the next.
  while (cursorRect(start).top() < 0 && bar->value() > bar->minimum())
    bar->setValue(bar->value() - 1);
  while (cursorRect(start).bottom() > viewport()->height() && bar->value() < bar->maximum())
    bar->setValue(bar->value() + 1);
}

void MemoEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    PasteText();
  } else if (event->matches(QKeySequence::Copy)) {
    CopySelection();
  } else if (event->matches(QKeySequence::Cut)) {
    CutSelection();
  } else {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  event->accept();
}

// Shown without waiting for it to close, so the loop keeps running meanwhile. Paste is
// offered when the clipboard holds text: asking costs at most the ground's own wait.
void MemoEdit::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  bool editable = !isReadOnly();
  bool selected = textCursor().hasSelection();
  bool canPaste = editable && !clipboard_.GetText().empty();

  QAction* undo = menu->addAction(QStringLiteral("&Undo"), this, &QPlainTextEdit::undo);
  undo->setEnabled(editable && document()->isUndoAvailable());
  QAction* redo = menu->addAction(QStringLiteral("&Redo"), this, &QPlainTextEdit::redo);
  redo->setEnabled(editable && document()->isRedoAvailable());
  menu->addSeparator();
  menu->addAction(QStringLiteral("Cu&t"), this, &MemoEdit::CutSelection)
      ->setEnabled(editable && selected);
  menu->addAction(QStringLiteral("&Copy"), this, &MemoEdit::CopySelection)->setEnabled(selected);
  menu->addAction(QStringLiteral("&Paste"), this, &MemoEdit::PasteText)
      ->setEnabled(canPaste);
  menu->addAction(QStringLiteral("Delete"), this, [this] { textCursor().removeSelectedText(); })
      ->setEnabled(editable && selected);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Select All"), this, &QPlainTextEdit::selectAll)
      ->setEnabled(!document()->isEmpty());
  menu->popup(event->globalPos());
  event->accept();
}

// Qt pastes the X primary selection on a middle click, through its own clipboard.
void MemoEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QPlainTextEdit::mousePressEvent(event);
}

void MemoEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QPlainTextEdit::mouseReleaseEvent(event);
}

}  // namespace ressona::linux_ground
