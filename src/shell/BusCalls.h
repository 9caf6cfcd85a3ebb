#pragma once
// What the running copy answers on the session bus (platform/BusName.h).
#include "platform/BusName.h"
#include "shell/Program.h"

namespace ressona {

// Action hands a hot key's action, named as its key cap is (common/SessionBusNames.h), to the
// main window as its hot key would arrive there, so the same rules apply; ReadRequest does what
// a second start's message does. The main window must have been made.
BusName::Calls BusCallsFor(Program& program);

}  // namespace ressona
