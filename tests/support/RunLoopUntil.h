#pragma once
// Running a ground's message loop until something happens, with a deadline on that ground's own
// clock (virtual on the simulated desktop, real on the linux one), so that a test whose
// condition never comes true fails with a message instead of hanging. UI thread only, like the
// loop itself; may be called from inside a task or a tick (it nests like RunUntil).
#include <chrono>
#include <functional>

#include "platform/EventLoop.h"

namespace ressona::test {

// Runs `loop` until `condition` holds (true) or `limit` has passed on the loop's timers, or the
// loop gives up waiting (false). Leaves no timer of its own behind. Callers fail the test on
// false, saying what they waited for.
bool RunLoopUntil(EventLoop& loop, const std::function<bool()>& condition,
                  std::chrono::milliseconds limit);

}  // namespace ressona::test
