#include "shell/StartRequest.h"

#include "shell/GivenRequest.h"
#include "shell/Settings.h"

namespace ressona {

StartRequest StoreStartRequest(Profile& profile, StartLock& startLock,
                               const std::vector<std::string>& args,
                               const std::vector<std::string>& givenArgs) {
  StartRequest request;
  for (const std::string& arg : args) request.text += arg + ' ';
  std::string given;
  for (const std::string& arg : givenArgs) given += arg + ' ';
  std::size_t sn = request.text.find("/SN:");
  if (sn != std::string::npos) {
    request.switchSN = true;
    request.text.erase(sn, 4);
    // Characters that Windows-1252 lacks become '?', never part of "/SN:": the first one in
    // the given bytes is the same switch.
    std::size_t givenSn = given.find("/SN:");
    if (givenSn != std::string::npos) given.erase(givenSn, 4);
  }
  // Held until the request has been read back, by a running copy or by this start itself,
  // so that no other start overwrites it before. When another start keeps it too long, this
  // one goes on all the same: a request may then be lost, as it would be without the lock.
  startLock.Take();
  // A write gives up, saying so, when another writer keeps the shared file locked too long.
  request.stored = profile.WriteString(settings::kSharedFile, settings::kSectionRequest,
                                       settings::kKeyRequest, request.text);
  if (request.stored && !givenArgs.empty() && LostInConversion(request.text, given))
    StoreGivenRequest(profile, given);
  return request;
}

}  // namespace ressona
