#pragma once
#include "platform/Clipboard.h"
#include "ui/Control.h"

class QWidget;

namespace ressona::linux_ground {

// Creates the widget that shows control, as a child of parent, and connects the user's
// edits and clicks on it to the control's User* methods. A memo and a combo box's edit field
// cut, copy and paste through clipboard. UI thread.
QWidget* CreateControlWidget(ui::Control& control, QWidget& parent, Clipboard& clipboard);

// Shows the control's current state on its widget. The widget's signals stay blocked
// meanwhile, so the program's change never comes back as the user's.
void ShowControlState(const ui::Control& control, QWidget& widget);

// Whether the control is drawn on its parent (label, bevel, image) rather than being a
// window of its own; those lie below every windowed control.
bool IsGraphicControl(const ui::Control& control);

}  // namespace ressona::linux_ground
