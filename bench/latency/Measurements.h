#pragma once
#include <chrono>
#include <filesystem>
#include <optional>

#include "Samples.h"
#include "Screen.h"

namespace ressona::latency {

struct Setup {
  std::filesystem::path program;  // the built ressona
  std::filesystem::path espeak;   // the espeak-ng command-line tool
  std::optional<std::filesystem::path> spdSay;
  std::optional<std::filesystem::path> editor;  // featherpad, for the readings from an editor
  std::filesystem::path work;  // scratch folder: settings, WAV files, the programs' output
  int runs = 15;
  // How long a peer may take before it is ended and given up: one that hangs (spd-say with
  // no sound server) is reported, not waited for again.
  Duration peerLimit = std::chrono::seconds(10);
};

// One flood of typed letters with the echo on, and the program right after it.
struct Flood {
  double seconds = 0;                  // how long sending the keys took
  long kilobytesBefore = -1;           // resident set before the flood
  long kilobytesAfterFlood = -1;       // right after it, with the echoes queued
  long kilobytesAfterStop = -1;        // once F11 has silenced them
  std::optional<double> floodEndToSilence;  // F11 right after the flood -> last sample written
  std::optional<bool> lastKeyInMemo;   // the read button then speaks the flood's last letter (z, not a)
};

// Two floods, one after the other, so that what the first left behind shows in the second.
struct Floods {
  int keys = 0;                        // in each, one every millisecond
  int burstKeys = 0;                   // a shorter burst at the same pace, heard to its end
  std::optional<double> burstEchoes;   // its WAV growth over one echo's share (of a burst of 10)
  Flood first;
  Flood second;
  std::optional<double> handOverToFirstSample;  // a second start after both is spoken
};

struct Results {
  Samples readToFirstSample;
  Samples stopToLastSample;
  Samples verbioReadToFirstSample;  // the same two with the Catalan male VERBIO voice
  Samples verbioStopToLastSample;
  Samples secondStartToFirstSample;
  Samples secondStartToExit;
  Samples coldStartToMapped;
  Samples espeakToFirstSample;
  Samples espeakToExit;
  Samples spdSayToExit;
  int espeakTimeouts = 0;
  int spdSayTimeouts = 0;

  Samples keyToEcho;            // a letter typed over the bare screen -> its echo's first sample
  Samples f8ToFirstSample;      // F8 over the editor, a word selected -> its first sample
  Samples f11ToLastSample;      // F11 during word-by-word reading -> the last sample written
  int wordByWordRuns = 0;
  int copiesAfterF11 = 0;       // runs in which the editor still copied a word after F11
  // Ten letters typed at 15 a second over the bare screen: the last key -> its echo's first
  // sample, taken as the last sample written less one echo's length; without and with the
  // interrupt preference.
  Samples typingQueuedLag;
  Samples typingInterruptLag;
  // The floods' peer: F11 over the bare screen while the copy reads its text, with no flood
  // before it -> the last sample written.
  Samples f11WithoutFlood;
  Floods floods;
};

// The text every measurement speaks, UTF-8.
extern const char* const kSpokenText;

// Runs every measurement, each peer run taking turns with ours so that both meet the same
// load. Throws std::runtime_error when the program does not reach the state a measurement
// starts from.
Results Measure(const Setup& setup, Screen& screen);

}  // namespace ressona::latency
