#include "DesktopWatch.h"

namespace llibreria_ressona {

// Built without X11 there is no desktop to watch, so no hook can be set.
std::unique_ptr<DesktopWatch> StartDesktopWatch(const HookFlags&) { return nullptr; }

}  // namespace llibreria_ressona
