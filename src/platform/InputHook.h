#pragma once

namespace ressona {

// The hook library's four exports. Once hooked, the library posts WM_HOOK to the window
// named in Ressona.ini "HANDLE FINESTRA". Results are not used. UI thread.
class InputHook {
 public:
  virtual ~InputHook() = default;
  virtual void SetHookKeyBoard() = 0;
  virtual void SetHookMouse() = 0;
  virtual void UnHookMouse() = 0;
  virtual void UnHookKeyBoard() = 0;
};

}  // namespace ressona
