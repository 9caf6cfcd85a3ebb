#pragma once
#include <string>

#include "platform/InputHook.h"

namespace ressona::sim {

class SimWorld;

// The hook library of one copy: the calls are journaled, and while a hook is set the world's
// simulated user reaches the copy through it (SimWorld::PressKey, ReleaseLeftButton).
class SimInputHook : public InputHook {
 public:
  SimInputHook(SimWorld& world, std::string copyName);
  void SetHookKeyBoard() override;
  void SetHookMouse() override;
  void UnHookMouse() override;
  void UnHookKeyBoard() override;
  bool KeyboardHooked() const { return keyboard_; }
  bool MouseHooked() const { return mouse_; }

 private:
  SimWorld& world_;
  std::string copyName_;
  bool keyboard_ = false;
  bool mouse_ = false;
};

}  // namespace ressona::sim
