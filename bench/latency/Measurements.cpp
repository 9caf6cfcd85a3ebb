#include "Measurements.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Bench.h"
#include "FileGrowth.h"

namespace ressona::latency {

const char* const kSpokenText =
    "Bon dia! Sóc Ressona, i llegeixo en veu alta el text que em doneu. "
    "Escriviu una frase, premeu el botó i escolteu-la; també llegeixo el que copieu "
    "d'altres aplicacions, paraula per paraula o tot d'una.";

Results Bench::Run() {
  // Every copy echoes typed letters; nothing but the keys of DesktopReading.cpp types any.
  std::filesystem::create_directories(setup_.work / "config" / "tramuc");
  std::ofstream(setup_.work / "config" / "tramuc" / "Ressona.ini", std::ios::binary)
      << "[LlibreriaRessona]\r\nRESSONA LLETRES=S\xCD\r\n";

  // One start and one peer run of each kind first, unmeasured: the settings folder is
  // made and the files every start reads are in the page cache.
  ColdStart(false);
  Espeak(false);
  SpdSay(false);
  for (int run = 0; run < setup_.runs; ++run) {
    ColdStart(true);
    Espeak(true);
    SpdSay(true);
  }

  StartCopy();
  for (int run = 0; run < setup_.runs; ++run) {
    ReadAndStop(results_.readToFirstSample, results_.stopToLastSample);
    TypeAndEcho();
    SecondStart();
    // The second start left the spoken text in the memo, where the echo had left a letter.
    StopKeyWithoutFlood();
    Espeak(true);
    SpdSay(true);
  }
  SwitchVoice("/S:V");
  for (int run = 0; run < setup_.runs; ++run)
    ReadAndStop(results_.verbioReadToFirstSample, results_.verbioStopToLastSample);
  SwitchVoice("/S:U");
  if (setup_.editor) ReadFromEditor();
  for (int run = 0; run < setup_.runs; ++run) TypingLag(results_.typingQueuedLag);
  RestartCopyWithInterrupt(true);
  for (int run = 0; run < setup_.runs; ++run) TypingLag(results_.typingInterruptLag);
  RestartCopyWithInterrupt(false);
  FloodsOfKeys();
  QuitCopy();
  return std::move(results_);
}

std::unique_ptr<ChildProcess> Bench::StartProgram(const std::string& audio,
                                                 const std::string& engine) {
  std::vector<std::string> argv{setup_.program.string(), "/SN:", "/I:C", "/L:1", kSpokenText};
  if (!engine.empty()) argv.insert(argv.begin() + 2, engine);
  return std::make_unique<ChildProcess>(
      argv,
      std::map<std::string, std::string>{{"XDG_CONFIG_HOME", (setup_.work / "config").string()},
                                         {"RESSONA_AUDIO", audio}},
      Log(), Log(), test::OutputFiles::kAppended);
}

WindowId Bench::MainWindow() {
  std::optional<WindowId> window = screen_.WaitForCaption(test::kMainCaption, kPatience);
  if (!window) throw std::runtime_error("the main window did not appear; see " + Log().string());
  return *window;
}

bool Bench::Quit(ChildProcess& program, WindowId window) {
  screen_.PointAt(window, kButtonSortir.x, kButtonSortir.y, test::kMainClientHeight);
  screen_.Click();
  return program.WaitForExit(kPatience).has_value();
}

// Process start -> main window mapped. The program shows its main window, takes up its
// start request and enters its message loop; the loop cannot be seen from outside, so the
// window's map stands in for it.
void Bench::ColdStart(bool counted) {
  screen_.Drain();
  std::unique_ptr<ChildProcess> program =
      StartProgram("wav:" + (setup_.work / "cold.wav").string());
  std::optional<Instant> mapped = screen_.WaitForMap(test::kMainCaptionStart, kPatience);
  if (counted) {
    if (mapped)
      results_.coldStartToMapped.Add(*mapped - program->StartedAt());
    else
      results_.coldStartToMapped.Miss();
  }
  // The next cold start must find no copy running, or it would hand its request over.
  if (!Quit(*program, MainWindow()))
    throw std::runtime_error("a cold-started copy did not quit; see " + Log().string());
}

// The peer: espeak-ng speaking the same text to a file of its own, from process start.
void Bench::Espeak(bool counted) {
  if (espeakGivenUp_) return;
  const std::filesystem::path wav = setup_.work / "espeak-ng.wav";
  std::filesystem::remove(wav);
  FileGrowth growth(wav);
  ChildProcess espeak({setup_.espeak.string(), "-v", "ca", "-w", wav.string(), kSpokenText}, {},
                      Log(), Log(), test::OutputFiles::kAppended);
  std::optional<Instant> firstSample = growth.WaitBeyond(kWavHeader, setup_.peerLimit);
  std::optional<Instant> exited = espeak.WaitForEnd(setup_.peerLimit);
  if (!exited) {
    ++results_.espeakTimeouts;
    espeakGivenUp_ = true;
  }
  if (!counted) return;
  if (firstSample)
    results_.espeakToFirstSample.Add(*firstSample - espeak.StartedAt());
  else
    results_.espeakToFirstSample.Miss();
  if (exited)
    results_.espeakToExit.Add(*exited - espeak.StartedAt());
  else
    results_.espeakToExit.Miss();
}

// The peer of the hand-over: spd-say giving the same text to the speech-dispatcher server.
// Without a sound server it may never return; it is then ended and not run again.
void Bench::SpdSay(bool counted) {
  if (!setup_.spdSay || spdSayGivenUp_) return;
  ChildProcess say({setup_.spdSay->string(), "-l", "ca", kSpokenText}, {}, Log(), Log(),
                   test::OutputFiles::kAppended);
  std::optional<Instant> exited = say.WaitForEnd(setup_.peerLimit);
  if (counted) {
    if (exited)
      results_.spdSayToExit.Add(*exited - say.StartedAt());
    else
      results_.spdSayToExit.Miss();
  }
  if (!exited) {
    ++results_.spdSayTimeouts;
    spdSayGivenUp_ = true;
    return;
  }
  ChildProcess({setup_.spdSay->string(), "--cancel"}, {}, Log(), Log(), test::OutputFiles::kAppended)
      .WaitForExit(setup_.peerLimit);
}

// The copy that the button, stop and second-start measurements work on, quiet once its
// own start request has begun speaking and been stopped.
void Bench::StartCopy() {
  copy_ = StartProgram("wav:" + CopyWav().string());
  copyWindow_ = MainWindow();
  copyWav_ = std::make_unique<FileGrowth>(CopyWav());
  if (!copyWav_->WaitBeyond(kWavHeader, kPatience))
    throw std::runtime_error("the copy did not speak its start request; see " + Log().string());
  Stop(nullptr);
}

void Bench::SwitchVoice(const std::string& engine) {
  copyWav_->Drain();
  const std::uintmax_t before = copyWav_->Size();
  std::unique_ptr<ChildProcess> second = StartProgram("null", engine);
  if (!copyWav_->WaitBeyond(before, kPatience) || !second->WaitForExit(kPatience))
    throw std::runtime_error("the copy did not speak with its new voice; see " + Log().string());
  Stop(nullptr);
}

void Bench::RestartCopyWithInterrupt(bool on) {
  QuitCopy();
  // The copy wrote its other settings at its close; they stay.
  const std::filesystem::path ini = setup_.work / "config" / "tramuc" / "Ressona.ini";
  std::string text;
  {
    std::ifstream in(ini, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string line = std::string("INTERROMP=") + (on ? "S\xCD" : "NO") + "\r\n";
  const std::size_t at = text.find("INTERROMP=");
  if (at == std::string::npos)
    text += "[PREFERENCIES]\r\n" + line;
  else
    text.replace(at, text.find("\r\n", at) + 2 - at, line);
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
  StartCopy();
}

void Bench::QuitCopy() {
  if (!Quit(*copy_, copyWindow_))
    throw std::runtime_error("the copy did not quit; see " + Log().string());
  copy_.reset();
}

// Click "Parar" -> the last sample that reaches the WAV file.
void Bench::Stop(Samples* stopped) {
  screen_.PointAt(copyWindow_, kButtonParar.x, kButtonParar.y, test::kMainClientHeight);
  copyWav_->Drain();
  Instant clicked = screen_.Click();
  FileGrowth::Quiet quiet = copyWav_->WaitUntilQuiet(kQuiet, kPatience);
  if (!quiet.settled) throw std::runtime_error("the copy did not stop speaking");
  if (stopped)
    stopped->Add(quiet.lastGrowth ? *quiet.lastGrowth - clicked : Duration::zero());
}

// Click "Ressona" with the text in the memo -> its first sample in the WAV file.
void Bench::ReadAndStop(Samples& read, Samples& stopped) {
  screen_.PointAt(copyWindow_, kButtonRessona.x, kButtonRessona.y, test::kMainClientHeight);
  copyWav_->Drain();
  const std::uintmax_t before = copyWav_->Size();
  Instant clicked = screen_.Click();
  std::optional<Instant> firstSample = copyWav_->WaitBeyond(before, kPatience);
  if (!firstSample) {
    read.Miss();
    return;
  }
  read.Add(*firstSample - clicked);
  copyWav_->Follow(kSpeaking);
  Stop(&stopped);
}

// A second start's process start -> the first sample of its request in the running copy.
// The second start speaks nothing itself, so its own sound output is the null one.
void Bench::SecondStart() {
  copyWav_->Drain();
  const std::uintmax_t before = copyWav_->Size();
  std::unique_ptr<ChildProcess> second = StartProgram("null");
  std::optional<Instant> firstSample = copyWav_->WaitBeyond(before, kPatience);
  std::optional<Instant> exited = second->WaitForEnd(kPatience);
  if (firstSample)
    results_.secondStartToFirstSample.Add(*firstSample - second->StartedAt());
  else
    results_.secondStartToFirstSample.Miss();
  if (exited)
    results_.secondStartToExit.Add(*exited - second->StartedAt());
  else
    results_.secondStartToExit.Miss();
  if (firstSample) Stop(nullptr);
}

Results Measure(const Setup& setup, Screen& screen) { return Bench(setup, screen).Run(); }

}  // namespace ressona::latency
