// Starts take turns with the one-slot request: each holds the start lock from storing its
// request until that request has been read.
#include "JournalOrder.h"
#include "ProgramFixture.h"
#include "platform/sim/SimStartLock.h"

namespace ressona {
namespace {

constexpr const char* kReadRequest = "profile read vezurevedadazu.ini [LLEGEIX] RESSONA";

class StartLockTest : public ProgramFixture {
 protected:
  sim::SimPlatform second{world, "B"};
  sim::SimPlatform third{world, "C"};

  bool StartSecond(const std::vector<std::string>& args) {
    Ressona another(second);
    return another.Start(args);
  }
};

TEST_F(StartLockTest, FirstStartHoldsTheLockUntilItHasReadItsOwnRequest) {
  ASSERT_TRUE(Start({"Bon", "dia"}));
  EXPECT_TRUE(InOrder(world.journal().Entries(), {
      "startlock take",
      "profile write vezurevedadazu.ini [LLEGEIX] RESSONA=Bon dia ",
      "form show FormPrincipal",
      kReadRequest,
      "startlock release",
  }));
  EXPECT_EQ(world.StartLockHolder(), "");
}

TEST_F(StartLockTest, HandOverHoldsTheLockUntilTheRunningCopyHasReadTheRequest) {
  ASSERT_TRUE(Start());
  world.journal().Clear();

  EXPECT_FALSE(StartSecond({"/SN:", "Una", "altra"}));

  EXPECT_TRUE(InOrder(world.journal().Entries(), {
      "startlock take",
      "profile write vezurevedadazu.ini [LLEGEIX] RESSONA= Una altra ",
      "desktop SendMessage " + std::to_string(Main().Handle()) + " 1024",
      kReadRequest,
      "startlock release",
  }));
  EXPECT_EQ(world.StartLockHolder(), "");
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Una altra");
}

TEST_F(StartLockTest, AStartThatFindsTheLockHeldWaitsItsBoundThenHandsOverAnyway) {
  ASSERT_TRUE(Start({"/SN:"}));
  ASSERT_TRUE(third.startLock().Take()) << "another start is between its request and its reading";
  const std::uint64_t before = world.Elapsed();

  EXPECT_FALSE(StartSecond({"/SN:", "Tard"}));

  EXPECT_EQ(world.Elapsed() - before, sim::SimStartLock::kWaitMs);
  EXPECT_EQ(world.journal().Matching("startlock timeout"),
            std::vector<std::string>{"startlock timeout, held by C"});
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Tard") << "the request still goes over";
  EXPECT_EQ(world.StartLockHolder(), "C") << "the waiting start neither took nor freed it";
}

TEST_F(StartLockTest, StartUpThatEndsEarlyLetsGoOfTheLock) {
  platform.voice().SetConnectFails(true);
  EXPECT_EQ(RunRessona(platform, {"Hola"}), 1);
  EXPECT_EQ(world.StartLockHolder(), "");
  EXPECT_TRUE(third.startLock().Take());
}

}  // namespace
}  // namespace ressona
