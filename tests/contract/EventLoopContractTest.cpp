// The message loop's contract, held by the simulated and the real ground alike.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LoopGrounds.h"
#include "support/RunLoopUntil.h"

namespace ressona::contract {
namespace {

// Far above what any wait here takes on either ground; reached only when the loop is broken.
constexpr std::chrono::milliseconds kLimit{10000};

template <typename Ground>
class EventLoopContract : public ::testing::Test {
 protected:
  Ground ground;
  EventLoop& loop = ground.loop();
  Clock& clock = ground.clock();
};

TYPED_TEST_SUITE(EventLoopContract, LoopGrounds);

TYPED_TEST(EventLoopContract, PostedTasksRunInPostingOrderOnceTheLoopRuns) {
  std::vector<int> order;
  for (int i = 1; i <= 3; ++i) this->loop.Post([&order, i] { order.push_back(i); });
  EXPECT_TRUE(order.empty()) << "Post only queues the task";

  this->loop.ProcessMessages();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TYPED_TEST(EventLoopContract, ProcessMessagesRunsWhatPendingTasksPostAndReturns) {
  std::vector<std::string> log;
  this->loop.Post([&] {
    log.push_back("first");
    this->loop.Post([&] { log.push_back("posted by first"); });
  });
  this->loop.Post([&] { log.push_back("second"); });

  this->loop.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "posted by first"}));

  // Nothing is pending: it returns without waiting.
  this->loop.ProcessMessages();
  EXPECT_EQ(log.size(), 3u);
}

TYPED_TEST(EventLoopContract, TaskPostedFromAnotherThreadRunsOnTheUiThreadInOrder) {
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i)
      this->loop.Post([&order, &threads, i] {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  poster.join();

  this->loop.ProcessMessages();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (std::thread::id thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TYPED_TEST(EventLoopContract, TimerTicksUntilStopped) {
  int ticks = 0;
  TimerId id = this->loop.StartTimer(10, [&] { ++ticks; });
  ASSERT_NE(id, 0u);

  ASSERT_TRUE(test::RunLoopUntil(this->loop, [&] { return ticks == 3; }, kLimit))
      << "ticks: " << ticks;
  this->loop.StopTimer(id);
  this->clock.Sleep(50);
  this->loop.ProcessMessages();
  EXPECT_EQ(ticks, 3);
}

TYPED_TEST(EventLoopContract, TimerDoesNotTickBeforeItsInterval) {
  int ticks = 0;
  TimerId first = this->loop.StartTimer(60000, [&] { ++ticks; });
  TimerId second = this->loop.StartTimer(60000, [&] { ++ticks; });
  EXPECT_NE(first, second);

  this->loop.ProcessMessages();
  EXPECT_EQ(ticks, 0);
  this->loop.StopTimer(first);
  this->loop.StopTimer(second);
}

TYPED_TEST(EventLoopContract, TimerStoppedInsideItsOwnTickTicksNoMore) {
  int selfStopping = 0;
  int witness = 0;
  TimerId self = 0;
  self = this->loop.StartTimer(10, [&] {
    ++selfStopping;
    this->loop.StopTimer(self);
  });
  TimerId witnessId = this->loop.StartTimer(10, [&] { ++witness; });

  ASSERT_TRUE(test::RunLoopUntil(this->loop, [&] { return witness == 5; }, kLimit))
      << "witness ticks: " << witness;
  this->loop.StopTimer(witnessId);
  EXPECT_EQ(selfStopping, 1);
}

TYPED_TEST(EventLoopContract, StoppingATimerDropsItsTickAlreadyDue) {
  int ticks = 0;
  TimerId a = 0, b = 0;
  // Both fall due together; whichever ticks first stops both.
  auto stopBoth = [&] {
    ++ticks;
    this->loop.StopTimer(a);
    this->loop.StopTimer(b);
  };
  a = this->loop.StartTimer(10, stopBoth);
  b = this->loop.StartTimer(10, stopBoth);
  this->clock.Sleep(50);

  this->loop.ProcessMessages();
  EXPECT_EQ(ticks, 1);
  // Stopped and unknown ids are ignored.
  this->loop.StopTimer(a);
  this->loop.StopTimer(0);
  this->loop.StopTimer(987654);
}

TYPED_TEST(EventLoopContract, DueTickIsNotQueuedTwiceWhileThePreviousWaits) {
  int ticks = 0;
  TimerId id = this->loop.StartTimer(20, [&] { ++ticks; });
  // Ten intervals pass with nobody dispatching.
  this->clock.Sleep(200);

  this->loop.ProcessMessages();
  EXPECT_EQ(ticks, 1);
  this->loop.StopTimer(id);
}

TYPED_TEST(EventLoopContract, SlowTickLeavesOneTickWaitingNotABurst) {
  int ticks = 0;
  TimerId id = this->loop.StartTimer(10, [&] {
    ++ticks;
    if (ticks == 1) this->clock.Sleep(100);
  });
  ASSERT_TRUE(test::RunLoopUntil(this->loop, [&] { return ticks == 1; }, kLimit))
      << "no first tick";

  this->loop.ProcessMessages();
  EXPECT_EQ(ticks, 2);
  this->loop.StopTimer(id);
}

TYPED_TEST(EventLoopContract, NestedRunUntilDispatchesAndTheOuterEndsWithIt) {
  std::vector<std::string> log;
  bool innerDone = false;
  bool outerDone = false;
  this->loop.Post([&] {
    log.push_back("outer task starts");
    if (!test::RunLoopUntil(this->loop, [&] { return innerDone; }, kLimit))
      log.push_back("inner wait timed out");
    log.push_back("outer task ends");
  });
  this->loop.Post([&] {
    log.push_back("inner task");
    innerDone = true;
    outerDone = true;
  });

  EXPECT_TRUE(test::RunLoopUntil(this->loop, [&] { return outerDone; }, kLimit));
  EXPECT_EQ(log, (std::vector<std::string>{"outer task starts", "inner task", "outer task ends"}));
}

TYPED_TEST(EventLoopContract, ProcessMessagesInsideATaskRunsTheTasksPostedBeforeIt) {
  std::vector<std::string> log;
  this->loop.Post([&] {
    log.push_back("task calls ProcessMessages");
    this->loop.ProcessMessages();
    log.push_back("ProcessMessages returned");
  });
  this->loop.Post([&] { log.push_back("second task"); });

  this->loop.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"task calls ProcessMessages", "second task",
                                           "ProcessMessages returned"}));
}

// A modal dialog opened from a tick still sees that timer tick.
TYPED_TEST(EventLoopContract, LoopNestedInATickGetsThatTimersNextTicks) {
  int ticks = 0;
  bool nestedLoopEnded = false;
  TimerId id = this->loop.StartTimer(10, [&] {
    if (++ticks != 1) return;
    test::RunLoopUntil(this->loop, [&] { return ticks == 3; }, kLimit);
    nestedLoopEnded = true;
  });

  EXPECT_TRUE(test::RunLoopUntil(this->loop, [&] { return nestedLoopEnded; }, 2 * kLimit));
  this->loop.StopTimer(id);
  EXPECT_EQ(ticks, 3);
}

TYPED_TEST(EventLoopContract, RunUntilReturnsAtOnceWhenAlreadyDone) {
  bool ran = false;
  this->loop.Post([&] { ran = true; });
  this->loop.RunUntil([] { return true; });
  EXPECT_FALSE(ran);
  this->loop.ProcessMessages();
}

TYPED_TEST(EventLoopContract, ErrorThrownByATaskReachesTheLoopsCaller) {
  bool laterTaskRan = false;
  this->loop.Post([] { throw std::runtime_error("task failed"); });
  this->loop.Post([&] { laterTaskRan = true; });

  EXPECT_THROW(this->loop.ProcessMessages(), std::runtime_error);
  this->loop.ProcessMessages();
  EXPECT_TRUE(laterTaskRan);
}

}  // namespace

#ifdef RESSONA_CONTRACT_LINUX
// The simulated loop is single-threaded; the real one is woken from its wait by an engine
// thread's post.
TEST(QtEventLoopThreads, PostFromAnotherThreadWakesTheWaitingLoop) {
  QtLoopGround ground;
  std::atomic<bool> waiting = false;
  bool ran = false;
  std::thread poster([&] {
    while (!waiting) std::this_thread::yield();
    // Gives the loop time to be asleep in its wait when the task comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ground.loop().Post([&] { ran = true; });
  });
  waiting = true;
  EXPECT_TRUE(test::RunLoopUntil(ground.loop(), [&] { return ran; }, kLimit))
      << "the posted task did not wake the loop";
  poster.join();
}
#endif

}  // namespace ressona::contract
