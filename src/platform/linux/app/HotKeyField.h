#pragma once
#include <QLineEdit>

#include "ui/Control.h"

namespace ressona::linux_ground {

// A hot key edit as a read-only line: the keys pressed in it go to the control as the
// virtual-key codes the hook library reports for them, with Ctrl, Alt and Shift as held.
// Keys the control leaves (Tab, Enter, Esc) go on to the form; a combination with Ctrl or Alt
// is the field's before it can reach a mnemonic or a shortcut. No clipboard, no context
// menu. UI thread.
class HotKeyField : public QLineEdit {
 public:
  HotKeyField(ui::HotKeyEdit& control, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ui::HotKeyEdit& control_;
};

}  // namespace ressona::linux_ground
