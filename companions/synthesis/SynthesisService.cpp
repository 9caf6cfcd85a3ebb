#include "SynthesisService.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "TempoStretch.h"

// espeak-ng 1.51 opens a sound device of its own through libpcaudio at initialisation, even
// for synchronous output, which never plays through it. A sound server that accepts and then
// stays silent holds that for a minute on the UI thread, before any window shows. This
// definition takes the place of libpcaudio's (the dynamic linker finds this library first):
// espeak-ng gets no device, as on a machine without sound, and speech goes to our own sink.
struct audio_object;
extern "C" __attribute__((visibility("default"))) audio_object* create_audio_device_object(
    const char*, const char*, const char*) {
  return nullptr;
}

namespace ressona::linux_ground {

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// espeak-ng hands over samples in pieces of this many ms; the first piece of a text comes
// well under a millisecond after the text is given. A sink blocks for at most a piece's
// length, so a stop takes effect within that.
constexpr int kPieceMs = 20;
constexpr milliseconds kLongestPoll = milliseconds(20);
// A sound server that has not answered by then is taken as absent: speech goes nowhere.
constexpr milliseconds kSoundServerPatience = milliseconds(2000);

// The text the program speaks for a key typed with its letter echo on: the key's capital
// letter or digit, or ñ, in UTF-8, followed by a blank as the program hands every text over.
bool IsLetterEcho(const Utterance& utterance) {
  if (utterance.source) return false;
  std::string_view text = utterance.text;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.size() == 1)
    return (text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= '0' && text[0] <= '9');
  return text == "\xC3\xB1" || text == "\xC3\x91";
}

}  // namespace

struct SynthesisCallback {
  // Worker thread, inside espeak_Synth. Returning 1 makes espeak-ng give up the text at once.
  static int OnSamples(short* samples, int count, espeak_EVENT* events) {
    return SynthesisService::Instance().OnSamples(samples, count, events);
  }
};

SynthesisService& SynthesisService::Instance() {
  static SynthesisService service;
  return service;
}

SynthesisService::~SynthesisService() {
  {
    std::lock_guard lock(mutex_);
    if (!started_) return;
    stopping_ = true;
    if (current_) current_->cancelled = true;
    for (auto& item : queue_) dropped_.push_back(std::move(item));
    queue_.clear();
  }
  wake_.notify_all();
  worker_.join();
  espeak_Terminate();
}

void SynthesisService::Start() { StartWorker(nullptr); }

void SynthesisService::Start(std::unique_ptr<Sink> sink) { StartWorker(std::move(sink)); }

// Without a sink of the caller's, speech goes where RESSONA_AUDIO says.
void SynthesisService::StartWorker(std::unique_ptr<Sink> sink) {
  std::lock_guard lock(mutex_);
  if (started_) return;
  if (!espeakReady_) {
    // espeak-ng's own playback is never used: with no sound device it still reports success
    // and plays nothing.
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kPieceMs, nullptr,
                                 espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) throw std::runtime_error("espeak-ng could not be initialised (no voice data?)");
    sampleRate_ = rate;
    espeak_SetSynthCallback(&SynthesisCallback::OnSamples);
    voices_.clear();
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
      if (std::strncmp((*voice)->identifier, "mb/", 3) == 0) continue;
      voices_.push_back({(*voice)->name, (*voice)->identifier});
    }
    variants_.clear();
    espeak_VOICE variantSpec{};
    variantSpec.languages = "variant";
    for (const espeak_VOICE** voice = espeak_ListVoices(&variantSpec); voice && *voice; ++voice) {
      std::string identifier = (*voice)->identifier;
      variants_.push_back(identifier.substr(identifier.find('/') + 1));
    }
    espeakReady_ = true;
  }
  sink_ = sink ? std::move(sink) : OpenLocalSink(sampleRate_);
  worker_ = std::thread([this] { Run(); });
  started_ = true;
}

std::vector<SynthesisVoice> SynthesisService::Voices() {
  std::lock_guard lock(mutex_);
  return voices_;
}

std::vector<std::string> SynthesisService::Variants() {
  std::lock_guard lock(mutex_);
  return variants_;
}

SynthesisClient SynthesisService::AddClient() {
  std::lock_guard lock(mutex_);
  return nextClient_++;
}

void SynthesisService::RemoveClient(SynthesisClient client) {
  Cancel(client);
  std::unique_lock lock(mutex_);
  paused_.erase(client);
  ended_.wait(lock, [&] {
    bool dropping = std::any_of(dropped_.begin(), dropped_.end(),
                                [&](const auto& item) { return item->client == client; });
    bool speaking = current_ && current_->client == client;
    return !dropping && !speaking && !reporting_.contains(client);
  });
}

void SynthesisService::Queue(SynthesisClient client, Utterance utterance) {
  std::lock_guard lock(mutex_);
  if (!started_) throw std::logic_error("the synthesis service has not been started");
  auto item = std::make_unique<Item>();
  item->client = client;
  item->utterance = std::move(utterance);
  item->letterEcho = IsLetterEcho(item->utterance);
  if (item->letterEcho) DropOldestEchoBeyondBound(client);
  queue_.push_back(std::move(item));
  wake_.notify_all();
}

void SynthesisService::DropOldestEchoBeyondBound(SynthesisClient client) {
  auto isWaitingEcho = [client](const std::unique_ptr<Item>& item) {
    return item->client == client && item->letterEcho;
  };
  if (std::count_if(queue_.begin(), queue_.end(), isWaitingEcho) < kWaitingEchoes) return;
  auto oldest = std::find_if(queue_.begin(), queue_.end(), isWaitingEcho);
  dropped_.push_back(std::move(*oldest));
  queue_.erase(oldest);
}

int SynthesisService::Cancel(SynthesisClient client) {
  std::lock_guard lock(mutex_);
  int cancelled = 0;
  if (current_ && current_->client == client && !current_->cancelled) {
    current_->cancelled = true;
    ++cancelled;
  }
  for (auto it = queue_.begin(); it != queue_.end();) {
    if ((*it)->client != client) {
      ++it;
      continue;
    }
    dropped_.push_back(std::move(*it));
    it = queue_.erase(it);
    ++cancelled;
  }
  wake_.notify_all();
  return cancelled;
}

void SynthesisService::Pause(SynthesisClient client) {
  std::lock_guard lock(mutex_);
  paused_.insert(client);
  wake_.notify_all();
}

void SynthesisService::Resume(SynthesisClient client) {
  std::lock_guard lock(mutex_);
  paused_.erase(client);
  wake_.notify_all();
}

bool SynthesisService::Busy(SynthesisClient client) {
  std::lock_guard lock(mutex_);
  if (current_ && current_->client == client && !current_->cancelled) return true;
  return std::any_of(queue_.begin(), queue_.end(),
                     [&](const auto& item) { return item->client == client; });
}

// Worker thread. Only this thread uses sink_ once it runs, so it connects without the lock:
// queueing, stopping and asking whether a client is busy go on meanwhile.
void SynthesisService::Run() {
  if (!sink_) sink_ = ConnectSoundServer(sampleRate_, kSoundServerPatience);
  std::unique_lock lock(mutex_);
  for (;;) {
    ReportDropped(lock);
    if (stopping_) return;
    if (queue_.empty()) {
      if (!RenderNext(lock)) wake_.wait(lock);
      continue;
    }
    std::unique_ptr<Item> item = std::move(queue_.front());
    queue_.pop_front();
    current_ = item.get();
    lock.unlock();
    bool finished = Speak(*item);
    lock.lock();
    current_ = nullptr;
    ReportEnd(lock, *item, finished);
  }
}

// Worker thread, no lock held. True when the text was heard to its end.
bool SynthesisService::Speak(Item& item) {
  const Utterance& utterance = item.utterance;
  std::optional<TempoStretch> stretch;
  if (utterance.tempo != 1.0) stretch.emplace(sampleRate_, utterance.tempo);
  stretch_ = stretch ? &*stretch : nullptr;
  if (utterance.source) {
    SpeakFromSource(item);
  } else {
    espeak_SetVoiceByName(utterance.voice.c_str());
    int rate = std::clamp(utterance.rate, espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakWORDGAP, std::max(utterance.wordGap, 0), 0);
    espeak_SetParameter(espeakPITCH, std::clamp(utterance.pitch, 0, 100), 0);
    espeak_SetParameter(espeakVOLUME, std::clamp(utterance.volume, 0, 200), 0);
    espeak_Synth(utterance.text.c_str(), utterance.text.size() + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, nullptr);
  }
  std::unique_lock lock(mutex_);
  bool finished = true;
  if (stretch && !item.cancelled) {
    const std::vector<std::int16_t>& rest = stretch->Finish();
    finished = Deliver(lock, item, rest.data(), rest.size());
  }
  // The stretch may end a few samples short of where a last word was reckoned to start.
  if (finished && !item.cancelled) ReportWords(lock, item, true);
  finished = finished && WaitUntilHeard(lock, item);
  lock.unlock();
  // The stretch ends with the utterance: after a stop, what it still holds is never heard.
  stretch_ = nullptr;
  if (!finished) sink_->Flush();
  return finished;
}

// Worker thread, inside espeak_Synth: current_ is the item being synthesised. A word's event
// may come a little before the samples where it starts.
int SynthesisService::OnSamples(const short* samples, int count, const void* events) {
  if (current_->utterance.onWord) {
    const double tempo = current_->utterance.tempo;
    std::lock_guard lock(mutex_);
    for (auto* event = static_cast<const espeak_EVENT*>(events);
         event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
      if (event->type != espeakEVENT_WORD) continue;
      // espeak-ng counts characters from 1.
      current_->words.push_back({static_cast<std::int64_t>(event->sample / tempo),
                                 event->text_position - 1, event->length});
    }
  }
  if (!samples || count <= 0) return 0;
  return DeliverSynthesised(samples, static_cast<std::size_t>(count)) ? 0 : 1;
}

// Worker thread, no lock held: the pieces of another engine's speech, each heard as it comes,
// while the engine goes on with the next. Its words are placed as espeak-ng's are.
void SynthesisService::SpeakFromSource(Item& item) {
  const double tempo = item.utterance.tempo;
  std::int64_t given = 0;  // samples the source handed over, before any stretch
  SpeechPiece piece;
  while (item.utterance.source(piece)) {
    if (item.utterance.onWord) {
      std::lock_guard lock(mutex_);
      for (const SpeechPiece::Word& word : piece.words)
        item.words.push_back({static_cast<std::int64_t>((given + word.sample) / tempo),
                              word.position, word.length});
    }
    given += static_cast<std::int64_t>(piece.samples.size());
    if (!DeliverSynthesised(piece.samples.data(), piece.samples.size())) return;
  }
}

// Worker thread, no lock held: current_ is the item being spoken. False once it was cancelled.
bool SynthesisService::DeliverSynthesised(const std::int16_t* samples, std::size_t count) {
  if (stretch_) {
    const std::vector<std::int16_t>& ready = stretch_->Push(samples, count);
    samples = ready.data();
    count = ready.size();
  }
  std::unique_lock lock(mutex_);
  return Deliver(lock, *current_, samples, count);
}

// Worker thread, lock held; released while the sink writes. Hands the samples over a piece
// at a time, each once the sink has room: waiting for room here rather than inside Write
// lets a stop end the text at once. False when the item was cancelled meanwhile.
bool SynthesisService::Deliver(std::unique_lock<std::mutex>& lock, Item& item,
                               const std::int16_t* samples, std::size_t count) {
  const std::size_t piece = static_cast<std::size_t>(sampleRate_) * kPieceMs / 1000;
  for (std::size_t done = 0;;) {
    for (microseconds wait = sink_->TimeUntilRoom(); wait.count() > 0;
         wait = sink_->TimeUntilRoom()) {
      if (!WaitWhilePaused(lock, item)) return false;
      wake_.wait_for(lock, wait);
    }
    if (!WaitWhilePaused(lock, item)) return false;
    if (done == count) return true;
    std::size_t now = std::min(piece, count - done);
    lock.unlock();
    sink_->Write(samples + done, now);
    lock.lock();
    item.samples += static_cast<std::int64_t>(now);
    done += now;
    ReportWords(lock, item, false);
  }
}

// Worker thread, lock held; releases it while each onWord runs. The words that start in what
// the sink has been given, or all of them.
void SynthesisService::ReportWords(std::unique_lock<std::mutex>& lock, Item& item, bool all) {
  while (!item.words.empty() && (all || item.words.front().heardAt < item.samples)) {
    Word word = item.words.front();
    item.words.pop_front();
    lock.unlock();
    item.utterance.onWord(word.position, word.length);
    lock.lock();
  }
}

// Worker thread. Both waits pass on meanwhile the ends of texts cancelled before they
// started, and give up when the item itself is cancelled (then its own end must be reported
// before those): false.
bool SynthesisService::WaitWhilePaused(std::unique_lock<std::mutex>& lock, Item& item) {
  for (;;) {
    if (item.cancelled || stopping_) return false;
    if (!dropped_.empty()) {
      ReportDropped(lock);
      continue;
    }
    if (!paused_.contains(item.client)) return true;
    wake_.wait(lock);
  }
}

bool SynthesisService::WaitUntilHeard(std::unique_lock<std::mutex>& lock, Item& item) {
  for (;;) {
    if (!WaitWhilePaused(lock, item)) return false;
    microseconds pending = sink_->Pending();
    if (pending.count() == 0) return true;
    wake_.wait_for(lock, std::min<microseconds>(pending, kLongestPoll));
  }
}

// Worker thread, lock held; releases it while each onEnd runs.
void SynthesisService::ReportDropped(std::unique_lock<std::mutex>& lock) {
  while (!dropped_.empty()) {
    std::unique_ptr<Item> item = std::move(dropped_.front());
    dropped_.pop_front();
    ReportEnd(lock, *item, false);
  }
}

void SynthesisService::ReportEnd(std::unique_lock<std::mutex>& lock, Item& item, bool finished) {
  reporting_.insert(item.client);
  lock.unlock();
  if (item.utterance.onEnd) item.utterance.onEnd(finished, item.samples * 2);
  lock.lock();
  reporting_.erase(reporting_.find(item.client));
  ended_.notify_all();
}

// --- Synthesis into memory, for speech saved to a file ---

struct RenderCallback {
  // Worker thread, inside espeak_Synth of a rendering. Returning 1 ends it at once.
  static int OnSamples(short* samples, int count, espeak_EVENT* events) {
    int position = 0;
    for (espeak_EVENT* event = events; event && event->type != espeakEVENT_LIST_TERMINATED;
         ++event)
      if (event->type == espeakEVENT_WORD || event->type == espeakEVENT_SENTENCE)
        position = std::max(position, event->text_position);
    const std::size_t length = samples && count > 0 ? static_cast<std::size_t>(count) : 0;
    return SynthesisService::Instance().DeliverRendered(samples, length, position) ? 0 : 1;
  }
};

namespace {

constexpr milliseconds kRenderCancelPoll = milliseconds(20);

}  // namespace

bool SynthesisService::Render(const Rendering& rendering, const std::atomic<bool>& cancelled) {
  RenderJob job;
  job.rendering = &rendering;
  std::unique_lock lock(mutex_);
  if (!started_) throw std::logic_error("the synthesis service has not been started");
  renderings_.push_back(&job);
  wake_.notify_all();
  while (!job.done) {
    if (stopping_ || (cancelled && rendering_ != &job)) {
      auto waiting = std::find(renderings_.begin(), renderings_.end(), &job);
      if (waiting != renderings_.end()) {
        renderings_.erase(waiting);
        return false;
      }
    }
    rendered_.wait_for(lock, kRenderCancelPoll);
  }
  return !job.ended;
}

void SynthesisService::WakeRenderers() {
  std::lock_guard lock(mutex_);
  rendered_.notify_all();
}

int SynthesisService::SampleRate() {
  std::lock_guard lock(mutex_);
  return sampleRate_;
}

bool SynthesisService::RenderNext(std::unique_lock<std::mutex>& lock) {
  if (renderings_.empty()) return false;
  RenderJob* job = renderings_.front();
  renderings_.pop_front();
  rendering_ = job;
  lock.unlock();
  const Rendering& rendering = *job->rendering;
  // The utterances set the voice, rate and word gap each time; pitch and volume they leave as
  // they are, so those are put back as they were.
  const int pitch = espeak_GetParameter(espeakPITCH, 1);
  const int volume = espeak_GetParameter(espeakVOLUME, 1);
  espeak_SetSynthCallback(&RenderCallback::OnSamples);
  espeak_SetVoiceByName(rendering.voice.c_str());
  espeak_SetParameter(espeakRATE, std::clamp(rendering.rate, espeakRATE_MINIMUM, espeakRATE_MAXIMUM),
                      0);
  espeak_SetParameter(espeakWORDGAP, std::max(rendering.wordGap, 0), 0);
  espeak_SetParameter(espeakPITCH, std::clamp(rendering.pitch, 0, 100), 0);
  espeak_SetParameter(espeakVOLUME, std::clamp(rendering.volume, 0, 200), 0);
  espeak_Synth(rendering.text.c_str(), rendering.text.size() + 1, 0, POS_CHARACTER, 0,
               espeakCHARS_UTF8, nullptr, nullptr);
  espeak_SetParameter(espeakPITCH, pitch, 0);
  espeak_SetParameter(espeakVOLUME, volume, 0);
  espeak_SetSynthCallback(&SynthesisCallback::OnSamples);
  lock.lock();
  rendering_ = nullptr;
  job->done = true;
  rendered_.notify_all();
  return true;
}

// Worker thread, inside espeak_Synth, no lock held: rendering_ is the job being synthesised.
bool SynthesisService::DeliverRendered(const std::int16_t* samples, std::size_t count,
                                       int textPosition) {
  if (rendering_->rendering->onSamples(samples, count, textPosition)) return true;
  rendering_->ended = true;
  return false;
}

}  // namespace ressona::linux_ground
