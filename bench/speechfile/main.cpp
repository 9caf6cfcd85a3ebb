// Save as audio of the longest request (64 000 characters) against espeak-ng's own program
// writing the same text to a WAV file, taking turns in the same run. Prints the medians in
// seconds and their ratio, for WAV and for Ogg Vorbis.
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/QtEventLoop.h"
#include "common/Text.h"
#include "inprocess/SampleText.h"
#include "speech/EspeakSpeechFile.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

namespace {

using namespace ressona;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// UI thread. The seconds from Start to the end reaching the loop; nothing when it failed.
std::optional<double> SaveAsAudio(linux_ground::QtEventLoop& loop,
                                  linux_ground::EspeakSpeechFile& file, const std::string& text,
                                  const std::filesystem::path& path, SoundFileFormat format) {
  // The Catalan male voice, as the program starts with it.
  SpeechFileJob job{SpeechFileVoice{SpeechFileVoice::Engine::Upctv, "", 'c', 0, 100}, text,
                    path.string(), format};
  bool ended = false;
  SpeechFileProblem problem = SpeechFileProblem::None;
  std::string detail;
  const Clock::time_point start = Clock::now();
  if (file.Start(job, nullptr,
                 [&](SpeechFileProblem why, const std::string&) {
                   ended = true;
                   problem = why;
                 },
                 detail) != SpeechFileProblem::None) {
    std::fprintf(stderr, "save as audio did not start: %s\n", detail.c_str());
    return std::nullopt;
  }
  loop.RunUntil([&] { return ended; });
  if (problem != SpeechFileProblem::None) return std::nullopt;
  return Seconds(Clock::now() - start);
}

// espeak-ng's program, ended with its group when it outlasts `limit`.
std::optional<double> EspeakWritesWav(const std::filesystem::path& textFile,
                                      const std::filesystem::path& wav,
                                      std::chrono::seconds limit) {
  const Clock::time_point start = Clock::now();
  test::ChildProcess peer(
      {"espeak-ng", "-v", "ca", "-s", "175", "-f", textFile.string(), "-w", wav.string()});
  std::optional<int> code = peer.WaitForExit(limit);
  if (!code) {
    std::printf("espeak-ng did not end within %lld s: ended, and not run again\n",
                static_cast<long long>(limit.count()));
    return std::nullopt;
  }
  if (*code != 0) return std::nullopt;
  return Seconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  // Speech that is read aloud meanwhile would go nowhere: this measures the file alone.
  setenv("RESSONA_AUDIO", "null", 1);
  int qtArgc = 1;
  QCoreApplication application(qtArgc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* limitText = std::getenv("RESSONA_PEER_LIMIT");
  const std::chrono::seconds limit(limitText ? std::atoi(limitText) : 120);

  test::TemporaryFolder folder("ressona-bench-speechfile");
  const std::string text = bench::CatalanProse(bench::kRequestChars);
  const std::filesystem::path textFile = folder / "text.txt";
  std::ofstream(textFile, std::ios::binary) << AnsiToUtf8(text);

  linux_ground::QtEventLoop loop;
  linux_ground::EspeakSpeechFile file(loop, folder / "no-modes.ini");
  std::vector<double> wav, ogg, peer;
  bool peerHangs = false;
  for (int run = 0; run < runs; ++run) {
    if (auto seconds = SaveAsAudio(loop, file, text, folder / "ours.wav", SoundFileFormat::Wav))
      wav.push_back(*seconds);
    if (auto seconds =
            SaveAsAudio(loop, file, text, folder / "ours.ogg", SoundFileFormat::OggVorbis))
      ogg.push_back(*seconds);
    if (!peerHangs) {
      auto seconds = EspeakWritesWav(textFile, folder / "peer.wav", limit);
      if (seconds) peer.push_back(*seconds);
      peerHangs = !seconds;
    }
  }

  std::printf("Save as audio, %zu characters, %d runs, medians\n", text.size(), runs);
  std::printf("| %-40s | %10s | %18s |\n", "", "seconds", "ratio to espeak-ng");
  std::printf("|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(12, '-').c_str(),
              std::string(20, '-').c_str());
  const double peerMedian = peer.empty() ? 0 : Median(peer);
  auto row = [&](const char* name, const std::vector<double>& values, bool withRatio) {
    if (values.empty()) {
      std::printf("| %-40s | %10s | %18s |\n", name, "failed", "");
      return;
    }
    const double median = Median(values);
    if (withRatio && peerMedian > 0)
      std::printf("| %-40s | %10.2f | %18.2f |\n", name, median, median / peerMedian);
    else
      std::printf("| %-40s | %10.2f | %18s |\n", name, median, "");
  };
  row("save as audio, WAV", wav, true);
  row("save as audio, Ogg Vorbis", ogg, true);
  row("espeak-ng -v ca -s 175 -f TEXT -w FILE", peer, false);
  return wav.empty() || ogg.empty() ? 1 : 0;
}
