// The SAPI 5 voice on espeak-ng: rate, volume, pause and the words as they are heard,
// measured in the WAV file that the process's speech goes to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProcessWav.h"
#include "app/QtEventLoop.h"
#include "common/Errors.h"
#include "common/Text.h"
#include "speech/EspeakSapi4.h"
#include "speech/SystemSpeechVoice.h"
#include "support/TestApplication.h"
#include "support/WaitUntil.h"

namespace ressona::linux_ground {
namespace {

using std::chrono::milliseconds;

// About four seconds at the normal rate.
constexpr const char* kSentence =
    "Bon dia a tothom. Avui fa sol i anirem a passejar pel parc de la ciutat.";

std::vector<std::int16_t> WavSamples() { return SamplesIn(WavBytes()); }

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t sample : samples) peak = std::max(peak, std::abs(int(sample)));
  return peak;
}

class VoicePropertiesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SpeakIntoProcessWav();
    test::EnsureApplication();
  }

  void SetUp() override {
    voice_.Connect();
    voice_.SetEventInterests(SpeechVoice::kWordInterest | 4);
    voice_.SetEventSink([this](std::int32_t dispId, std::int32_t, std::int64_t) {
      if (dispId == SpeechVoice::kEventEndStream) ++ends_;
    });
  }

  // UI thread: runs the loop until the voice's next EndStream.
  void WaitForEnd() {
    const int awaited = ends_ + 1;
    ASSERT_TRUE(
        test::RunLoopUntil(loop_, [&] { return ends_ >= awaited; }, std::chrono::seconds(60)))
        << "no end of stream";
  }

  // What the WAV file gained while the text was spoken to its end.
  std::vector<std::int16_t> Heard(const std::string& ansi) {
    const std::size_t before = WavSamples().size();
    voice_.Speak(AnsiToUtf16(ansi), SpeechVoice::kFlagsAsync);
    WaitForEnd();
    std::vector<std::int16_t> all = WavSamples();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  void WaitUntilHeard(std::size_t samplesBefore) {
    ASSERT_TRUE(test::WaitUntil([&] { return WavSamples().size() > samplesBefore; },
                                std::chrono::seconds(10), milliseconds(2)))
        << "nothing was heard";
  }

  QtEventLoop loop_;
  SystemSpeechVoice voice_{loop_};
  int ends_ = 0;
};

// Ten rate steps make three times as fast: +5 lasts 1/sqrt(3) of rate 0, -5 sqrt(3) times it.
TEST_F(VoicePropertiesTest, RateMakesTheSpeechShorterOrLonger) {
  const double normal = double(Heard(kSentence).size());
  voice_.SetRate(5);
  const double faster = double(Heard(kSentence).size());
  voice_.SetRate(-5);
  const double slower = double(Heard(kSentence).size());
  EXPECT_NEAR(faster / normal, 0.577, 0.06);
  EXPECT_NEAR(slower / normal, 1.732, 0.17);
}

TEST_F(VoicePropertiesTest, HalfTheVolumeGivesALowerPeak) {
  const int full = Peak(Heard(kSentence));
  voice_.SetVolume(50);
  const int half = Peak(Heard(kSentence));
  ASSERT_GT(full, 5000);
  EXPECT_LT(half, full * 7 / 10);
  EXPECT_GT(half, full * 3 / 10);
}

TEST_F(VoicePropertiesTest, OutOfRangeValuesAreRefused) {
  EXPECT_THROW(voice_.SetRate(11), ComError);
  EXPECT_THROW(voice_.SetPitch(-11), ComError);
  EXPECT_THROW(voice_.SetVolume(101), ComError);
}

// A paused voice gives no sign that could be awaited: the check is that a second passes
// without sound. The first quiet stretch lets the pieces already on their way land.
TEST_F(VoicePropertiesTest, PauseHoldsTheOutputAndResumeFinishesTheWholeText) {
  const std::size_t unpaused = Heard(kSentence).size();

  const std::size_t before = WavSamples().size();
  voice_.Speak(AnsiToUtf16(kSentence), SpeechVoice::kFlagsAsync);
  WaitUntilHeard(before);
  voice_.Pause();
  std::this_thread::sleep_for(milliseconds(100));
  const std::size_t paused = WavSamples().size();
  std::this_thread::sleep_for(milliseconds(1000));
  EXPECT_EQ(WavSamples().size(), paused);
  EXPECT_LT(paused - before, unpaused / 2);

  voice_.Resume();
  WaitForEnd();
  EXPECT_NEAR(double(WavSamples().size() - before), double(unpaused), unpaused / 100.0);
}

TEST_F(VoicePropertiesTest, StopWhilePausedEndsAtOnce) {
  const std::size_t before = WavSamples().size();
  voice_.Speak(AnsiToUtf16(kSentence), SpeechVoice::kFlagsAsync);
  WaitUntilHeard(before);
  voice_.Pause();
  EXPECT_EQ(voice_.Skip(u"Sentence", 1), 1);
  // Well before the rest of the text could have been heard.
  ASSERT_TRUE(test::RunLoopUntil(loop_, [&] { return ends_ == 1; }, milliseconds(1500)))
      << "the stop waited for the pause";
  const std::size_t stopped = WavSamples().size();
  voice_.Resume();
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(WavSamples().size(), stopped) << "the stopped text went on after the resume";
}

// The text is Windows-1252 with accented letters, which espeak-ng counts as one character
// each in the UTF-8 it is given. Each word's event comes as the word is heard: by the last
// word's, most of the text is already in the file.
TEST_F(VoicePropertiesTest, WordEventsGiveEachWordsPlaceInTheText) {
  const std::string text = "Aix\xF2 \xE9s for\xE7" "a  llarg, per\xF2 r\xE0pid.";
  std::vector<std::string> words;
  std::vector<std::size_t> heardBy;
  voice_.SetWordSink([&](std::int32_t, std::int64_t, std::int32_t position, std::int32_t length) {
    words.push_back(text.substr(position, length));
    heardBy.push_back(WavSamples().size());
  });
  const std::size_t before = WavSamples().size();
  const std::size_t heard = Heard(text).size();

  EXPECT_EQ(words, (std::vector<std::string>{"Aix\xF2", "\xE9s", "for\xE7" "a", "llarg",
                                             "per\xF2", "r\xE0pid"}));
  ASSERT_FALSE(heardBy.empty());
  EXPECT_TRUE(std::is_sorted(heardBy.begin(), heardBy.end()));
  EXPECT_GT(heardBy.back() - before, heard / 2);
}

TEST_F(VoicePropertiesTest, WithoutTheWordInterestNoWordEventsCome) {
  int words = 0;
  voice_.SetWordSink([&](std::int32_t, std::int64_t, std::int32_t, std::int32_t) { ++words; });
  voice_.SetEventInterests(4);
  Heard("Bon dia a tothom.");
  EXPECT_EQ(words, 0);
}

// The first default SAPI 4 mode, queueing with the same synthesis service: its speed is in
// words per minute from its own 175, and a pause holds it as it holds the SAPI 5 voice.
TEST_F(VoicePropertiesTest, SapiFourModeTakesItsSpeedAndPauses) {
  EspeakSapi4 sapi4("/nonexistent/ModesSAPI4.ini");
  std::shared_ptr<Sapi4Enum> modes;
  ASSERT_EQ(sapi4.CreateEnumerator(&modes), S_OK);
  ModeInfo mode{};
  std::uint32_t fetched = 0;
  ASSERT_EQ(modes->Next(1, &mode, &fetched), S_OK);
  Guid id;
  std::copy_n(mode.begin() + kModeIdOffset, id.bytes.size(), id.bytes.begin());
  std::shared_ptr<Sapi4Central> central;
  ASSERT_EQ(modes->Select(id, &central, nullptr), S_OK);
  std::uint32_t ownSpeed = 0;
  ASSERT_EQ(central->SpeedGet(&ownSpeed), S_OK);
  EXPECT_EQ(ownSpeed, 175u);

  const std::string text = std::string(kSentence) + " ";
  auto heardFor = [&] {
    const std::size_t before = WavSamples().size();
    EXPECT_EQ(central->TextData(0, 0, text.c_str(), std::uint32_t(text.size() + 1), nullptr,
                                Guid{}),
              S_OK);
    WaitUntilHeard(before);
    // SAPI 4 tells nothing of its speech: the end is where the file stops growing.
    std::size_t last = 0;
    while (WavSamples().size() != last) {
      last = WavSamples().size();
      std::this_thread::sleep_for(milliseconds(300));
    }
    return double(last - before);
  };
  const double normal = heardFor();
  ASSERT_EQ(central->SpeedSet(525), S_OK);
  EXPECT_NEAR(heardFor() / normal, 1.0 / 3, 0.05);

  const std::size_t before = WavSamples().size();
  ASSERT_EQ(central->AudioPause(), S_OK);
  ASSERT_EQ(central->TextData(0, 0, text.c_str(), std::uint32_t(text.size() + 1), nullptr,
                              Guid{}),
            S_OK);
  std::this_thread::sleep_for(milliseconds(500));
  EXPECT_EQ(WavSamples().size(), before) << "the paused mode spoke";
  ASSERT_EQ(central->AudioReset(), S_OK);
  EXPECT_EQ(central->AudioResume(), S_OK);
}

}  // namespace
}  // namespace ressona::linux_ground
