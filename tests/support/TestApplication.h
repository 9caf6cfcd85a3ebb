#pragma once
// The process's one QApplication for tests of the real ground, on the X display the test run
// provides, and waits with a deadline that keep Qt's events flowing. UI thread.
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <functional>

#include "platform/EventLoop.h"
#include "support/WaitUntil.h"

namespace ressona::test {

// Made by whichever test needs it first and never destroyed: it must outlive every Qt object
// the tests leave to static destruction.
inline void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "ressona_tests";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "xcb");
  new QApplication(argc, argv);
}

// WaitUntil that lets Qt take in what the server and other threads did before each question:
// it runs Qt's events (which also sends what Qt holds for the server) and, while the answer is
// no, syncs with the X server.
inline bool WaitUntilProcessing(const std::function<bool()>& condition,
                                std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  return WaitUntil(
      [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (condition()) return true;
        QGuiApplication::sync();
        return false;
      },
      limit, std::chrono::milliseconds(1));
}

// Runs `loop` until `condition` holds (true) or `limit` has passed (false). A timer of its own
// wakes the loop at the deadline, which would otherwise wait for events that never come.
inline bool RunLoopUntil(EventLoop& loop, const std::function<bool()>& condition,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  bool late = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&late] { late = true; });
  deadline.start(limit);
  loop.RunUntil([&] { return late || condition(); });
  return condition();
}

}  // namespace ressona::test
