// Festival's Ona beside espeak-ng's Catalan voice, both through the SAPI 5 voice object and the
// one synthesis service, taking turns in the same run: how soon a one- and a ten-sentence text
// start to be heard, how soon a stop silences them, and how fast each voice synthesises
// (real-time factor: synthesis time over the speech's length). Prints medians and 95th
// percentiles.
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "../Statistics.h"
#include "app/QtEventLoop.h"
#include "common/Text.h"
#include "companions/synthesis/PacedSink.h"
#include "companions/synthesis/SynthesisService.h"
#include "speech/FestivalEngine.h"
#include "speech/FestivalText.h"
#include "speech/SystemSpeechVoice.h"

namespace {

using namespace ressona;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char16_t kSentence[] =
    u"Avui fa sol i anirem a passejar pel parc de la ciutat amb els amics. ";

std::u16string Sentences(int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) text += kSentence;
  return text;
}

using ressona::bench::Median;
using ressona::bench::Milliseconds;
using ressona::bench::Percentile95;

// Heard at a sound card's pace, as PacedSink plays it, noting when samples last came.
class TimedSink : public linux_ground::Sink {
 public:
  explicit TimedSink(int sampleRate) : paced_(sampleRate, "") {}
  std::chrono::microseconds TimeUntilRoom() override { return paced_.TimeUntilRoom(); }
  void Write(const std::int16_t* samples, std::size_t count) override {
    {
      std::lock_guard lock(mutex_);
      lastWrite_ = Clock::now();
      writeTimes_.push_back(lastWrite_);
      ++writes_;
    }
    paced_.Write(samples, count);
  }
  std::chrono::microseconds Pending() override { return paced_.Pending(); }
  void Flush() override { paced_.Flush(); }

  std::pair<Clock::time_point, long> Last() {
    std::lock_guard lock(mutex_);
    return {lastWrite_, writes_};
  }
  // The first write at or after `moment`.
  Clock::time_point FirstAfter(Clock::time_point moment) {
    std::lock_guard lock(mutex_);
    auto found = std::lower_bound(writeTimes_.begin(), writeTimes_.end(), moment);
    return found == writeTimes_.end() ? Clock::time_point{} : *found;
  }

 private:
  linux_ground::PacedSink paced_;
  std::mutex mutex_;
  Clock::time_point lastWrite_{};
  std::vector<Clock::time_point> writeTimes_;
  long writes_ = 0;
};

TimedSink* sink = nullptr;

// UI thread: runs the loop until `done` holds or `limit` has passed. The loop sleeps until an
// event comes, so a timer wakes it to look.
void RunFor(linux_ground::QtEventLoop& loop, Clock::duration limit,
            const std::function<bool()>& done = [] { return false; }) {
  const Clock::time_point end = Clock::now() + limit;
  QTimer tick;
  tick.start(1);
  loop.RunUntil([&] { return done() || Clock::now() >= end; });
}

// UI thread: from Speak to the first sample reaching the sink; the text is then skipped.
std::optional<double> FirstSample(linux_ground::QtEventLoop& loop, SpeechVoice& voice,
                                  const std::u16string& text, bool stopAfterASecond,
                                  std::optional<double>* stop) {
  bool ended = false;
  voice.SetEventSink([&](std::int32_t dispId, std::int32_t, std::int64_t) {
    if (dispId == SpeechVoice::kEventEndStream) ended = true;
  });
  const long writesBefore = sink->Last().second;
  const Clock::time_point start = Clock::now();
  voice.Speak(text, SpeechVoice::kFlagsAsync);
  // The sink notes its first write itself; this only waits for it.
  RunFor(loop, 20s, [&] { return sink->Last().second > writesBefore; });
  std::optional<double> first;
  if (sink->Last().second > writesBefore) first = Milliseconds(sink->FirstAfter(start) - start);
  if (stopAfterASecond) RunFor(loop, 1s);
  const Clock::time_point skipped = Clock::now();
  voice.Skip(u"Sentence", 1);
  RunFor(loop, 20s, [&] { return ended; });
  // Anything still to come after a stop would come within this.
  RunFor(loop, 300ms);
  if (stop) *stop = std::max(0.0, Milliseconds(sink->Last().first - skipped));
  return first;
}

std::shared_ptr<VoiceToken> Named(SpeechVoice& voice, const std::u16string& description) {
  const auto tokens = voice.GetVoices(u"", u"");
  for (std::int32_t i = 0; i < tokens->Count(); ++i)
    if (tokens->Item(i)->GetDescription(0) == description) return tokens->Item(i);
  return nullptr;
}

// Synthesis alone, as fast as it goes: seconds taken over seconds of speech.
double OnaRealTimeFactor(const std::u16string& text) {
  const int rate = linux_ground::SynthesisService::Instance().SampleRate();
  const Clock::time_point start = Clock::now();
  auto speech = linux_ground::FestivalEngine::Instance().Speak(
      linux_ground::FestivalSentences(text), rate, 1.0, 100);
  std::size_t samples = 0;
  for (linux_ground::SpeechPiece piece; speech->Next(piece);) samples += piece.samples.size();
  return std::chrono::duration<double>(Clock::now() - start).count() / (double(samples) / rate);
}

double EspeakRealTimeFactor(const std::u16string& text) {
  auto& service = linux_ground::SynthesisService::Instance();
  std::size_t samples = 0;
  linux_ground::SynthesisService::Rendering rendering;
  rendering.text = Utf16ToUtf8(text);
  rendering.voice = "roa/ca";
  rendering.onSamples = [&](const std::int16_t*, std::size_t count, int) {
    samples += count;
    return true;
  };
  const std::atomic<bool> cancelled = false;
  const Clock::time_point start = Clock::now();
  service.Render(rendering, cancelled);
  return std::chrono::duration<double>(Clock::now() - start).count() /
         (double(samples) / service.SampleRate());
}

struct Figures {
  std::vector<double> one, ten, stop, realTime;
};

// A row's median and 95th percentile, and the median's ratio to its peer's: "peer" where it is
// the peer, "-" where the peer's is 0.
void Row(const char* name, const std::vector<double>& values, const std::vector<double>* peer,
         const char* unit) {
  if (values.empty()) {
    std::printf("| %-46s | %12s | %12s | %8s |\n", name, "failed", "", "");
    return;
  }
  const double median = Median(values);
  char shown[32];
  char slow[32];
  std::snprintf(shown, sizeof shown, "%.3f %s", median, unit);
  std::snprintf(slow, sizeof slow, "%.3f %s", Percentile95(values), unit);
  if (!peer) {
    std::printf("| %-46s | %12s | %12s | %8s |\n", name, shown, slow, "peer");
  } else if (peer->empty() || Median(*peer) <= 0) {
    std::printf("| %-46s | %12s | %12s | %8s |\n", name, shown, slow, "-");
  } else {
    std::printf("| %-46s | %12s | %12s | %8.2f |\n", name, shown, slow, median / Median(*peer));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  QCoreApplication application(argc, argv);
  if (!linux_ground::FestivalEngine::OnaInstalled()) {
    std::fprintf(stderr, "Festival's voice Ona is not installed (festvox-ca-ona-hts)\n");
    return 1;
  }
  // espeak-ng's rate, which the service keeps; checked below.
  constexpr int kRate = 22050;
  auto owned = std::make_unique<TimedSink>(kRate);
  sink = owned.get();
  auto& service = linux_ground::SynthesisService::Instance();
  service.Start(std::move(owned));
  if (service.SampleRate() != kRate) {
    std::fprintf(stderr, "espeak-ng's rate is %d, not %d\n", service.SampleRate(), kRate);
    return 1;
  }
  linux_ground::QtEventLoop loop;
  linux_ground::SystemSpeechVoice voice(loop);
  voice.Connect();
  const auto ona = Named(voice, u"Festival Ona (ca)");
  const auto espeak = Named(voice, u"eSpeak NG Catalan");
  if (!ona || !espeak) {
    std::fprintf(stderr, "the Catalan voices are not both listed\n");
    return 1;
  }
  // Festival starts on the first text of Ona's: measured once, then out of the runs' way.
  voice.SetVoice(ona);
  std::optional<double> cold = FirstSample(loop, voice, Sentences(1), false, nullptr);

  const std::u16string one = Sentences(1), ten = Sentences(10);
  Figures figures[2];  // Ona, espeak-ng
  for (int run = 0; run < runs; ++run) {
    for (int which = 0; which < 2; ++which) {
      Figures& each = figures[which];
      voice.SetVoice(which == 0 ? ona : espeak);
      if (auto first = FirstSample(loop, voice, one, false, nullptr)) each.one.push_back(*first);
      std::optional<double> stop;
      if (auto first = FirstSample(loop, voice, ten, true, &stop)) each.ten.push_back(*first);
      if (stop) each.stop.push_back(*stop);
      each.realTime.push_back(which == 0 ? OnaRealTimeFactor(ten) : EspeakRealTimeFactor(ten));
    }
  }

  std::printf("%d runs of each; Festival's start with Ona's first text: %.0f ms\n\n", runs,
              cold.value_or(-1));
  std::printf("| %-46s | %12s | %12s | %8s |\n", "", "median", "p95", "ratio");
  std::printf("|%s|%s|%s|%s|\n", std::string(48, '-').c_str(), std::string(14, '-').c_str(),
              std::string(14, '-').c_str(), std::string(10, '-').c_str());
  const Figures& ours = figures[0];
  const Figures& theirs = figures[1];
  Row("read to first sample, 1 sentence, eSpeak NG", theirs.one, nullptr, "ms");
  Row("read to first sample, 1 sentence, Ona", ours.one, &theirs.one, "ms");
  Row("read to first sample, 10 sentences, eSpeak NG", theirs.ten, &theirs.one, "ms");
  Row("read to first sample, 10 sentences, Ona", ours.ten, &ours.one, "ms");
  Row("stop to last sample, eSpeak NG", theirs.stop, nullptr, "ms");
  Row("stop to last sample, Ona", ours.stop, &theirs.stop, "ms");
  Row("real-time factor, 10 sentences, eSpeak NG", theirs.realTime, nullptr, "x");
  Row("real-time factor, 10 sentences, Ona", ours.realTime, &theirs.realTime, "x");
  std::printf("\nThe 10-sentence rows' ratios are to the same voice's 1-sentence row.\n");
  return 0;
}
