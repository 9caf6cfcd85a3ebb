#pragma once
#include <functional>

namespace ressona::linux_ground {

// The program's handlers run inside Qt's event dispatch, which an exception must not
// cross. RunCatching keeps the first error a handler throws; the loop rethrows it once
// Qt's dispatch has returned, so the error reaches the caller of ProcessMessages or
// RunUntil as it does on the simulated ground. UI thread.
void RunCatching(const std::function<void()>& handler);
void RethrowCaught();

}  // namespace ressona::linux_ground
