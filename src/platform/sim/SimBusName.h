#pragma once
// The program's name on the session bus that the copies of one world share. The test plays
// the other side of the bus (ressonactl) through CallAction; a second copy's start asks the
// owner through AskToReadRequest. Everything runs on the test's thread.
#include <optional>
#include <string>

#include "platform/BusName.h"

namespace ressona::sim {

class SimWorld;

class SimBusName : public BusName {
 public:
  explicit SimBusName(SimWorld& world) : world_(world) {}
  ~SimBusName() override { Release(); }
  SimBusName(const SimBusName&) = delete;
  SimBusName& operator=(const SimBusName&) = delete;

  // False when another copy owns the name.
  bool Claim(Calls calls) override;
  void Release() override;
  bool CopyRunning() override;
  // The owner reads the request inside this call, as a bus call that returns once it has.
  HandOver AskToReadRequest(bool restore) override;

  // Action(name) as ressonactl calls it: the owner's answer (empty when the action was
  // taken, else the error); nothing when no copy owns the name.
  static std::optional<std::string> CallAction(SimWorld& world, const std::string& name);

 private:
  SimWorld& world_;
  Calls calls_;
};

}  // namespace ressona::sim
