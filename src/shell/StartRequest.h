#pragma once
// What every start does first, before it knows whether a copy already runs: it joins its
// command line into the request, takes the /SN: switch out of it, takes the start lock and
// stores the request in the shared settings file, where the copy that reads it finds it.
#include <string>
#include <vector>

#include "platform/Profile.h"
#include "platform/StartLock.h"

namespace ressona {

struct StartRequest {
  std::string text;       // the joined command line, /SN: taken out
  bool switchSN = false;  // the command line held "/SN:"
  // False when another writer kept the shared file locked too long (said on standard error).
  bool stored = false;
};

// args are Windows-1252; givenArgs, empty or one for each, as the command line gave them.
// Returns with the start lock held (or given up on after its bound).
StartRequest StoreStartRequest(Profile& profile, StartLock& startLock,
                               const std::vector<std::string>& args,
                               const std::vector<std::string>& givenArgs);

}  // namespace ressona
