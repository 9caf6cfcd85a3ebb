// The loop wait with a deadline, on the simulated desktop's virtual clock.
#include "support/RunLoopUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"

namespace ressona::test {
namespace {

using std::chrono::milliseconds;

TEST(RunLoopUntilTest, EndsWhenTheConditionComesTrueFromATaskOrATick) {
  sim::SimWorld world;
  sim::SimPlatform platform{world};
  EventLoop& loop = platform.loop();

  bool posted = false;
  loop.Post([&] { posted = true; });
  EXPECT_TRUE(RunLoopUntil(loop, [&] { return posted; }, milliseconds(10000)));

  int ticks = 0;
  TimerId ticker = loop.StartTimer(100, [&] { ++ticks; });
  const std::uint64_t start = world.Elapsed();
  EXPECT_TRUE(RunLoopUntil(loop, [&] { return ticks == 5; }, milliseconds(10000)));
  loop.StopTimer(ticker);
  EXPECT_EQ(world.Elapsed() - start, 500u) << "it returns with the tick, not at the deadline";
}

TEST(RunLoopUntilTest, GivesUpAtTheDeadlineOfTheGroundsClock) {
  sim::SimWorld world;
  sim::SimPlatform platform{world};
  EventLoop& loop = platform.loop();

  // A ticker keeps the loop busy, so only the deadline can end the wait.
  int ticks = 0;
  TimerId ticker = loop.StartTimer(100, [&] { ++ticks; });
  const std::uint64_t start = world.Elapsed();
  EXPECT_FALSE(RunLoopUntil(loop, [] { return false; }, milliseconds(2000)));
  loop.StopTimer(ticker);
  EXPECT_EQ(world.Elapsed() - start, 2000u);
  EXPECT_GT(ticks, 0);
}

}  // namespace
}  // namespace ressona::test
