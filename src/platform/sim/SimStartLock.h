#pragma once
#include <cstdint>
#include <string>

#include "platform/StartLock.h"

namespace ressona::sim {

class SimWorld;

// One copy's hold on the world's start lock; its actions are journaled. Everything runs on one
// thread, so a holder cannot let go while another copy waits: a wait for a held lock always
// lasts the whole bound, on the virtual clock.
class SimStartLock : public StartLock {
 public:
  static constexpr std::uint32_t kWaitMs = 5000;

  SimStartLock(SimWorld& world, std::string copyName);
  // A copy that goes away lets go, as the system does for a process that ends.
  ~SimStartLock() override { Release(); }
  bool Take() override;
  void Release() override;

 private:
  SimWorld& world_;
  std::string copyName_;
};

}  // namespace ressona::sim
