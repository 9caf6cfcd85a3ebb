// A start that only hands its request over opens no sound output of its own: with the speech
// going to a file, the running copy's file keeps what it holds.
#include <algorithm>

#include "RessonaTest.h"

namespace ressona::e2e {
namespace {

using HandOverSpeechFileTest = RessonaTest;

TEST_F(HandOverSpeechFileTest, SecondStartWritingToTheSameFileLeavesItToTheRunningCopy) {
  Start({"/I:C", "/L:1", "Bon dia"}, "shared");
  WaitForMainWindow();
  Recording first = WaitForSpeechEnd(Wav("shared"), 0, kPatience);
  ASSERT_GT(first.Rms(), kSpeechRms);

  EXPECT_EQ(Start({"/I:C", "/L:1", "Bona nit a tothom"}, "shared").WaitForExit(kPatience), 0);

  // The first text stays at the start of the file and the handed-over one follows it.
  Recording heard = WaitForSpeechEnd(Wav("shared"), first.samples.size(), kPatience);
  ASSERT_GT(heard.samples.size(), first.samples.size());
  EXPECT_TRUE(std::equal(first.samples.begin(), first.samples.end(), heard.samples.begin()));
  EXPECT_GT(heard.Rms(first.samples.size()), kSpeechRms);
}

}  // namespace
}  // namespace ressona::e2e
