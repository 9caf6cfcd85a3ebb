#pragma once
#include <memory>

#include "platform/BusName.h"

namespace ressona::linux_ground {

// BusName on the user's session bus through QtDBus. Qt's D-Bus thread hands each call to the
// thread the answering object lives on, the UI thread, where Qt's loop runs it: Calls run
// there. A start's question blocks its own thread, the loop not running, for a bounded time.
class QtBusName : public BusName {
 public:
  QtBusName();
  ~QtBusName() override;
  QtBusName(const QtBusName&) = delete;
  QtBusName& operator=(const QtBusName&) = delete;

  bool Claim(Calls calls) override;
  void Release() override;
  bool CopyRunning() override;
  HandOver AskToReadRequest(bool restore) override;

 private:
  class Door;
  std::unique_ptr<Door> door_;
  bool named_ = false;
};

}  // namespace ressona::linux_ground
