#include "TestPointer.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include "support/TestApplication.h"
// X11 headers come after Qt's.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace ressona::linux_ground {

TestPointer::TestPointer() : display_(XOpenDisplay(nullptr)) {}

TestPointer::~TestPointer() {
  if (display_) XCloseDisplay(display_);
}

bool TestPointer::MoveTo(QWidget& widget, QPoint point) {
  QPoint global = widget.mapToGlobal(point);
  // The server counts device pixels; Qt counts its own, scaled ones.
  QPointF device = QPointF(global) * widget.devicePixelRatioF();
  XTestFakeMotionEvent(display_, -1, qRound(device.x()), qRound(device.y()), CurrentTime);
  XSync(display_, False);
  return test::WaitUntilProcessing([&] { return QCursor::pos() == global; });
}

bool TestPointer::Click(QWidget& widget, QPoint point) {
  if (!MoveTo(widget, point)) return false;
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
  return true;
}

}  // namespace ressona::linux_ground
