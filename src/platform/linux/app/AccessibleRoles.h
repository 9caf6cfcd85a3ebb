#pragma once
// The role a screen reader is told for a widget whose Qt class would say the wrong thing: a
// panel or a bevel drawn by a QLabel or a QFrame is a grouping, not a text or a window frame;
// a form's top-level widget is a frame or a dialog rather than a plain area. UI thread.
#include <QAccessible>

class QWidget;

namespace ressona::linux_ground {

// The first call must come before Qt is first asked about the widget's accessibility, right
// after creating it: Qt keeps the object that answered first for the widget's whole life.
// Later calls change the role.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

}  // namespace ressona::linux_ground
