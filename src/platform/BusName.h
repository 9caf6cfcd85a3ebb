#pragma once
// The running copy's name on the user's session bus (org.tramuc.Ressona). It stands in for
// what X11 gives elsewhere and Wayland does not: a key the desktop binds to a command
// (ressonactl F8) runs a hot key's action, and a start that finds no window of a running copy
// hands its request over. Windows needs neither. UI thread.
#include <functional>
#include <string>

namespace ressona {

class BusName {
 public:
  // What the running copy does for a call that comes over the bus; run on the UI thread.
  struct Calls {
    // Action(s name): empty when the action was handed to the main window; otherwise the
    // error to answer with, nothing having run.
    std::function<std::string(const std::string& name)> action;
    // ReadRequest(b restore): returns once the stored request has been read.
    std::function<void(bool restore)> readRequest;
  };
  enum class HandOver { NoCopy, Done, Failed };

  virtual ~BusName() = default;
  // Takes the name and answers its calls until Release. False when there is no session bus
  // or another process has the name (said on standard error in one line).
  virtual bool Claim(Calls calls) = 0;
  virtual void Release() = 0;
  // A start: whether a running copy owns the name.
  virtual bool CopyRunning() = 0;
  // A start asks the owner of the name to read the stored request (ReadRequest) and waits a
  // bounded time for it. Failed, said on standard error, when no answer came in time or the
  // answer was an error; NoCopy when no one owns the name.
  virtual HandOver AskToReadRequest(bool restore) = 0;
};

// A ground without a session bus: nothing to claim, no copy to find.
class NoBusName : public BusName {
 public:
  bool Claim(Calls) override { return false; }
  void Release() override {}
  bool CopyRunning() override { return false; }
  HandOver AskToReadRequest(bool) override { return HandOver::NoCopy; }
};

}  // namespace ressona
