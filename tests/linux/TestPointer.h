#pragma once
// The user's mouse on the test's X display, played through XTest on a connection of the
// test's own. UI thread.
#include <QPoint>
#include <QWidget>


struct _XDisplay;

namespace ressona::linux_ground {

class TestPointer {
 public:
  TestPointer();
  ~TestPointer();
  TestPointer(const TestPointer&) = delete;
  TestPointer& operator=(const TestPointer&) = delete;

  bool Connected() const { return display_ != nullptr; }

  // Moves the pointer to the point of widget (in widget's coordinates) and waits until Qt
  // sees it there.
  bool MoveTo(QWidget& widget, QPoint point);
  // A left click there: press and release at the same place.
  bool Click(QWidget& widget, QPoint point);

 private:
  _XDisplay* display_;
};

}  // namespace ressona::linux_ground
