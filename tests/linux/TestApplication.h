#pragma once
#include <QApplication>

namespace ressona::linux_ground {

// The process's one QApplication, made by whichever test needs it first and never destroyed:
// it must outlive every Qt object the tests leave to static destruction.
inline void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "linux_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace ressona::linux_ground
