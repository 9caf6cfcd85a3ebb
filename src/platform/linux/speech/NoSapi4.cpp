#include "speech/NoSapi4.h"

#include <cstdio>

namespace ressona::linux_ground {

HRESULT NoSapi4::CreateAudioDestination(std::shared_ptr<Sapi4AudioDevice>* device) {
  if (device) device->reset();
  return REGDB_E_CLASSNOTREG;
}

HRESULT NoSapi4::CreateEnumerator(std::shared_ptr<Sapi4Enum>* enumerator) {
  if (enumerator) enumerator->reset();
  return REGDB_E_CLASSNOTREG;
}

std::string NoSapi4::ErrorText(HRESULT code) {
  switch (code) {
    case S_OK:
      return "The operation completed successfully";
    case REGDB_E_CLASSNOTREG:
      return "Class not registered";
    case E_FAIL:
      return "Unspecified error";
    default: {
      char text[32];
      std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<unsigned>(code));
      return text;
    }
  }
}

}  // namespace ressona::linux_ground
