// The one clock and the loops' dispatching: virtual time only, Sleep dispatches nothing,
// timer ticks never pile up, and waiting loops never hang.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/SimPlatform.h"

namespace ressona::sim {
namespace {

struct TimerCase {
  std::uint32_t interval;
  std::uint32_t runFor;
  int ticks;
};

class TimerTicks : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTicks, RunForSetsTheClockExactlyAndTicksFloorOfTimeOverInterval) {
  SimWorld world(1000);
  SimPlatform a(world);
  int ticks = 0;
  a.loop().StartTimer(GetParam().interval, [&] { ++ticks; });
  world.RunFor(GetParam().runFor);
  EXPECT_EQ(world.Now(), 1000u + GetParam().runFor);
  EXPECT_EQ(ticks, GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(Intervals, TimerTicks,
                         ::testing::Values(TimerCase{100, 600000, 6000}, TimerCase{70, 1000, 14},
                                           TimerCase{1000, 999, 0}, TimerCase{250, 1000, 4}));

TEST(Clock, TickCountWrapsAt32BitsWhileTimersKeepTicking) {
  SimWorld world(0xFFFFFF00u);
  SimPlatform a(world);
  std::vector<std::uint32_t> tickTimes;
  a.loop().StartTimer(100, [&] { tickTimes.push_back(a.clock().GetTickCount()); });
  world.RunFor(0x200);
  EXPECT_EQ(world.Now(), 0x100u);
  EXPECT_EQ(tickTimes, (std::vector<std::uint32_t>{0xFFFFFF64u, 0xFFFFFFC8u, 0x2Cu, 0x90u, 0xF4u}));
}

TEST(Clock, SleepMovesTimeButDispatchesNothingUntilTheLoopRuns) {
  SimWorld world;
  SimPlatform a(world);
  std::vector<std::string> ran;
  a.loop().StartTimer(100, [&] { ran.push_back("tick"); });
  a.loop().Post([&] { ran.push_back("task"); });
  world.After(50, [&] { ran.push_back("user"); });

  a.clock().Sleep(500);
  EXPECT_EQ(world.Now(), 500u);
  EXPECT_TRUE(ran.empty());

  a.loop().ProcessMessages();
  // The timer fell due five times while it waited but runs once.
  EXPECT_EQ(ran, (std::vector<std::string>{"task", "user", "tick"}));
  EXPECT_EQ(world.Now(), 500u);
}

TEST(Clock, ATickThatFallsDueWhileThePreviousWaitsIsNotQueuedTwice) {
  SimWorld world;
  SimPlatform a(world);
  std::vector<std::uint32_t> tickTimes;
  a.loop().StartTimer(100, [&] {
    tickTimes.push_back(world.Now());
    if (tickTimes.size() == 1) a.clock().Sleep(350);
  });
  world.RunFor(100);
  EXPECT_EQ(world.Now(), 450u);
  a.loop().ProcessMessages();
  EXPECT_EQ(tickTimes, (std::vector<std::uint32_t>{100, 450}));
  // Back in step with the timer's own period.
  world.RunFor(150);
  EXPECT_EQ(tickTimes, (std::vector<std::uint32_t>{100, 450, 500, 600}));
}

TEST(Clock, StoppingATimerDropsItsDueTick) {
  SimWorld world;
  SimPlatform a(world);
  int ticks = 0;
  TimerId id = a.loop().StartTimer(100, [&] { ++ticks; });
  world.AdvanceClock(100);
  a.loop().StopTimer(id);
  world.RunFor(1000);
  EXPECT_EQ(ticks, 0);
}

TEST(Clock, EventsRunInDueOrderThenPostingOrderAcrossCopiesAndTheUser) {
  SimWorld world;
  SimPlatform a(world, "A");
  SimPlatform b(world, "B");
  std::vector<std::string> ran;
  world.After(10, [&] { ran.push_back("user at 10"); });
  a.loop().Post([&] { ran.push_back("A1"); });
  b.loop().Post([&] {
    ran.push_back("B1");
    b.loop().Post([&] { ran.push_back("B1 posted"); });
  });
  world.After(0, [&] { ran.push_back("user at 0"); });
  a.loop().Post([&] { ran.push_back("A2"); });
  b.loop().StartTimer(10, [&] { ran.push_back("B tick at " + std::to_string(world.Now())); });

  world.RunFor(10);
  EXPECT_EQ(ran, (std::vector<std::string>{"A1", "B1", "user at 0", "A2", "B1 posted",
                                           "user at 10", "B tick at 10"}));
}

TEST(Clock, ProcessMessagesDispatchesOnlyWhatIsDueForItsOwnCopy) {
  SimWorld world;
  SimPlatform a(world, "A");
  SimPlatform b(world, "B");
  std::vector<std::string> ran;
  a.loop().Post([&] { ran.push_back("A now"); });
  b.loop().Post([&] { ran.push_back("B now"); });
  world.After(0, [&] { ran.push_back("user now"); });
  world.After(1, [&] { ran.push_back("user later"); });

  a.loop().ProcessMessages();
  EXPECT_EQ(ran, (std::vector<std::string>{"A now", "user now"}));
  EXPECT_EQ(world.Now(), 0u);
}

TEST(Clock, RunUntilMovesTheClockToEachEventUntilDone) {
  SimWorld world;
  SimPlatform a(world);
  bool done = false;
  world.After(700, [&] { done = true; });
  world.After(900, [] { FAIL() << "dispatched after done"; });
  a.loop().RunUntil([&] { return done; });
  EXPECT_EQ(world.Now(), 700u);
  EXPECT_EQ(world.journal().Entries(), (std::vector<std::string>{"loop enter", "loop leave"}));
}

TEST(Clock, RunUntilGivesUpAfterAMinuteOfNothingButTimers) {
  SimWorld world;
  SimPlatform a(world);
  int ticks = 0;
  a.loop().StartTimer(1000, [&] { ++ticks; });
  world.After(5000, [] {});
  a.loop().RunUntil([] { return false; });
  EXPECT_EQ(world.Now(), 65000u);
  EXPECT_EQ(ticks, 65);
  EXPECT_EQ(world.journal().Matching("loop leave").size(), 1u);
}

TEST(Clock, RunUntilReturnsAtOnceWhenNothingIsQueued) {
  SimWorld world;
  SimPlatform a(world);
  a.loop().RunUntil([] { return false; });
  EXPECT_EQ(world.Now(), 0u);
}

TEST(Clock, RunUntilIdleReachesTheLastNonTimerEventAndStopsThere) {
  SimWorld world;
  SimPlatform a(world);
  int ticks = 0;
  a.loop().StartTimer(100, [&] { ++ticks; });
  bool late = false;
  world.After(1050, [&] { late = true; });
  world.RunUntilIdle();
  EXPECT_TRUE(late);
  EXPECT_EQ(world.Now(), 1050u);
  EXPECT_EQ(ticks, 10);
}

}  // namespace
}  // namespace ressona::sim
