#pragma once
#include <QPlainTextEdit>

#include "platform/Clipboard.h"
#include "ui/Control.h"

namespace ressona::linux_ground {

// The memo's editor. Its clipboard keys (Ctrl+V, Shift+Insert, Ctrl+C, Ctrl+Insert, Ctrl+X,
// Shift+Delete) and its context menu use the ground's clipboard, never Qt's: Qt's own paste
// ends the process when nothing owns the clipboard and waits seconds for an owner that does
// not answer. The middle button pastes nothing, as in a Windows memo. The memo's highlighted
// range is drawn as an extra selection, so the user's own selection and caret stay as they
// are. UI thread.
class MemoEdit : public QPlainTextEdit {
 public:
  MemoEdit(Clipboard& clipboard, QWidget* parent);

  // The clipboard's text replaces the selection; nothing happens when the memo is read-only
  // or the clipboard holds no text.
  void PasteText();
  void CopySelection();
  void CutSelection();
  // Marks the memo's highlighted range, the text shown being the memo's, and scrolls it into
  // view; a memo with nothing highlighted takes the mark away.
  void ShowHighlight(const ui::Memo& memo);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Scrolls by whole lines until the line where mark starts is in view.
  void ScrollIntoView(const QTextCursor& mark);

  Clipboard& clipboard_;
};

}  // namespace ressona::linux_ground
