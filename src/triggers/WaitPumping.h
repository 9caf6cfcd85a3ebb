#pragma once
#include <cstdint>

#include "platform/Clock.h"
#include "platform/EventLoop.h"

namespace ressona {

// Waits ms milliseconds while dispatching the thread's messages, so the window stays
// responsive: every handler may run inside it. Dispatches and sleeps 1 ms at least once, also
// for 0; the tick count's wrap at 2^32 does no harm. UI thread.
void WaitPumping(EventLoop& loop, Clock& clock, std::uint32_t ms);

}  // namespace ressona
