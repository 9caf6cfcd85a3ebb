#include "AtspiAllowance.h"

#include <atspi/atspi.h>

namespace ressona::linux_ground {

AtspiAllowance::AtspiAllowance(std::chrono::milliseconds total)
    : total_(total), end_(std::chrono::steady_clock::now() + total) {}

AtspiAllowance::~AtspiAllowance() {
  atspi_set_timeout(static_cast<gint>(total_.count()), 0);
}

bool AtspiAllowance::Arm() {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
  if (left.count() < 2) return false;
  // Half of it: on an application's direct connection libatspi checks the time only after
  // each wait, so a call that gets no answer waits twice its timeout. No start-up grace:
  // libatspi would otherwise wait up to 15 s on an application it has just met.
  armedFor_ = left / 2;
  armedAt_ = std::chrono::steady_clock::now();
  atspi_set_timeout(static_cast<gint>(armedFor_.count()), 0);
  return true;
}

bool AtspiAllowance::RanOut() const {
  return std::chrono::steady_clock::now() - armedAt_ >= armedFor_;
}

}  // namespace ressona::linux_ground
