#include "triggers/WaitPumping.h"

namespace ressona {

void WaitPumping(EventLoop& loop, Clock& clock, std::uint32_t ms) {
  const std::uint32_t start = clock.GetTickCount();
  do {
    loop.ProcessMessages();
    clock.Sleep(1);
  } while (static_cast<std::uint32_t>(clock.GetTickCount() - start) < ms);
}

}  // namespace ressona
