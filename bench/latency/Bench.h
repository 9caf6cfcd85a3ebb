#pragma once
// The measurements' shared state, inside the harness: Measurements.cpp runs the button, start
// and peer measurements, DesktopReading.cpp those of the keys typed on the desktop.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "FileGrowth.h"
#include "Measurements.h"
#include "support/ChildProcess.h"
#include "support/MainWindow.h"

namespace ressona::latency {

using test::ChildProcess;

// The middle of the main window's buttons in its client area.
inline constexpr test::Spot kButtonRessona = test::kButtonRessona.Middle();
inline constexpr test::Spot kButtonParar = test::kButtonParar.Middle();
inline constexpr test::Spot kButtonSortir = test::kButtonSortir.Middle();

inline constexpr std::uintmax_t kWavHeader = 44;
// Speech reaches the WAV file in pieces of 20 ms; twenty pieces' time without one means the
// writing has stopped.
inline constexpr Duration kQuiet = milliseconds(400);
// How long a read runs before it is stopped.
inline constexpr Duration kSpeaking = milliseconds(300);
inline constexpr Duration kPatience = std::chrono::seconds(20);

class Bench {
 public:
  Bench(const Setup& setup, Screen& screen) : setup_(setup), screen_(screen) {}
  Results Run();

 private:
  std::filesystem::path Log() const { return setup_.work / "programs.log"; }
  std::filesystem::path CopyWav() const { return setup_.work / "copy.wav"; }

  // `engine`: "/S:V" for the Catalan male VERBIO voice, empty for the UPCTV one.
  std::unique_ptr<ChildProcess> StartProgram(const std::string& audio,
                                             const std::string& engine = "");
  WindowId MainWindow();
  bool Quit(ChildProcess& program, WindowId window);
  void ColdStart(bool counted);
  void Espeak(bool counted);
  void SpdSay(bool counted);
  void StartCopy();
  void QuitCopy();
  // Counted in `stopped` unless it is null.
  void Stop(Samples* stopped);
  void ReadAndStop(Samples& read, Samples& stopped);
  void SecondStart();
  // Hands a request over to the copy, making `engine` its voice, and silences it.
  void SwitchVoice(const std::string& engine);

  // DesktopReading.cpp. The keys go wherever the pointer is, with no window manager.
  void TypeAndEcho();
  void ReadFromEditor();
  // Two floods, each with the stop and the read button after it, and a second start.
  void FloodsOfKeys();
  // `oneA` and `oneZ`: the WAV growth of one echo of each letter.
  void FloodOfKeys(Flood& flood, std::uintmax_t oneA, std::uintmax_t oneZ);
  // The copy reads its text; F11 over the bare screen -> the last sample, into f11WithoutFlood.
  void StopKeyWithoutFlood();
  // Ten letters at 15 a second -> the lag of the last one's echo, into `lag`.
  void TypingLag(Samples& lag);
  // Starts the copy again with the interrupt preference on or off.
  void RestartCopyWithInterrupt(bool on);
  // Types one letter over the bare screen: the WAV growth of its echo, 0 if none came.
  std::uintmax_t EchoBytes(unsigned long keysym);
  // Types `keys` a's a millisecond apart: the WAV growth of their echoes, heard to the end.
  std::uintmax_t BurstBytes(int keys);
  // Waits until the copy has fallen silent: its WAV growth meanwhile.
  std::uintmax_t GrowthUntilQuiet(Duration limit);

  const Setup& setup_;
  Screen& screen_;
  Results results_;
  std::unique_ptr<ChildProcess> copy_;
  WindowId copyWindow_ = 0;
  std::unique_ptr<FileGrowth> copyWav_;
  bool espeakGivenUp_ = false;
  bool spdSayGivenUp_ = false;
};

}  // namespace ressona::latency
