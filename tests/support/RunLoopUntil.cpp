#include "support/RunLoopUntil.h"

#include <cstdint>

namespace ressona::test {

bool RunLoopUntil(EventLoop& loop, const std::function<bool()>& condition,
                  std::chrono::milliseconds limit) {
  bool timedOut = false;
  const TimerId deadline =
      loop.StartTimer(static_cast<std::uint32_t>(limit.count()), [&] { timedOut = true; });
  loop.RunUntil([&] { return timedOut || condition(); });
  loop.StopTimer(deadline);
  // A condition that only came true with the deadline's tick did not come in time: a loop that
  // failed to wake for it was woken by the deadline.
  return !timedOut && condition();
}

}  // namespace ressona::test
