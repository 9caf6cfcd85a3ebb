// The start lock on a file: one holder at a time, a bounded wait, and nothing left held.
#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "platform/profile/FileStartLock.h"

namespace ressona {
namespace {

using namespace std::chrono_literals;

class FileStartLockTest : public ::testing::Test {
 protected:
  test::TemporaryFolder folder;
  // Each stands for a start in a process of its own: its own open file, so they contend.
  FileStartLock first{folder.Path(), 20ms};
  FileStartLock second{folder.Path(), 20ms};
};

TEST_F(FileStartLockTest, OneHolderAtATimeAndTheNextGetsItOnceReleased) {
  ASSERT_TRUE(first.Take());
  EXPECT_TRUE(first.Take()) << "taking it again while holding it";
  EXPECT_FALSE(second.Take()) << "the wait is bounded";
  second.Release();
  EXPECT_FALSE(second.Take()) << "a start that does not hold it cannot free it";

  first.Release();
  EXPECT_TRUE(second.Take());
  EXPECT_FALSE(first.Take());
}

TEST_F(FileStartLockTest, AHolderThatGoesAwayLetsGo) {
  {
    FileStartLock gone{folder.Path(), 20ms};
    ASSERT_TRUE(gone.Take());
    ASSERT_FALSE(first.Take());
  }
  EXPECT_TRUE(first.Take());
}

}  // namespace
}  // namespace ressona
