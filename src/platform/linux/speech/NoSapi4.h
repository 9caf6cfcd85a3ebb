#pragma once
#include <memory>
#include <string>

#include "platform/Sapi4.h"

namespace ressona::linux_ground {

// SAPI 4 as on a machine without it: neither class is registered.
class NoSapi4 : public Sapi4 {
 public:
  HRESULT CreateAudioDestination(std::shared_ptr<Sapi4AudioDevice>* device) override;
  HRESULT CreateEnumerator(std::shared_ptr<Sapi4Enum>* enumerator) override;
  std::string ErrorText(HRESULT code) override;
};

}  // namespace ressona::linux_ground
