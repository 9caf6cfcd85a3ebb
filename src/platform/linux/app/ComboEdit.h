#pragma once
#include <QLineEdit>

#include "platform/Clipboard.h"

namespace ressona::linux_ground {

// The edit field of a combo box. Its clipboard keys (Ctrl+V, Shift+Insert, Ctrl+C,
// Ctrl+Insert, Ctrl+X, Shift+Delete) and its context menu use the ground's clipboard, never
// Qt's: Qt's own paste ends the process when nothing owns the clipboard and waits seconds for
// an owner that does not answer. The middle button pastes nothing, as in a Windows edit.
// UI thread.
class ComboEdit : public QLineEdit {
 public:
  ComboEdit(Clipboard& clipboard, QWidget* parent);

  // The clipboard's first line replaces the selection, as a one-line Windows edit takes it;
  // nothing happens when the field is read-only or the clipboard holds no text.
  void PasteText();
  void CopySelection();
  void CutSelection();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Clipboard& clipboard_;
};

}  // namespace ressona::linux_ground
