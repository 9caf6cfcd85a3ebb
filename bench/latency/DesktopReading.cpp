// The keys typed on the desktop, which the hook library reports to the copy: the letter echo,
// F8 and F10/F11 over a text editor, and a flood of letters. Keys go to the window under the
// pointer (there is no window manager), so letters are typed over the bare screen, where no
// application takes them.
#include <X11/keysym.h>

#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Bench.h"
#include "ClipboardOwner.h"
#include "ResidentMemory.h"

namespace ressona::latency {

namespace {

// Far from the main window at the top-left corner and from the editor.
constexpr int kBareX = 1270, kBareY = 1015;
constexpr int kEditorX = 400, kEditorY = 100;
// Long enough for a word-by-word reading to take its next word after one has been spoken:
// the program's pause between words is half a second.
constexpr Duration kNextWordWatch = std::chrono::seconds(3);
constexpr int kFloodKeys = 10000;
// A burst whose echoes can be heard to their end: each lasts about a fifth of a second.
constexpr int kBurstKeys = 200;
constexpr int kUnitBurstKeys = 10;
constexpr Duration kKeyEvery = milliseconds(1);

double Ms(Duration span) { return Milliseconds(span); }

}  // namespace

std::uintmax_t Bench::GrowthUntilQuiet(Duration limit) {
  const std::uintmax_t before = copyWav_->Size();
  if (!copyWav_->WaitUntilQuiet(kQuiet, limit).settled)
    throw std::runtime_error("the copy did not fall silent");
  return copyWav_->Size() - before;
}

std::uintmax_t Bench::EchoBytes(unsigned long keysym) {
  copyWav_->Drain();
  const std::uintmax_t before = copyWav_->Size();
  screen_.Type({keysym});
  if (!copyWav_->WaitBeyond(before, kPatience)) return 0;
  GrowthUntilQuiet(kPatience);
  return copyWav_->Size() - before;
}

std::uintmax_t Bench::BurstBytes(int keys) {
  copyWav_->Drain();
  const std::uintmax_t before = copyWav_->Size();
  screen_.Flood(XK_a, keys, kKeyEvery);
  if (!copyWav_->WaitBeyond(before, kPatience)) return 0;
  GrowthUntilQuiet(keys * std::chrono::seconds(1));
  return copyWav_->Size() - before;
}

// A letter typed over the bare screen -> the first sample of its echo.
void Bench::TypeAndEcho() {
  screen_.PointAtScreen(kBareX, kBareY);
  copyWav_->Drain();
  const std::uintmax_t before = copyWav_->Size();
  Instant pressed = screen_.Type({XK_a});
  std::optional<Instant> firstSample = copyWav_->WaitBeyond(before, kPatience);
  if (!firstSample) {
    results_.keyToEcho.Miss();
    return;
  }
  results_.keyToEcho.Add(*firstSample - pressed);
  GrowthUntilQuiet(kPatience);
}

// One echo of "j" alone gives its length; then ten j's 67 ms apart, and the last sample of
// their echoes less that length is when the last echo began. Queued echoes begin late; with
// the interrupt preference each cuts the one before short.
void Bench::TypingLag(Samples& lag) {
  constexpr int kLetters = 10;
  constexpr Duration kEvery = milliseconds(67);
  screen_.PointAtScreen(kBareX, kBareY);
  copyWav_->Drain();
  std::uintmax_t before = copyWav_->Size();
  screen_.Type({XK_j});
  std::optional<Instant> echoStart = copyWav_->WaitBeyond(before, kPatience);
  FileGrowth::Quiet echoEnd = copyWav_->WaitUntilQuiet(kQuiet, kPatience);
  if (!echoStart || !echoEnd.settled || !echoEnd.lastGrowth) {
    lag.Miss();
    return;
  }
  const Duration echoLength = *echoEnd.lastGrowth - *echoStart;

  copyWav_->Drain();
  before = copyWav_->Size();
  const Instant lastKey = screen_.Flood(XK_j, kLetters, kEvery);
  FileGrowth::Quiet end = copyWav_->WaitUntilQuiet(kQuiet, kLetters * std::chrono::seconds(2));
  if (!end.settled || !end.lastGrowth || copyWav_->Size() == before) {
    lag.Miss();
    return;
  }
  lag.Add(*end.lastGrowth - echoLength - lastKey);
}

// featherpad with the spoken text as its document, beside the main window. F8 with the first
// word selected -> its first sample; F11 a second into a word-by-word reading -> the last
// sample, and whether the editor still copied a next word after it.
void Bench::ReadFromEditor() {
  const std::filesystem::path folder = setup_.work / "editor";
  const std::filesystem::path document = folder / "document.txt";
  std::filesystem::create_directories(folder);
  std::ofstream(document, std::ios::binary) << kSpokenText << '\n';
  // A home of its own: featherpad hands its files to a copy already running for the user.
  ChildProcess editor({setup_.editor->string(), document.string()},
                      {{"HOME", folder.string()}, {"XDG_CONFIG_HOME", (folder / "config").string()}},
                      Log(), Log(), test::OutputFiles::kAppended);
  std::optional<WindowId> window = screen_.WaitForCaption(document.string(), kPatience);
  if (!window) throw std::runtime_error("the editor did not show " + document.string());
  screen_.Move(*window, kEditorX, kEditorY);
  screen_.PointAtScreen(kEditorX + 300, kEditorY + 250);
  ClipboardOwner clipboard;

  for (int run = 0; run < setup_.runs; ++run) {
    screen_.Type({XK_Control_L, XK_Home});
    screen_.Type({XK_Control_L, XK_Shift_L, XK_Right});
    std::this_thread::sleep_for(milliseconds(100));
    copyWav_->Drain();
    std::uintmax_t before = copyWav_->Size();
    Instant pressed = screen_.Type({XK_F8});
    std::optional<Instant> firstSample = copyWav_->WaitBeyond(before, kPatience);
    if (firstSample)
      results_.f8ToFirstSample.Add(*firstSample - pressed);
    else
      results_.f8ToFirstSample.Miss();
    GrowthUntilQuiet(kPatience);

    screen_.Type({XK_Control_L, XK_Home});
    std::this_thread::sleep_for(milliseconds(100));
    copyWav_->Drain();
    before = copyWav_->Size();
    screen_.Type({XK_F10});
    if (!copyWav_->WaitBeyond(before, kPatience)) {
      results_.f11ToLastSample.Miss();
      continue;
    }
    copyWav_->Follow(std::chrono::seconds(1));
    clipboard.Drain();
    Instant stopped = screen_.Type({XK_F11});
    FileGrowth::Quiet quiet = copyWav_->WaitUntilQuiet(kQuiet, kPatience);
    if (!quiet.settled) throw std::runtime_error("word-by-word reading did not stop at F11");
    results_.f11ToLastSample.Add(quiet.lastGrowth ? *quiet.lastGrowth - stopped
                                                  : Duration::zero());
    ++results_.wordByWordRuns;
    const Instant watchedUntil = stopped + kNextWordWatch;
    if (clipboard.WaitForChange(watchedUntil - Clock::now())) ++results_.copiesAfterF11;
    GrowthUntilQuiet(kPatience);
  }
  screen_.PointAtScreen(kBareX, kBareY);
}

// The copy reads its text; a moment in, F11 is typed over the bare screen -> the last sample.
// The floods' peer: the same stop with no flood before it.
void Bench::StopKeyWithoutFlood() {
  screen_.PointAt(copyWindow_, kButtonRessona.x, kButtonRessona.y, test::kMainClientHeight);
  copyWav_->Drain();
  const std::uintmax_t before = copyWav_->Size();
  screen_.Click();
  if (!copyWav_->WaitBeyond(before, kPatience)) {
    results_.f11WithoutFlood.Miss();
    return;
  }
  copyWav_->Follow(kSpeaking);
  screen_.PointAtScreen(kBareX, kBareY);
  copyWav_->Drain();
  const Instant pressed = screen_.Type({XK_F11});
  FileGrowth::Quiet quiet = copyWav_->WaitUntilQuiet(kQuiet, kPatience);
  if (!quiet.settled) throw std::runtime_error("the copy did not stop at F11");
  results_.f11WithoutFlood.Add(quiet.lastGrowth ? *quiet.lastGrowth - pressed : Duration::zero());
}

// 1,000 letters a second for ten seconds with the echo on, twice. Hearing every echo of a
// flood would take half an hour, so how many are started is taken on a shorter burst at the
// same pace: its WAV growth over one echo's share.
void Bench::FloodsOfKeys() {
  Floods& floods = results_.floods;
  screen_.PointAtScreen(kBareX, kBareY);
  const std::uintmax_t oneA = EchoBytes(XK_a);
  const std::uintmax_t oneZ = EchoBytes(XK_z);
  if (oneA == 0 || oneZ == 0 || oneA == oneZ) throw std::runtime_error("the letter echo is off");

  // espeak-ng's output for a letter is longer when it follows another utterance, so one echo's
  // share is taken from a short burst at the same pace.
  const std::uintmax_t unit = BurstBytes(kUnitBurstKeys) / kUnitBurstKeys;
  const std::uintmax_t burst = BurstBytes(kBurstKeys);
  floods.burstKeys = kBurstKeys;
  if (unit > 0) floods.burstEchoes = static_cast<double>(burst) / unit;

  floods.keys = kFloodKeys;
  FloodOfKeys(floods.first, oneA, oneZ);
  FloodOfKeys(floods.second, oneA, oneZ);

  copyWav_->Drain();
  const std::uintmax_t before = copyWav_->Size();
  std::unique_ptr<ChildProcess> second = StartProgram("null");
  if (std::optional<Instant> firstSample = copyWav_->WaitBeyond(before, kPatience)) {
    floods.handOverToFirstSample = Ms(*firstSample - second->StartedAt());
    Stop(nullptr);
  }
  second->WaitForExit(kPatience);
}

void Bench::FloodOfKeys(Flood& flood, std::uintmax_t oneA, std::uintmax_t oneZ) {
  screen_.PointAtScreen(kBareX, kBareY);
  // The last key differs from the others, so that the memo shows it was the last handled.
  flood.kilobytesBefore = ResidentKilobytes(copy_->Pid());
  const Instant start = Clock::now();
  screen_.Flood(XK_a, kFloodKeys - 1, kKeyEvery);
  std::this_thread::sleep_for(kKeyEvery);
  screen_.Type({XK_z});
  const Instant sent = Clock::now();
  flood.seconds = Ms(sent - start) / 1000;
  flood.kilobytesAfterFlood = ResidentKilobytes(copy_->Pid());
  copyWav_->Drain();
  screen_.Type({XK_F11});
  FileGrowth::Quiet quiet = copyWav_->WaitUntilQuiet(kQuiet, std::chrono::minutes(2));
  if (!quiet.settled) throw std::runtime_error("the copy did not stop after the flood");
  flood.floodEndToSilence = Ms(quiet.lastGrowth.value_or(sent) - sent);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  flood.kilobytesAfterStop = ResidentKilobytes(copy_->Pid());

  screen_.PointAt(copyWindow_, kButtonRessona.x, kButtonRessona.y, test::kMainClientHeight);
  copyWav_->Drain();
  const std::uintmax_t before = copyWav_->Size();
  screen_.Click();
  if (copyWav_->WaitBeyond(before, kPatience)) {
    GrowthUntilQuiet(kPatience);
    const std::uintmax_t spoken = copyWav_->Size() - before;
    auto distance = [spoken](std::uintmax_t bytes) {
      return spoken > bytes ? spoken - bytes : bytes - spoken;
    };
    flood.lastKeyInMemo = distance(oneZ) < distance(oneA);
  }
}

}  // namespace ressona::latency
