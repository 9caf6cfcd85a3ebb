#pragma once
#include <atomic>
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

#include "Sink.h"

namespace ressona::linux_ground {

class TempoStretch;

// One espeak-ng voice as espeak-ng lists it.
struct SynthesisVoice {
  std::string name;        // UTF-8, e.g. "Catalan"
  std::string identifier;  // e.g. "roa/ca"; what Utterance::voice takes
};

using SynthesisClient = std::uint64_t;

// Speech another engine made, handed to the service a piece at a time.
struct SpeechPiece {
  struct Word {
    std::int64_t sample;  // where it starts, counted from the piece's first sample
    int position;         // handed to Utterance::onWord as they are
    int length;
  };
  std::vector<std::int16_t> samples;  // 16-bit mono at the service's SampleRate()
  std::vector<Word> words;
};

struct Utterance {
  std::string text;   // UTF-8
  std::string voice;  // an identifier, name or language, optionally with "+variant"
  int rate = 175;     // words per minute, clamped to espeak-ng's range
  int wordGap = 0;    // pause added between words, in espeak-ng's units of 10 ms
  // How many times faster than espeak-ng synthesises it the speech is heard, pitch unchanged.
  double tempo = 1.0;
  // espeak-ng's pitch, 0..100 (50 the voice's own), and volume, 0..200 (100 the voice's own).
  int pitch = 50;
  int volume = 100;
  // Worker thread: called for each word as its first sample goes to the sink (so it is
  // heard within the sink's few tens of ms of buffer): where it starts, counted from 0 in
  // characters (not bytes) of the text, and its length in characters.
  std::function<void(int position, int length)> onWord;
  // Worker thread: called once, when the text has been heard to its end (finished) or was
  // cancelled. bytesPlayed counts the 16-bit samples that reached the sink, times two.
  std::function<void(bool finished, std::int64_t bytesPlayed)> onEnd;
  // When set, the speech comes from here rather than from espeak-ng (text, voice, rate, word
  // gap, pitch and volume are then unused; tempo still applies). Worker thread: called again
  // and again, each call blocking until the next piece is ready, until it returns false.
  std::function<bool(SpeechPiece& piece)> source;
};

// The one espeak-ng instance of the process. espeak-ng keeps global state, so every engine
// (the SAPI voice, libupctv.so) speaks through this service: a worker thread takes the
// utterances in the order they were queued, whichever client queued them, and streams each
// to the sink as it is synthesised. Every method may be called from any thread except the
// worker (the onEnd callbacks must not call back in).
//
// Letter echoes wait in a bounded line: a text of one key's character (a capital letter, a
// digit, ñ, and blanks after it), which is what the program's typing echo speaks, queued while
// kWaitingEchoes of the client's such texts wait already, drops the oldest of them (its end is
// reported, not finished). Someone typing faster than the letters can be said hears the last
// keys typed, about two seconds late, and a flood of keys holds ten utterances, not one a
// key. Any other text (a word, a sentence, a request) is never dropped, nor is the one being
// spoken; a request or a word of one capital letter alone is told from an echo by nothing,
// and is taken for one.
class SynthesisService {
 public:
  // Ten letters take about two seconds to say.
  static constexpr int kWaitingEchoes = 10;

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
  struct Word {
    std::int64_t heardAt;  // the sample, counted in what the sink is given, where it starts
    int position;
    int length;
  };
  struct Item {
    SynthesisClient client = 0;
    Utterance utterance;
    bool letterEcho = false;
    bool cancelled = false;
    std::int64_t samples = 0;
    std::deque<Word> words;  // synthesised, not yet given to the sink
  };

  SynthesisService() = default;
  // Lock held: makes room for one more of the client's letter echoes.
  void DropOldestEchoBeyondBound(SynthesisClient client);
  void Run();
  void StartWorker(std::unique_ptr<Sink> sink);
  bool Speak(Item& item);
  void SpeakFromSource(Item& item);
  bool DeliverSynthesised(const std::int16_t* samples, std::size_t count);
  bool Deliver(std::unique_lock<std::mutex>& lock, Item& item, const std::int16_t* samples,
               std::size_t count);
  bool WaitWhilePaused(std::unique_lock<std::mutex>& lock, Item& item);
  bool WaitUntilHeard(std::unique_lock<std::mutex>& lock, Item& item);
  void ReportWords(std::unique_lock<std::mutex>& lock, Item& item, bool all);
  void ReportDropped(std::unique_lock<std::mutex>& lock);
  void ReportEnd(std::unique_lock<std::mutex>& lock, Item& item, bool finished);
  int OnSamples(const short* samples, int count, const void* events);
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

  // --- Synthesis into memory, for speech saved to a file ---
 public:
  struct Rendering {
    std::string text;   // UTF-8
    std::string voice;  // as Utterance::voice takes it
    int rate = 175;     // words per minute, clamped to espeak-ng's range
    int wordGap = 0;    // in espeak-ng's units of 10 ms
    int pitch = 50;     // espeak-ng's scale, 0..100
    int volume = 100;   // espeak-ng's scale, 0..200
    // Worker thread, as espeak-ng hands them over: 16-bit mono samples at SampleRate(), and
    // the text position (in characters, from 1) of the last word or sentence begun with
    // them, 0 for none. Returning false ends the synthesis at once.
    std::function<bool(const std::int16_t* samples, std::size_t count, int textPosition)>
        onSamples;
  };
  // After Start. Any thread but the worker; blocks until the text is synthesised, as fast as
  // espeak-ng goes. It waits while anything is queued to be heard: utterances go first, so a
  // caller renders a long text a piece at a time to let them through. False when onSamples
  // ended it, or `cancelled` was set while it waited.
  bool Render(const Rendering& rendering, const std::atomic<bool>& cancelled);
  // Any thread: a Render whose `cancelled` was set before this call looks at it now rather
  // than at its next poll.
  void WakeRenderers();
  // espeak-ng's sample rate; after Start.
  int SampleRate();

 private:
  struct RenderJob {
    const Rendering* rendering = nullptr;
    bool done = false;
    bool ended = false;  // onSamples returned false
  };
  // Worker thread, lock held, nothing queued to be heard: synthesises the first rendering
  // waiting, with the lock released meanwhile. False when none waits.
  bool RenderNext(std::unique_lock<std::mutex>& lock);
  bool DeliverRendered(const std::int16_t* samples, std::size_t count, int textPosition);
  friend struct RenderCallback;

  std::deque<RenderJob*> renderings_;
  RenderJob* rendering_ = nullptr;  // worker thread: the one being synthesised
  std::condition_variable rendered_;
};

}  // namespace ressona::linux_ground
