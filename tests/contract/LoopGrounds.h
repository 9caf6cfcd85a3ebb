#pragma once
// How each ground makes the message loop and the clock that the contract suites test.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/EventLoop.h"

#ifdef RESSONA_CONTRACT_SIM
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"
#endif
#ifdef RESSONA_CONTRACT_LINUX
#include "app/QtEventLoop.h"
#include "app/SteadyClock.h"
#include "support/TestApplication.h"
#endif

namespace ressona::contract {

#ifdef RESSONA_CONTRACT_SIM
// One copy of the program on a simulated world of its own.
struct SimLoopGround {
  sim::SimWorld world;
  sim::SimPlatform platform{world};
  EventLoop& loop() { return platform.loop(); }
  Clock& clock() { return platform.clock(); }
};
using LoopGrounds = ::testing::Types<SimLoopGround>;
#endif

#ifdef RESSONA_CONTRACT_LINUX
// Qt's event loop and the steady clock, on the X display the test run provides.
struct QtLoopGround {
  struct Application {
    Application() { test::EnsureApplication(); }
  } application;
  linux_ground::QtEventLoop qtLoop;
  linux_ground::SteadyClock steadyClock;
  EventLoop& loop() { return qtLoop; }
  Clock& clock() { return steadyClock; }
};
using LoopGrounds = ::testing::Types<QtLoopGround>;
#endif

}  // namespace ressona::contract
