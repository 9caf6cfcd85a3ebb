#pragma once
#include <filesystem>
#include <optional>

#include "Samples.h"
#include "Screen.h"

namespace ressona::latency {

struct Setup {
  std::filesystem::path program;  // the built ressona
  std::filesystem::path espeak;   // the espeak-ng command-line tool
  std::optional<std::filesystem::path> spdSay;
  std::filesystem::path work;  // scratch folder: settings, WAV files, the programs' output
  int runs = 15;
};

struct Results {
  Samples readToFirstSample;
  Samples stopToLastSample;
  Samples secondStartToFirstSample;
  Samples secondStartToExit;
  Samples coldStartToMapped;
  Samples espeakToFirstSample;
  Samples espeakToExit;
  Samples spdSayToExit;
};

// The text every measurement speaks, UTF-8.
extern const char* const kSpokenText;

// Runs every measurement, each peer run taking turns with ours so that both meet the same
// load. Throws std::runtime_error when the program does not reach the state a measurement
// starts from.
Results Measure(const Setup& setup, Screen& screen);

}  // namespace ressona::latency
