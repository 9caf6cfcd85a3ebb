#include "ComboEdit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "common/Text.h"

namespace ressona::linux_ground {

ComboEdit::ComboEdit(Clipboard& clipboard, QWidget* parent)
    : QLineEdit(parent), clipboard_(clipboard) {}

void ComboEdit::PasteText() {
  if (isReadOnly()) return;
  std::string text = clipboard_.GetText();
  text = text.substr(0, text.find_first_of("\r\n"));
  if (text.empty()) return;
  insert(QString::fromStdString(AnsiToUtf8(text)));
}

void ComboEdit::CopySelection() {
  if (!hasSelectedText()) return;
  clipboard_.SetText(Utf8ToAnsi(selectedText().toStdString()));
}

void ComboEdit::CutSelection() {
  if (isReadOnly() || !hasSelectedText()) return;
  CopySelection();
  del();
}

void ComboEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    PasteText();
  } else if (event->matches(QKeySequence::Copy)) {
    CopySelection();
  } else if (event->matches(QKeySequence::Cut)) {
    CutSelection();
  } else {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
}

// Shown without waiting for it to close, so the loop keeps running meanwhile. Paste is
// offered when the clipboard holds text: asking costs at most the ground's own wait.
void ComboEdit::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  bool editable = !isReadOnly();
  bool selected = hasSelectedText();
  bool canPaste = editable && !clipboard_.GetText().empty();

  menu->addAction(QStringLiteral("&Undo"), this, &QLineEdit::undo)
      ->setEnabled(editable && isUndoAvailable());
  menu->addAction(QStringLiteral("&Redo"), this, &QLineEdit::redo)
      ->setEnabled(editable && isRedoAvailable());
  menu->addSeparator();
  menu->addAction(QStringLiteral("Cu&t"), this, &ComboEdit::CutSelection)
      ->setEnabled(editable && selected);
  menu->addAction(QStringLiteral("&Copy"), this, &ComboEdit::CopySelection)->setEnabled(selected);
  menu->addAction(QStringLiteral("&Paste"), this, &ComboEdit::PasteText)->setEnabled(canPaste);
  menu->addAction(QStringLiteral("Delete"), this, &QLineEdit::del)
      ->setEnabled(editable && selected);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Select All"), this, &QLineEdit::selectAll)
      ->setEnabled(!text().isEmpty());
  menu->popup(event->globalPos());
  event->accept();
}

// Qt pastes the X primary selection on a middle click, through its own clipboard.
void ComboEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void ComboEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

}  // namespace ressona::linux_ground
