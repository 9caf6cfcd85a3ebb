#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProcessWav.h"

namespace {

using std::chrono::milliseconds;
using namespace ressona::linux_ground;

std::vector<std::int16_t> WavSamples() { return SamplesIn(WavBytes()); }

constexpr int kRate = kWavRate;
constexpr const char* kSentence = "Bon dia, com esteu? Avui fa un dia molt bonic.";
// Over ten seconds when heard in full.
constexpr const char* kLongText =
    "Hi havia una vegada un pastor que vivia a la muntanya amb el seu ramat d'ovelles, i "
    "cada mat\xED, abans que sort\xEDs el sol, baixava fins al riu per omplir la gerra "
    "d'aigua fresca i tornava a pujar cantant.";


// The median fundamental frequency of the voiced stretches, by autocorrelation over
// 40 ms frames, looking between 70 and 400 Hz.
double MedianPitch(const std::vector<std::int16_t>& samples) {
  std::vector<double> x(samples.begin(), samples.end());
  constexpr std::size_t kFrame = kRate / 25, kMinLag = kRate / 400, kMaxLag = kRate / 70;
  double loudest = 0;
  for (double v : x) loudest = std::max(loudest, std::abs(v));
  std::vector<double> pitches;
  for (std::size_t start = 0; start + kFrame + kMaxLag < x.size(); start += kFrame / 2) {
    double energy = 0, peak = 0;
    for (std::size_t i = start; i < start + kFrame; ++i) {
      energy += x[i] * x[i];
      peak = std::max(peak, std::abs(x[i]));
    }
    if (peak < loudest / 4) continue;
    double best = 0;
    std::size_t bestLag = 0;
    for (std::size_t lag = kMinLag; lag <= kMaxLag; ++lag) {
      double r = 0;
      for (std::size_t i = start; i < start + kFrame; ++i) r += x[i] * x[i + lag];
      if (r > best) {
        best = r;
        bestLag = lag;
      }
    }
    if (best > 0.5 * energy) pitches.push_back(double(kRate) / double(bestLag));
  }
  if (pitches.empty()) return 0;
  std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
  return pitches[pitches.size() / 2];
}

// The library as the program loads it: from the folder the program (here the test) runs in.
class UpctvLibraryTest : public testing::Test {
 protected:
  using Call = std::int32_t (*)();
  using CallWith = std::int32_t (*)(std::int32_t);
  using CallText = std::int32_t (*)(const char*);

  static void SetUpTestSuite() {
    SpeakIntoProcessWav();
  }

  void SetUp() override {
    Load();
    ASSERT_NE(library_, nullptr) << dlerror();
  }
  void TearDown() override {
    if (library_) dlclose(library_);
  }

  void Load() {
    auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libupctv.so";
    library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    read_ = Find<CallText>("upcTVRead");
    readFile_ = Find<CallText>("upcTVReadFile");
    status_ = Find<CallWith>("upcTVStatus");
    stop_ = Find<Call>("upcTVStop");
    pause_ = Find<Call>("upcTVPause");
    resume_ = Find<Call>("upcTVResume");
    setSpeed_ = Find<CallWith>("upcTVSetSpeed");
    setLanguage_ = Find<CallWith>("upcTVSetLanguage");
    setSpeaker_ = Find<CallWith>("upcTVSetSpeaker");
  }

  template <typename F>
  F Find(const char* name) {
    return reinterpret_cast<F>(dlsym(library_, name));
  }

  // What the WAV file gained from start() until the library is quiet again.
  std::vector<std::int16_t> HeardWhile(const std::function<void()>& start) {
    std::size_t before = WavSamples().size();
    start();
    while (status_(0) != 0) std::this_thread::sleep_for(milliseconds(5));
    std::vector<std::int16_t> all = WavSamples();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  std::vector<std::int16_t> ReadToTheEnd(const char* text) {
    return HeardWhile([&] { read_(text); });
  }

  static void WaitUntilHeard(std::size_t samplesBefore) {
    while (WavSamples().size() <= samplesBefore) std::this_thread::sleep_for(milliseconds(2));
  }

  void* library_ = nullptr;
  CallText read_ = nullptr, readFile_ = nullptr;
  CallWith status_ = nullptr;
  Call stop_ = nullptr, pause_ = nullptr, resume_ = nullptr;
  CallWith setSpeed_ = nullptr, setLanguage_ = nullptr, setSpeaker_ = nullptr;
};

TEST_F(UpctvLibraryTest, ExportsTheTenCalls) {
  for (const char* name : {"upcTVRead", "upcTVStatus", "upcTVStop", "upcTVSetSpeed",
                           "upcTVSetLanguage", "upcTVSetSpeaker", "upcTVPause", "upcTVResume",
                           "upcTVAbout", "upcTVReadFile"})
    EXPECT_NE(dlsym(library_, name), nullptr) << name;
}

TEST_F(UpctvLibraryTest, ReadKeepsItsOwnCopyAndStatusFollowsTheSpeech) {
  EXPECT_EQ(status_(0), 0);
  std::size_t before = WavSamples().size();
  auto text = std::make_unique<char[]>(std::strlen(kSentence) + 1);
  std::strcpy(text.get(), kSentence);
  read_(text.get());
  // The caller frees its text as soon as the call returns.
  std::memset(text.get(), 0, std::strlen(kSentence));
  text.reset();
  EXPECT_NE(status_(0), 0);

  while (status_(0) != 0) std::this_thread::sleep_for(milliseconds(5));
  std::vector<std::int16_t> all = WavSamples();
  EXPECT_GT(Seconds(all.size() - before), 2.0);
}

// The text is Windows-1252; alone, each of these characters still makes a word of speech
// (an empty text makes about 0.06 s).
TEST_F(UpctvLibraryTest, ReadsWindows1252Characters) {
  for (const char* text : {"\x80", "\xE0", "\xE7"})
    EXPECT_GT(Seconds(ReadToTheEnd(text).size()), 0.15) << int(static_cast<unsigned char>(text[0]));
}

// A file's text is read as UTF-8 when it is valid UTF-8, else as Windows-1252.
TEST_F(UpctvLibraryTest, ReadFileTakesUtf8OrWindows1252) {
  for (const char* bytes : {"\xE2\x82\xAC", "\x80"}) {
    std::string path = testing::TempDir() + "upctv-read-file.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_GT(Seconds(HeardWhile([&] { readFile_(path.c_str()); }).size()), 0.15) << bytes;
    std::filesystem::remove(path);
  }
}

TEST_F(UpctvLibraryTest, TextReadWhileSpeakingFollowsIt) {
  std::size_t once = ReadToTheEnd("Bon dia.").size();
  std::size_t before = WavSamples().size();

  read_("Bon dia.");
  read_("Bon dia.");
  while (status_(0) != 0) std::this_thread::sleep_for(milliseconds(5));

  // Heard one after the other, not over each other: twice as long as one.
  EXPECT_NEAR(double(WavSamples().size() - before), 2.0 * double(once), 0.05 * double(once));
}

TEST_F(UpctvLibraryTest, StopEndsTheSpeechAtOnce) {
  std::size_t before = WavSamples().size();
  read_(kLongText);
  read_(kLongText);
  WaitUntilHeard(before);

  stop_();
  EXPECT_EQ(status_(0), 0);
  std::this_thread::sleep_for(milliseconds(100));
  std::size_t stopped = WavSamples().size();
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(WavSamples().size(), stopped);
  EXPECT_LT(Seconds(stopped - before), 2.0);
}

TEST_F(UpctvLibraryTest, PauseHoldsTheSpeechUntilResume) {
  std::size_t before = WavSamples().size();
  read_(kSentence);
  WaitUntilHeard(before);

  pause_();
  std::this_thread::sleep_for(milliseconds(100));
  std::size_t paused = WavSamples().size();
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(WavSamples().size(), paused);
  EXPECT_NE(status_(0), 0);

  resume_();
  while (status_(0) != 0) std::this_thread::sleep_for(milliseconds(5));
  EXPECT_GT(Seconds(WavSamples().size() - paused), 1.0);
}

// Each language has a male and a female voice, chosen by speaker number; a fresh library
// speaks Catalan with the male voice. The male voices sit near 100 Hz, the female ones
// near 200 Hz.
TEST_F(UpctvLibraryTest, SpeakerNumbersGiveAMaleAndAFemaleVoicePerLanguage) {
  constexpr const char* kShort = "Bon dia, com esteu?";
  double initial = MedianPitch(ReadToTheEnd(kShort));
  ASSERT_GT(initial, 70);
  struct Case {
    char language;
    int speaker;
    bool female;
  } cases[] = {{'c', 0, false}, {'c', 1, false}, {'c', 2, true},
               {'e', 1, false}, {'e', 0, true},  {'e', 2, true}};
  for (const Case& c : cases) {
    setLanguage_(c.language);
    setSpeaker_(c.speaker);
    double pitch = MedianPitch(ReadToTheEnd(kShort));
    if (c.female)
      EXPECT_GT(pitch, 1.4 * initial) << c.language << " " << c.speaker;
    else
      EXPECT_LT(pitch, 1.2 * initial) << c.language << " " << c.speaker;
  }
}

TEST_F(UpctvLibraryTest, SpeedChangesTheRateOfLaterTexts) {
  std::size_t normal = ReadToTheEnd(kSentence).size();
  setSpeed_(200);
  setSpeed_(0);    // out of range: ignored
  setSpeed_(256);  // likewise
  std::size_t fast = ReadToTheEnd(kSentence).size();
  EXPECT_LT(double(fast), 0.75 * double(normal));
}

// Each step down the scale speaks more slowly: where espeak-ng's slowest rate is reached,
// longer pauses between words take over. Adjacent speeds: the slowest, the step that used to
// share the slowest rate with it, and the step from the lowest rate onto the pauses. Equal
// settings give lengths a few samples apart, so a step must add 20 ms.
TEST_F(UpctvLibraryTest, EachStepDownTheSpeedScaleSpeaksLonger) {
  constexpr std::size_t kStep = kRate / 50;
  for (int slower : {1, 46, 48}) {
    setSpeed_(slower + 1);
    std::size_t faster = ReadToTheEnd("Bon dia.").size();
    setSpeed_(slower);
    EXPECT_GT(ReadToTheEnd("Bon dia.").size(), faster + kStep) << "speed " << slower;
  }
}

TEST_F(UpctvLibraryTest, UnloadingWhileSpeakingSilencesIt) {
  std::size_t before = WavSamples().size();
  read_(kLongText);
  WaitUntilHeard(before);

  dlclose(library_);
  library_ = nullptr;
  std::size_t unloaded = WavSamples().size();
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(WavSamples().size(), unloaded);

  Load();
  ASSERT_NE(library_, nullptr) << dlerror();
  EXPECT_EQ(status_(0), 0);
  EXPECT_GT(Seconds(ReadToTheEnd("Bon dia.").size()), 0.3);
}

}  // namespace
