#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "companions/synthesis/SynthesisService.h"
#include "speech/FestivalText.h"

namespace ressona::linux_ground {

// One text's speech, made by Festival's worker a sentence at a time and heard through the
// synthesis service (Utterance::source) as each sentence is ready.
class FestivalSpeech {
 public:
  // The speech is handed over at `sampleRate`, `pitch` times as high and as fast as the voice's
  // own (the synthesis service's tempo stretch gives it back its pace), at `volume` (0..100).
  FestivalSpeech(std::vector<FestivalSentence> sentences, int sampleRate, double pitch,
                 int volume)
      : sentences_(std::move(sentences)), sampleRate_(sampleRate), pitch_(pitch), volume_(volume) {}

  // Synthesis worker: blocks until the next sentence is ready; false once they are all
  // handed over, or the speech was cancelled.
  bool Next(SpeechPiece& piece);
  // Any thread: Next returns false at once, and Festival stops at the next sentence.
  void Cancel();

 private:
  friend class FestivalEngine;
  // Festival's worker.
  bool Cancelled();
  void Add(SpeechPiece piece);
  void Finish();

  const std::vector<FestivalSentence> sentences_;
  const int sampleRate_;
  const double pitch_;
  const int volume_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<SpeechPiece> ready_;
  bool finished_ = false;
  bool cancelled_ = false;
};

// How the voice object lists Ona, and how a saved choice names it (after "SAPI 5 - ").
inline constexpr char16_t kOnaDescription[] = u"Festival Ona (ca)";

// The Festival instance of the process, with the Catalan voice Ona (festvox-ca-ona-hts).
// Festival's library is not thread-safe: every call to it happens on this object's worker
// thread, started on first use; it initialises Festival and loads the voice before its first
// text, so the program's start never waits for it.
class FestivalEngine {
 public:
  static FestivalEngine& Instance();
  ~FestivalEngine();
  FestivalEngine(const FestivalEngine&) = delete;
  FestivalEngine& operator=(const FestivalEngine&) = delete;

  // Whether Festival's start-up files and Ona's voice files are installed: a look at the
  // files, Festival itself untouched.
  static bool OnaInstalled();
  // Starts the worker, which gets Festival and the voice ready; returns at once.
  void Prepare();
  // Queues the text behind those already given; returns at once.
  std::shared_ptr<FestivalSpeech> Speak(std::vector<FestivalSentence> sentences, int sampleRate,
                                        double pitch, int volume);

 private:
  FestivalEngine() = default;
  void StartLocked();
  void Run();
  bool Initialise();
  void Synthesise(FestivalSpeech& speech);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<FestivalSpeech>> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace ressona::linux_ground
