// End-to-end latencies of the built program under X, each against a peer measured in the
// same run. bench/latency.sh starts it; see bench/README.md.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Measurements.h"

namespace {

using ressona::latency::Samples;

void Usage() {
  std::fputs(
      "usage: ressona_latency --program PATH --espeak-ng PATH [--spd-say PATH] [--editor PATH] "
      "--work FOLDER [--runs N] [--peer-limit SECONDS]\n",
      stderr);
}

std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

void Row(const char* what, const Samples& ours, const char* peerName, const Samples* peer) {
  if (ours.Empty()) {
    std::printf("%-50s %8s %8s %8s %8s %3d/%-3d\n", what, "-", "-", "-", "-", 0, ours.Missed());
    return;
  }
  std::printf("%-50s %8.1f %8.1f %8.1f %8.1f %3d/%-3d", what, ours.Median(), ours.P95(),
              ours.Min(), ours.Max(), ours.Count(), ours.Count() + ours.Missed());
  if (peer && !peer->Empty() && peer->Median() > 0)
    std::printf("  %-32s %8.2f\n", peerName, ours.Median() / peer->Median());
  else
    std::printf("  %-32s %8s\n", peerName, "-");
}

std::string Figure(const std::optional<double>& value, const char* unit) {
  if (!value) return "none";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", *value, unit);
  return text;
}

std::string Ratio(std::optional<double> ours, std::optional<double> peer) {
  if (!ours || !peer || *peer <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", *ours / *peer);
  return text;
}

std::optional<double> Growth(const ressona::latency::Flood& flood) {
  if (flood.kilobytesBefore < 0 || flood.kilobytesAfterFlood < 0) return std::nullopt;
  return static_cast<double>(flood.kilobytesAfterFlood - flood.kilobytesBefore);
}

const char* Spoken(const std::optional<bool>& lastKeyInMemo) {
  return !lastKeyInMemo ? "nothing spoken" : *lastKeyInMemo ? "yes" : "no";
}

// Each flood's figures side by side; a ratio is to its peer: the stop to F11 with no flood
// before it, the second flood's growth to the first's.
void PrintFloods(const ressona::latency::Floods& floods, const Samples& withoutFlood) {
  using ressona::latency::Flood;
  const Flood& first = floods.first;
  const Flood& second = floods.second;
  const std::optional<double> peer =
      withoutFlood.Empty() ? std::nullopt : std::optional<double>(withoutFlood.Median());
  std::printf("floods: two of %d letters each, one a millisecond, with the echo on\n", floods.keys);
  std::printf("  echoes started by a burst of %d at the same pace: %s\n", floods.burstKeys,
              Figure(floods.burstEchoes, "").c_str());
  std::printf("  %-52s %14s %14s\n", "", "first flood", "second flood");
  std::printf("  %-52s %14.2f %14.2f\n", "sending the keys took (s)", first.seconds,
              second.seconds);
  std::printf("  %-52s %14s %14s\n", "F11 after the flood -> last sample written",
              Figure(first.floodEndToSilence, "ms").c_str(),
              Figure(second.floodEndToSilence, "ms").c_str());
  std::printf("  %-52s %14s %14s\n",
              ("  ratio to F11 without a flood (" + Figure(peer, "ms") + ")").c_str(),
              Ratio(first.floodEndToSilence, peer).c_str(),
              Ratio(second.floodEndToSilence, peer).c_str());
  std::printf("  %-52s %14ld %14ld\n", "resident kB before the flood", first.kilobytesBefore,
              second.kilobytesBefore);
  std::printf("  %-52s %14ld %14ld\n", "resident kB at the flood's end",
              first.kilobytesAfterFlood, second.kilobytesAfterFlood);
  std::printf("  %-52s %14ld %14ld\n", "resident kB after F11", first.kilobytesAfterStop,
              second.kilobytesAfterStop);
  std::printf("  %-52s %14s %14s\n", "growth over the flood", Figure(Growth(first), "kB").c_str(),
              Figure(Growth(second), "kB").c_str());
  std::printf("  %-52s %14s %14s\n", "  ratio to the first flood's growth", "peer",
              Ratio(Growth(second), Growth(first)).c_str());
  std::printf("  %-52s %14s %14s\n", "read button then speaks the flood's last letter",
              Spoken(first.lastKeyInMemo), Spoken(second.lastKeyInMemo));
  std::printf("  a second start after both -> first sample: %s\n",
              Figure(floods.handOverToFirstSample, "ms").c_str());
}

}  // namespace

int main(int argc, char** argv) {
  ressona::latency::Setup setup;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--program")
      setup.program = value;
    else if (option == "--espeak-ng")
      setup.espeak = value;
    else if (option == "--spd-say")
      setup.spdSay = value;
    else if (option == "--editor")
      setup.editor = value;
    else if (option == "--peer-limit")
      setup.peerLimit = std::chrono::seconds(std::atoi(value));
    else if (option == "--work")
      setup.work = value;
    else if (option == "--runs")
      setup.runs = std::atoi(value);
    else {
      Usage();
      return 2;
    }
  }
  if (argc % 2 == 0 || setup.program.empty() || setup.espeak.empty() || setup.work.empty() ||
      setup.runs < 1 || setup.peerLimit <= ressona::latency::Duration::zero()) {
    Usage();
    return 2;
  }

  try {
    ressona::latency::Screen screen;
    if (screen.Find("Ressona - Projecte Tramuc 2006")) {
      std::fputs(
          "ressona_latency: a copy of Ressona already runs on this display; close it first\n",
          stderr);
      return 1;
    }
    const std::string loadBefore = LoadAverage();
    ressona::latency::Results r = ressona::latency::Measure(setup, screen);
    const std::string loadAfter = LoadAverage();

    std::printf("Ressona latency: %d runs each; load average %s before, %s after\n", setup.runs,
                loadBefore.c_str(), loadAfter.c_str());
    std::printf("%-50s %8s %8s %8s %8s %7s  %-32s %8s\n", "milliseconds", "median", "p95", "min",
                "max", "runs", "peer", "ratio");
    Row("read button -> first sample", r.readToFirstSample, "espeak-ng start -> first sample",
        &r.espeakToFirstSample);
    Row("key typed -> first sample of its letter echo", r.keyToEcho,
        "espeak-ng start -> first sample", &r.espeakToFirstSample);
    if (setup.editor) {
      Row("F8 in the editor -> first sample of the word", r.f8ToFirstSample,
          "espeak-ng start -> first sample", &r.espeakToFirstSample);
      Row("F11 in word-by-word reading -> last sample", r.f11ToLastSample,
          "(none: peers cannot stop)", nullptr);
    }
    Row("10 letters at 15/s: last key -> its echo, queued", r.typingQueuedLag,
        "(none: the pair's other row)", nullptr);
    Row("10 letters at 15/s: last key -> its echo, interrupt", r.typingInterruptLag,
        "queued", &r.typingQueuedLag);
    Row("stop button -> last sample written", r.stopToLastSample, "(none: peers cannot stop)",
        nullptr);
    Row("F11 while reading, no flood -> last sample", r.f11WithoutFlood,
        "(none: peers cannot stop)", nullptr);
    Row("VERBIO voice: read button -> first sample", r.verbioReadToFirstSample,
        "UPCTV voice: read button", &r.readToFirstSample);
    Row("VERBIO voice: stop button -> last sample written", r.verbioStopToLastSample,
        "UPCTV voice: stop button", &r.stopToLastSample);
    Row("second start -> first sample in the running copy", r.secondStartToFirstSample,
        "espeak-ng start -> first sample", &r.espeakToFirstSample);
    Row("second start -> its process ends", r.secondStartToExit,
        setup.spdSay ? "spd-say start -> exit" : "(spd-say not installed)",
        setup.spdSay ? &r.spdSayToExit : nullptr);
    Row("cold start -> main window mapped (proxy)", r.coldStartToMapped, "espeak-ng start -> exit",
        &r.espeakToExit);
    Row("peer: espeak-ng -v ca -w FILE: start -> 1st sample", r.espeakToFirstSample, "", nullptr);
    Row("peer: espeak-ng -v ca -w FILE: start -> exit", r.espeakToExit, "", nullptr);
    if (setup.spdSay)
      Row("peer: spd-say -l ca: start -> exit", r.spdSayToExit, "", nullptr);
    else
      std::printf("spd-say: not installed\n");
    const long limit = std::chrono::duration_cast<std::chrono::seconds>(setup.peerLimit).count();
    if (r.espeakTimeouts)
      std::printf("espeak-ng: did not end within %ld s; ended and not run again\n", limit);
    if (r.spdSayTimeouts)
      std::printf("spd-say: did not end within %ld s; ended and not run again\n", limit);
    if (setup.editor)
      std::printf("word by word: the editor copied a next word after F11 in %d of %d runs\n",
                  r.copiesAfterF11, r.wordByWordRuns);
    else
      std::printf("editor (featherpad): not installed\n");
    PrintFloods(r.floods, r.f11WithoutFlood);
    std::printf(
        "The cold start is timed to the main window being mapped, a proxy for its message loop\n"
        "running (the loop itself cannot be seen from outside). Samples are timed as they reach\n"
        "the WAV file of RESSONA_AUDIO=wav:PATH; the second start's own output is null.\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ressona_latency: %s\n", error.what());
    return 1;
  }
  return 0;
}
