// The clock's contract, held by the simulated and the real ground alike.
#include <gtest/gtest.h>

#include <cstdint>

#include "LoopGrounds.h"

namespace ressona::contract {
namespace {

template <typename Ground>
class ClockContract : public ::testing::Test {
 protected:
  // Ticks between two readings; the count wraps at 2^32.
  static std::uint32_t Between(std::uint32_t earlier, std::uint32_t later) {
    return later - earlier;
  }

  Ground ground;
  EventLoop& loop = ground.loop();
  Clock& clock = ground.clock();
};

TYPED_TEST_SUITE(ClockContract, LoopGrounds);

TYPED_TEST(ClockContract, SleepAdvancesTheTickCountByAtLeastItsTime) {
  for (std::uint32_t ms : {1u, 15u, 40u}) {
    std::uint32_t before = this->clock.GetTickCount();
    this->clock.Sleep(ms);
    EXPECT_GE(this->Between(before, this->clock.GetTickCount()), ms) << "Sleep(" << ms << ")";
  }
}

TYPED_TEST(ClockContract, TickCountNeverGoesBack) {
  std::uint32_t previous = this->clock.GetTickCount();
  for (int i = 0; i < 200; ++i) {
    this->loop.ProcessMessages();
    if (i % 20 == 0) this->clock.Sleep(1);
    std::uint32_t now = this->clock.GetTickCount();
    // A step back would show as a huge forward step after the wrap.
    ASSERT_LT(this->Between(previous, now), 1u << 31) << "reading " << i;
    previous = now;
  }
}

TYPED_TEST(ClockContract, SleepDispatchesNothing) {
  bool posted = false;
  int ticks = 0;
  this->loop.Post([&] { posted = true; });
  TimerId id = this->loop.StartTimer(5, [&] { ++ticks; });

  this->clock.Sleep(30);
  EXPECT_FALSE(posted);
  EXPECT_EQ(ticks, 0);

  this->loop.ProcessMessages();
  EXPECT_TRUE(posted);
  EXPECT_EQ(ticks, 1);
  this->loop.StopTimer(id);
}

}  // namespace
}  // namespace ressona::contract
