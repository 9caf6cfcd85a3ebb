// speech-dispatcher's voices in the SAPI 5 voice, against a speech-dispatcher of the bench's own:
// what listing them adds to the chooser's listing at start-up (the peer: the same listing with
// RESSONA_SPEECHD=0), and how soon a Skip ends a speech-dispatcher voice's text beside an
// espeak-ng voice's, taking turns in the same run. Prints medians in milliseconds.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../Statistics.h"
#include "app/QtEventLoop.h"
#include "speech/SystemSpeechVoice.h"
#include "speech/SpeechDispatcherVoices.h"
#include "support/PrivateSpeechDispatcher.h"
#include "support/TemporaryFolder.h"
#include "support/WaitUntil.h"

namespace {

using namespace ressona;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char16_t kLongText[] =
    u"Bon dia a tothom. Avui fa sol i anirem a passejar pel parc de la ciutat. Després "
    u"dinarem a casa dels avis, que viuen a prop del riu, i a la tarda llegirem una estona. ";

using ressona::bench::Median;
using ressona::bench::Milliseconds;

// UI thread: a voice made, connected and listed, as the chooser's creation does it.
double Listing(linux_ground::QtEventLoop& loop, bool withSpeechDispatcher) {
  setenv("RESSONA_SPEECHD", withSpeechDispatcher ? "1" : "0", 1);
  const Clock::time_point start = Clock::now();
  linux_ground::SystemSpeechVoice voice(loop);
  voice.Connect();
  voice.GetVoices(u"", u"");
  return Milliseconds(Clock::now() - start);
}

// UI thread: from Skip, a second into a long text, to its end reaching the loop.
std::optional<double> StopLatency(linux_ground::QtEventLoop& loop, SpeechVoice& voice,
                                  const std::shared_ptr<VoiceToken>& token) {
  voice.SetVoice(token);
  bool ended = false;
  voice.SetEventSink([&](std::int32_t dispId, std::int32_t, std::int64_t) {
    if (dispId == SpeechVoice::kEventEndStream) ended = true;
  });
  voice.Speak(kLongText, SpeechVoice::kFlagsAsync);
  const Clock::time_point speaking = Clock::now() + 1s;
  loop.RunUntil([&] { return ended || Clock::now() >= speaking; });
  if (ended) return std::nullopt;
  const Clock::time_point start = Clock::now();
  voice.Skip(u"Sentence", 0x7fffffff);
  const Clock::time_point limit = start + 10s;
  loop.RunUntil([&] { return ended || Clock::now() >= limit; });
  if (!ended) return std::nullopt;
  return Milliseconds(Clock::now() - start);
}

std::shared_ptr<VoiceToken> Named(SpeechVoice& voice, const std::u16string& description) {
  const auto tokens = voice.GetVoices(u"", u"");
  for (std::int32_t i = 0; i < tokens->Count(); ++i)
    if (tokens->Item(i)->GetDescription(0) == description) return tokens->Item(i);
  return nullptr;
}

void Row(const char* name, const std::vector<double>& values, double peer) {
  if (values.empty()) {
    std::printf("| %-44s | %10s | %8s |\n", name, "failed", "");
    return;
  }
  const double median = Median(values);
  if (peer > 0)
    std::printf("| %-44s | %10.2f | %8.2f |\n", name, median, median / peer);
  else
    std::printf("| %-44s | %10.2f | %8s |\n", name, median, "peer");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  QCoreApplication application(argc, argv);
  test::TemporaryFolder folder("ressona-speechd-bench");
  test::PrivateSpeechDispatcher server(folder.Path());
  setenv("SPEECHD_ADDRESS", server.Address().c_str(), 1);
  setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
  setenv("RESSONA_AUDIO", "null", 0);
  linux_ground::QtEventLoop loop;

  // The first start lists the voices for the next ones; the runs below are such next starts.
  Listing(loop, true);
  if (!test::WaitUntil(
          [] { return std::filesystem::exists(linux_ground::SpeechDispatcherVoices::ListFile()); },
          120s)) {
    std::fprintf(stderr, "speech-dispatcher's voices were never listed\n");
    return 1;
  }

  std::vector<double> with, without, speechdStops, espeakStops;
  for (int run = 0; run < runs; ++run) {
    with.push_back(Listing(loop, true));
    without.push_back(Listing(loop, false));
  }
  setenv("RESSONA_SPEECHD", "1", 1);
  {
    linux_ground::SystemSpeechVoice voice(loop);
    voice.Connect();
    const auto speechd = Named(voice, u"Speech Dispatcher espeak-ng Catalan");
    const auto espeak = Named(voice, u"eSpeak NG Catalan");
    if (!speechd || !espeak) {
      std::fprintf(stderr, "the Catalan voices are not both listed\n");
      return 1;
    }
    for (int run = 0; run < runs; ++run) {
      if (auto stop = StopLatency(loop, voice, speechd)) speechdStops.push_back(*stop);
      if (auto stop = StopLatency(loop, voice, espeak)) espeakStops.push_back(*stop);
    }
  }

  std::printf("%d runs of each, medians\n\n", runs);
  std::printf("| %-44s | %10s | %8s |\n", "", "ms", "ratio");
  std::printf("|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(12, '-').c_str(),
              std::string(10, '-').c_str());
  const double withoutMedian = without.empty() ? 0 : Median(without);
  Row("listing, RESSONA_SPEECHD=0", without, 0);
  Row("listing with speech-dispatcher's voices", with, withoutMedian);
  const double espeakMedian = espeakStops.empty() ? 0 : Median(espeakStops);
  Row("Skip to EndStream, eSpeak NG Catalan", espeakStops, 0);
  Row("Skip to EndStream, Speech Dispatcher Catalan", speechdStops, espeakMedian);
  return 0;
}
