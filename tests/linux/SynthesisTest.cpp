#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ProcessWav.h"
#include "common/Text.h"
#include "companions/synthesis/SynthesisService.h"
#include "support/WaitUntil.h"

namespace ressona::linux_ground {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kSentence = "Bon dia. Avui fa sol i anem a passejar pel parc de la ciutat.";
// Over ten seconds when heard in full.
constexpr const char* kLongText =
    "Hi havia una vegada un pastor que vivia a la muntanya amb el seu ramat d'ovelles, i "
    "cada matí, abans que sortís el sol, baixava fins al riu per omplir la gerra d'aigua "
    "fresca i tornava a pujar cantant.";


// The samples the WAV file holds now, after checking that its header describes them.
std::vector<std::int16_t> WavSamples() {
  std::string bytes = WavBytes();
  EXPECT_GE(bytes.size(), 44u);
  if (bytes.size() < 44) return {};
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le(bytes, 20, 2), 1u);   // PCM
  EXPECT_EQ(Le(bytes, 22, 2), 1u);   // mono
  EXPECT_EQ(Le(bytes, 24, 4), 22050u);
  EXPECT_EQ(Le(bytes, 34, 2), 16u);
  std::uint32_t dataBytes = Le(bytes, 40, 4);
  EXPECT_EQ(Le(bytes, 4, 4), 36 + dataBytes);
  EXPECT_LE(44 + dataBytes, bytes.size());
  return SamplesIn(bytes);
}

double Rms(const std::vector<std::int16_t>& samples, std::size_t from) {
  double sum = 0;
  for (std::size_t i = from; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
  return samples.size() > from ? std::sqrt(sum / double(samples.size() - from)) : 0;
}

struct End {
  std::string name;
  bool finished;
  std::int64_t bytes;
  Clock::time_point at;
};

// Collects the ends the worker reports.
class Ends {
 public:
  std::function<void(bool, std::int64_t)> For(std::string name) {
    // Worker thread.
    return [this, name](bool finished, std::int64_t bytes) {
      std::lock_guard lock(mutex_);
      ends_.push_back({name, finished, bytes, Clock::now()});
      changed_.notify_all();
    };
  }
  // Throws, failing the test, when they do not all come within a generous wait.
  std::vector<End> WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::seconds(60),
                           [&] { return ends_.size() >= count; }))
      throw std::runtime_error("only " + std::to_string(ends_.size()) + " of " +
                               std::to_string(count) + " ends of speech came");
    return ends_;
  }
  std::size_t Count() {
    std::lock_guard lock(mutex_);
    return ends_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<End> ends_;
};

class SynthesisTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SpeakIntoProcessWav();
    SynthesisService::Instance().Start();
  }

  void TearDown() override { service_.RemoveClient(client_); }

  Utterance Say(std::string utf8, const std::string& name, std::string voice = "ca") {
    Utterance utterance;
    utterance.text = std::move(utf8);
    utterance.voice = std::move(voice);
    utterance.onEnd = ends_.For(name);
    return utterance;
  }

  static void WaitUntilHeard(std::size_t samplesBefore) {
    ASSERT_TRUE(test::WaitUntil([&] { return WavSamples().size() > samplesBefore; },
                                std::chrono::seconds(10), milliseconds(2)))
        << "nothing was heard";
  }

  Ends ends_;
  SynthesisService& service_ = SynthesisService::Instance();
  SynthesisClient client_ = service_.AddClient();
};

TEST_F(SynthesisTest, SpeaksACatalanSentenceToItsEndAtRealTimePace) {
  std::size_t before = WavSamples().size();
  Clock::time_point queued = Clock::now();
  service_.Queue(client_, Say(kSentence, "sentence"));
  EXPECT_TRUE(service_.Busy(client_));

  End end = ends_.WaitFor(1)[0];
  std::vector<std::int16_t> samples = WavSamples();
  std::size_t heard = samples.size() - before;
  EXPECT_TRUE(end.finished);
  EXPECT_FALSE(service_.Busy(client_));
  EXPECT_GT(Seconds(heard), 2.0);
  EXPECT_GT(Rms(samples, before), 1000);
  EXPECT_EQ(end.bytes, static_cast<std::int64_t>(heard) * 2);
  EXPECT_GE(end.at - queued, milliseconds(static_cast<int>(Seconds(heard) * 1000) - 5));
}

TEST_F(SynthesisTest, CancelSilencesTheTextAtOnce) {
  std::size_t before = WavSamples().size();
  service_.Queue(client_, Say(kLongText, "long"));
  WaitUntilHeard(before);

  EXPECT_EQ(service_.Cancel(client_), 1);
  EXPECT_FALSE(service_.Busy(client_));
  End end = ends_.WaitFor(1)[0];
  EXPECT_FALSE(end.finished);

  // A short text queued after the end marks it: from the end on, the file gains that text
  // and nothing of the cancelled one.
  std::size_t afterEnd = WavSamples().size();
  service_.Queue(client_, Say("Bon dia.", "marker"));
  End marker = ends_.WaitFor(2)[1];
  EXPECT_EQ(static_cast<std::int64_t>(WavSamples().size() - afterEnd) * 2, marker.bytes);
  EXPECT_LT(Seconds(afterEnd - before), 2.0);
  EXPECT_EQ(end.bytes, static_cast<std::int64_t>(afterEnd - before) * 2);
}

TEST_F(SynthesisTest, TextsOfTwoClientsAreHeardOneAfterTheOther) {
  SynthesisClient other = service_.AddClient();
  std::size_t before = WavSamples().size();
  service_.Queue(client_, Say("Primer text.", "first"));
  service_.Queue(other, Say("Segon text.", "second"));

  std::vector<End> ends = ends_.WaitFor(2);
  ASSERT_EQ(ends[0].name, "first");
  ASSERT_EQ(ends[1].name, "second");
  EXPECT_TRUE(ends[0].finished && ends[1].finished);
  EXPECT_EQ(static_cast<std::int64_t>(WavSamples().size() - before) * 2,
            ends[0].bytes + ends[1].bytes);
  auto secondLasts = milliseconds(ends[1].bytes / 2 * 1000 / 22050);
  EXPECT_GE(ends[1].at - ends[0].at, secondLasts - milliseconds(5));
  service_.RemoveClient(other);
}

TEST_F(SynthesisTest, CancelEndsOnlyTheClientsOwnTextsInTheirOrder) {
  SynthesisClient other = service_.AddClient();
  service_.Queue(client_, Say(kLongText, "mine 1"));
  service_.Queue(other, Say("Un altre.", "other"));
  service_.Queue(client_, Say(kLongText, "mine 2"));

  EXPECT_EQ(service_.Cancel(client_), 2);
  EXPECT_FALSE(service_.Busy(client_));
  EXPECT_TRUE(service_.Busy(other));

  std::vector<End> ends = ends_.WaitFor(3);
  EXPECT_EQ(ends[0].name, "mine 1");
  EXPECT_EQ(ends[1].name, "mine 2");
  EXPECT_EQ(ends[2].name, "other");
  EXPECT_FALSE(ends[0].finished);
  EXPECT_FALSE(ends[1].finished);
  EXPECT_TRUE(ends[2].finished);
  service_.RemoveClient(other);
}

TEST_F(SynthesisTest, RemoveClientReturnsOnlyAfterTheEndsOfItsTexts) {
  SynthesisClient leaving = service_.AddClient();
  for (const char* name : {"a", "b", "c"}) service_.Queue(leaving, Say(kLongText, name));

  service_.RemoveClient(leaving);

  ASSERT_EQ(ends_.Count(), 3u);
  for (const End& end : ends_.WaitFor(3)) EXPECT_FALSE(end.finished) << end.name;
}

TEST_F(SynthesisTest, PausedClientIsHeldUntilResumed) {
  std::size_t before = WavSamples().size();
  service_.Pause(client_);
  service_.Queue(client_, Say("Bon dia.", "paused"));
  // A paused client holds the worker and gives no sign that could be awaited: the check is
  // that time passes without sound.
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_EQ(WavSamples().size(), before);
  EXPECT_TRUE(service_.Busy(client_));
  EXPECT_EQ(ends_.Count(), 0u);

  service_.Resume(client_);
  EXPECT_TRUE(ends_.WaitFor(1)[0].finished);
  EXPECT_GT(WavSamples().size(), before);
}

// The program's text is Windows-1252, handed to the voice as UTF-16; espeak-ng must get
// these characters as UTF-8 or it drops them. Alone, each still makes a word of speech; an
// empty text makes about 0.06 s.
TEST_F(SynthesisTest, Windows1252CharactersAreSpoken) {
  std::size_t spoken = 0;
  for (const char* ansi : {"\x80", "\xE0", "\xE8", "\xE7"}) {
    std::size_t before = WavSamples().size();
    service_.Queue(client_, Say(Utf16ToUtf8(AnsiToUtf16(ansi)), ansi));
    ends_.WaitFor(++spoken);
    EXPECT_GT(Seconds(WavSamples().size() - before), 0.15) << AnsiToUtf8(ansi);
  }
}

}  // namespace
}  // namespace ressona::linux_ground
