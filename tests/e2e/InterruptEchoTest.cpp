// Ten letters typed at 15 a second with the letter echo on. With the interrupt preference each
// echo cuts the one before short, so once the last key is typed at most one letter is left
// to hear; without it the echoes queue and go on long after the typing.
#include "EditorReading.h"

namespace ressona::e2e {
namespace {

class InterruptEchoTest : public EditorReading, public ::testing::WithParamInterface<bool> {};

TEST_P(InterruptEchoTest, TheLastLetterIsHeardPromptly) {
  const bool interrupt = GetParam();
  StartReading({{"LlibreriaRessona", "RESSONA LLETRES", "S\xCD"},
                {"PREFERENCIES", "INTERROMP", interrupt ? "S\xCD" : "NO"}});
  PressKeys({"ctrl+End"});
  RunTool({"/usr/bin/xdotool", "type", "--delay", "67", "abcdefghij"});
  // The last key has been typed; what is heard from here on.
  const std::size_t afterTyping = Heard();
  const Recording heard = WaitForSpeechEnd(Wav(kSpeech), afterTyping, kPatience);
  const double tail =
      static_cast<double>(heard.samples.size() - afterTyping) / heard.sampleRate;
  const double letter = ReferenceSeconds("J", Wav("reference"));
  if (interrupt) {
    // The last echo may start a moment after its key; its silence at the end is in the file.
    EXPECT_LT(tail, 1.5 * letter + 0.3) << "one letter lasts " << letter << " s";
  } else {
    EXPECT_GT(tail, 3 * letter) << "the echoes queue";
  }
}

INSTANTIATE_TEST_SUITE_P(Preference, InterruptEchoTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace ressona::e2e
