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
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ProcessWav.h"
#include "common/UpctvExports.h"
#include "support/WaitUntil.h"

namespace {

using std::chrono::milliseconds;
using namespace ressona::linux_ground;
using ressona::test::WaitUntil;

// Generous: the longest wait here is for a text of over ten seconds to be heard in full.
constexpr std::chrono::seconds kPatience(60);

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
    WaitUntilQuiet();
    std::vector<std::int16_t> all = WavSamples();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  // Until upcTVStatus says the library speaks no more.
  void WaitUntilQuiet() {
    EXPECT_TRUE(WaitUntil([&] { return status_(0) == 0; }, kPatience))
        << "upcTVStatus still says speaking";
  }

  std::vector<std::int16_t> ReadToTheEnd(const char* text) {
    return HeardWhile([&] { read_(text); });
  }

  static void WaitUntilHeard(std::size_t samplesBefore) {
    ASSERT_TRUE(WaitUntil([&] { return WavSamples().size() > samplesBefore; }, kPatience,
                          milliseconds(2)))
        << "nothing was heard";
  }

  void* library_ = nullptr;
  CallText read_ = nullptr, readFile_ = nullptr;
  CallWith status_ = nullptr;
  Call stop_ = nullptr, pause_ = nullptr, resume_ = nullptr;
  CallWith setSpeed_ = nullptr, setLanguage_ = nullptr, setSpeaker_ = nullptr;
};

TEST_F(UpctvLibraryTest, ExportsTheTenCallsAndTheWordHandler) {
  for (const char* name : {"upcTVRead", "upcTVStatus", "upcTVStop", "upcTVSetSpeed",
                           "upcTVSetLanguage", "upcTVSetSpeaker", "upcTVPause", "upcTVResume",
                           "upcTVAbout", "upcTVReadFile", "upcTVSetWordHandler"})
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

  WaitUntilQuiet();
  std::vector<std::int16_t> all = WavSamples();
  EXPECT_GT(Seconds(all.size() - before), 2.0);
}

// The text is Windows-1252; alone, each of these characters still makes a word of speech
// (an empty text makes about 0.06 s).
// Our library's word export, beyond the ten: each word as it is heard, in bytes of the
// Windows-1252 text (its length as espeak-ng counts it, without the punctuation after it), on
// the library's thread; after a null handler is set no call comes.
TEST_F(UpctvLibraryTest, WordHandlerHearsEachWordAndNoneOnceTakenAway) {
  using SetWordHandler = std::int32_t (*)(UpctvWordHandler*, void*);
  const auto setWordHandler = Find<SetWordHandler>("upcTVSetWordHandler");
  ASSERT_NE(setWordHandler, nullptr);
  struct Words {
    std::mutex mutex;
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
  } words;
  UpctvWordHandler* handler = [](void* context, std::int32_t offset, std::int32_t length) {
    auto* words = static_cast<Words*>(context);
    std::lock_guard lock(words->mutex);
    words->heard.emplace_back(offset, length);
  };
  auto heard = [&words] {
    std::lock_guard lock(words.mutex);
    return words.heard;
  };
  ASSERT_EQ(setWordHandler(handler, &words), 1);
  ASSERT_EQ(read_("Caf\xE8 amb  llet, si us plau."), 1);
  WaitUntilQuiet();
  EXPECT_EQ(heard(), (std::vector<std::pair<std::int32_t, std::int32_t>>{
                         {0, 4}, {5, 3}, {10, 4}, {16, 2}, {19, 2}, {22, 4}}));

  ASSERT_EQ(read_(kLongText), 1);
  ASSERT_TRUE(WaitUntil([&] { return heard().size() > 6; }, kPatience)) << "no word was heard";
  ASSERT_EQ(setWordHandler(nullptr, nullptr), 1);
  const std::size_t wordsBefore = heard().size();
  // A second more of the text, some words of it, is heard.
  const std::size_t samplesBefore = WavSamples().size();
  ASSERT_TRUE(WaitUntil([&] { return WavSamples().size() > samplesBefore + kRate; }, kPatience));
  EXPECT_EQ(heard().size(), wordsBefore) << "words after the handler was taken away";
  stop_();
}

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
  WaitUntilQuiet();

  // Heard one after the other, not over each other: twice as long as one.
  EXPECT_NEAR(double(WavSamples().size() - before), 2.0 * double(once), 0.05 * double(once));
}

// At the normal speed, and at speeds whose speech is stretched slower and faster on its way
// to the output. A short text read after the stop marks its end: from the stop on, the file
// gains that text and nothing of the stopped ones.
TEST_F(UpctvLibraryTest, StopEndsTheSpeechAtOnce) {
  constexpr const char* kMarker = "Bon dia.";
  // The pieces already on their way when the stop comes may still land (at most 100 ms of
  // them); the rest of a stopped text is seconds long.
  constexpr std::size_t kSlack = kRate / 10;
  for (int speed : {100, 60, 200}) {
    setSpeed_(speed);
    const std::size_t marker = ReadToTheEnd(kMarker).size();
    std::size_t before = WavSamples().size();
    read_(kLongText);
    read_(kLongText);
    WaitUntilHeard(before);

    stop_();
    EXPECT_EQ(status_(0), 0) << "speed " << speed;
    std::size_t stopped = WavSamples().size();
    ReadToTheEnd(kMarker);
    EXPECT_NEAR(double(WavSamples().size() - stopped), double(marker), double(kSlack))
        << "speed " << speed;
    EXPECT_LT(Seconds(stopped - before), 2.0) << "speed " << speed;
  }
}

TEST_F(UpctvLibraryTest, PauseHoldsTheSpeechUntilResume) {
  std::size_t before = WavSamples().size();
  read_(kSentence);
  WaitUntilHeard(before);

  pause_();
  // A paused library gives no sign that could be awaited: the check is that time passes
  // without sound. The first quiet stretch lets the pieces already on their way land.
  std::this_thread::sleep_for(milliseconds(100));
  std::size_t paused = WavSamples().size();
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(WavSamples().size(), paused);
  EXPECT_NE(status_(0), 0);

  resume_();
  WaitUntilQuiet();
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

// The library loaded again reads a short text that marks the end: from the unloading on,
// the file gains that text and nothing of the long one.
TEST_F(UpctvLibraryTest, UnloadingWhileSpeakingSilencesIt) {
  constexpr const char* kMarker = "Bon dia.";
  constexpr std::size_t kSlack = kRate / 50;  // as between two readings of one text
  const std::size_t marker = ReadToTheEnd(kMarker).size();
  std::size_t before = WavSamples().size();
  read_(kLongText);
  WaitUntilHeard(before);

  dlclose(library_);
  library_ = nullptr;
  std::size_t unloaded = WavSamples().size();

  Load();
  ASSERT_NE(library_, nullptr) << dlerror();
  EXPECT_EQ(status_(0), 0);
  EXPECT_GT(Seconds(ReadToTheEnd(kMarker).size()), 0.3);
  EXPECT_NEAR(double(WavSamples().size() - unloaded), double(marker), double(kSlack));
}

}  // namespace
