#include "speech/SynthesisService.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "speech/TempoStretch.h"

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

}  // namespace

struct SynthesisCallback {
  // Worker thread, inside espeak_Synth. Returning 1 makes espeak-ng give up the text at once.
  static int OnSamples(short* samples, int count, espeak_EVENT*) {
    return SynthesisService::Instance().OnSamples(samples, count);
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
  queue_.push_back(std::move(item));
  wake_.notify_all();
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
      wake_.wait(lock);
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
  espeak_SetVoiceByName(utterance.voice.c_str());
  int rate = std::clamp(utterance.rate, espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
  espeak_SetParameter(espeakRATE, rate, 0);
  espeak_SetParameter(espeakWORDGAP, std::max(utterance.wordGap, 0), 0);
  espeak_Synth(utterance.text.c_str(), utterance.text.size() + 1, 0, POS_CHARACTER, 0,
               espeakCHARS_UTF8, nullptr, nullptr);
  std::unique_lock lock(mutex_);
  bool finished = true;
  if (stretch && !item.cancelled) {
    const std::vector<std::int16_t>& rest = stretch->Finish();
    finished = Deliver(lock, item, rest.data(), rest.size());
  }
  finished = finished && WaitUntilHeard(lock, item);
  lock.unlock();
  // The stretch ends with the utterance: after a stop, what it still holds is never heard.
  stretch_ = nullptr;
  if (!finished) sink_->Flush();
  return finished;
}

// Worker thread, inside espeak_Synth: current_ is the item being synthesised.
int SynthesisService::OnSamples(const short* samples, int count) {
  if (!samples || count <= 0) return 0;
  const std::int16_t* heard = samples;
  std::size_t heardCount = static_cast<std::size_t>(count);
  if (stretch_) {
    const std::vector<std::int16_t>& ready = stretch_->Push(samples, heardCount);
    heard = ready.data();
    heardCount = ready.size();
  }
  std::unique_lock lock(mutex_);
  return Deliver(lock, *current_, heard, heardCount) ? 0 : 1;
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

}  // namespace ressona::linux_ground
