#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "speech/Sink.h"

namespace ressona::linux_ground {

class TempoStretch;

// One espeak-ng voice as espeak-ng lists it.
struct SynthesisVoice {
  std::string name;        // UTF-8, e.g. "Catalan"
  std::string identifier;  // e.g. "roa/ca"; what Utterance::voice takes
};

using SynthesisClient = std::uint64_t;

struct Utterance {
  std::string text;   // UTF-8
  std::string voice;  // an identifier, name or language, optionally with "+variant"
  int rate = 175;     // words per minute, clamped to espeak-ng's range
  int wordGap = 0;    // pause added between words, in espeak-ng's units of 10 ms
  // How many times faster than espeak-ng synthesises it the speech is heard, pitch unchanged.
  double tempo = 1.0;
  // Worker thread: called once, when the text has been heard to its end (finished) or was
  // cancelled. bytesPlayed counts the 16-bit samples that reached the sink, times two.
  std::function<void(bool finished, std::int64_t bytesPlayed)> onEnd;
};

// The one espeak-ng instance of the process. espeak-ng keeps global state, so every engine
// (the SAPI voice, libupctv.so) speaks through this service: a worker thread takes the
// utterances in the order they were queued, whichever client queued them, and streams each
// to the sink as it is synthesised. Every method may be called from any thread except the
// worker (the onEnd callbacks must not call back in).
class SynthesisService {
 public:
  static SynthesisService& Instance();
  ~SynthesisService();

  // Initialises espeak-ng, opens a WAV or null sink and starts the worker on the first call;
  // later calls return at once. The sound server is never waited for here: the worker connects
  // to it first thing, and speech queued meanwhile waits until it answers or is given up.
  // Throws std::runtime_error with the reason; a later call tries again.
  void Start();
  // As Start, but the speech goes to `sink` instead: for a caller that wants it without the
  // pace of a sound card. Does nothing once started.
  void Start(std::unique_ptr<Sink> sink);
  // After Start: espeak-ng's voices, mbrola voices left out.
  std::vector<SynthesisVoice> Voices();
  // After Start: the variants a voice may take after '+', as espeak-ng names them ("f3").
  std::vector<std::string> Variants();

  SynthesisClient AddClient();
  // Cancels the client's utterances and returns once all their onEnd calls are over.
  void RemoveClient(SynthesisClient client);

  // After Start.
  void Queue(SynthesisClient client, Utterance utterance);
  // Silences the client's current utterance at once and drops the queued ones; each reports
  // its end, not finished, on the worker thread. Returns how many utterances it cancelled.
  int Cancel(SynthesisClient client);
  // While a client is paused, the sink gets no more of its speech: its utterances, and
  // whatever was queued behind them, wait.
  void Pause(SynthesisClient client);
  void Resume(SynthesisClient client);
  // True while the client has an utterance queued, speaking or paused.
  bool Busy(SynthesisClient client);

 private:
  struct Item {
    SynthesisClient client = 0;
    Utterance utterance;
    bool cancelled = false;
    std::int64_t samples = 0;
  };

  SynthesisService() = default;
  void Run();
  void StartWorker(std::unique_ptr<Sink> sink);
  bool Speak(Item& item);
  bool Deliver(std::unique_lock<std::mutex>& lock, Item& item, const std::int16_t* samples,
               std::size_t count);
  bool WaitWhilePaused(std::unique_lock<std::mutex>& lock, Item& item);
  bool WaitUntilHeard(std::unique_lock<std::mutex>& lock, Item& item);
  void ReportDropped(std::unique_lock<std::mutex>& lock);
  void ReportEnd(std::unique_lock<std::mutex>& lock, Item& item, bool finished);
  int OnSamples(const short* samples, int count);
  friend struct SynthesisCallback;

  std::mutex mutex_;
  std::condition_variable wake_;   // worker: queue, cancel, pause, resume or stop
  std::condition_variable ended_;  // RemoveClient: an onEnd call returned
  bool started_ = false;
  bool stopping_ = false;
  int sampleRate_ = 0;
  std::unique_ptr<Sink> sink_;
  TempoStretch* stretch_ = nullptr;  // worker thread only: the current utterance's, if any
  std::vector<SynthesisVoice> voices_;
  std::vector<std::string> variants_;
  SynthesisClient nextClient_ = 1;
  std::deque<std::unique_ptr<Item>> queue_;
  std::deque<std::unique_ptr<Item>> dropped_;  // cancelled before they were spoken
  Item* current_ = nullptr;
  bool espeakReady_ = false;
  std::multiset<SynthesisClient> reporting_;  // clients whose onEnd runs now or is due
  std::set<SynthesisClient> paused_;
  std::thread worker_;
};

}  // namespace ressona::linux_ground
