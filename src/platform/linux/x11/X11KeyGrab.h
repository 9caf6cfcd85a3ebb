#pragma once
#include <memory>

#include "platform/KeyGrab.h"

namespace ressona::linux_ground {

// Takes keys from the focused application with passive key grabs on the root window, on
// Qt's own X connection: the server gives those keys to us instead, while the hook library's
// XInput 2 raw events still report them. Keys injected after a hot key reach the application
// even while the user still holds the hot key. A change of the keyboard's layout takes the
// keys again where they now are, and Alt under the modifier bit the key map now gives it.
// Made after the QApplication, which must outlive it; without an X11 QGuiApplication nothing
// is taken. UI thread.
class X11KeyGrab : public KeyGrab {
 public:
  X11KeyGrab();
  // Gives every key back.
  ~X11KeyGrab() override;
  X11KeyGrab(const X11KeyGrab&) = delete;
  X11KeyGrab& operator=(const X11KeyGrab&) = delete;

  void TakeCombinations(const std::vector<KeyCombination>& combinations) override;

 private:
  class Grabs;
  std::unique_ptr<Grabs> grabs_;
};

}  // namespace ressona::linux_ground
