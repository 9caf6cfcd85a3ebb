#pragma once
#include <chrono>

namespace ressona::linux_ground {

// One allowance of time for a chain of calls to the accessibility bus (a question, a focus
// event, the start's search): before each call, libatspi's method timeout is set to what is
// left of it, so the whole chain waits at most the allowance whatever the application does.
// libatspi's timeout is process-wide: UI thread, one allowance at a time.
class AtspiAllowance {
 public:
  explicit AtspiAllowance(std::chrono::milliseconds total);
  // Puts libatspi's timeout back to a whole allowance, for calls it makes on its own.
  ~AtspiAllowance();
  AtspiAllowance(const AtspiAllowance&) = delete;
  AtspiAllowance& operator=(const AtspiAllowance&) = delete;

  // False once nothing is left: the caller gives up instead of making the call.
  bool Arm();
  // Whether the call since the last Arm() waited out its whole timeout. libatspi reports a
  // property read that got no answer (a caret, a character count) as a value, not an error.
  bool RanOut() const;

 private:
  std::chrono::milliseconds total_;
  std::chrono::steady_clock::time_point end_;
  std::chrono::steady_clock::time_point armedAt_;
  std::chrono::milliseconds armedFor_{0};
};

}  // namespace ressona::linux_ground
