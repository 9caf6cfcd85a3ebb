#include "SteadyClock.h"

#include <chrono>
#include <thread>

namespace ressona::linux_ground {

std::uint32_t SteadyClock::GetTickCount() {
  auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
  return static_cast<std::uint32_t>(ms);
}

void SteadyClock::Sleep(std::uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace ressona::linux_ground
