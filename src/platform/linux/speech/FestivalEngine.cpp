#include "speech/FestivalEngine.h"

#include <festival/festival.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

// libFestival.a's own, not in its headers.
EST_Wave* get_utt_wave(EST_Utterance* utterance);

namespace ressona::linux_ground {

namespace {

constexpr const char* kFestivalInit = "/usr/share/festival/init.scm";
constexpr const char* kOnaVoice =
    "/usr/share/festival/voices/catalan/upc_ca_ona_hts/festvox/upc_ca_ona_hts.scm";
constexpr const char* kOnaModel =
    "/usr/share/festival/voices/catalan/upc_ca_ona_hts/hts/upc_ca_ona.htsvoice";
// Festival's Scheme heap, in cells: the size its own programs start with.
constexpr int kHeapCells = 1000000;

// Festival's worker, Festival ready: where the word starts in its utterance, in seconds (the
// end of the segment before its first one).
float WordStart(EST_Item* word) {
  return ffeature(word, "R:SylStructure.daughter1.daughter1.R:Segment.p.end").Float();
}

// Festival's worker: each word Festival read, where the sentence has it. Festival keeps a
// token's text without its punctuation, in order, so each is looked for after the last.
std::vector<SpeechPiece::Word> Words(EST_Utterance& utterance, const FestivalSentence& sentence,
                                     double samplesPerSecond) {
  std::vector<SpeechPiece::Word> words;
  EST_Relation* tokens = utterance.relation("Token");
  std::size_t from = 0;
  for (EST_Item* token = tokens ? tokens->head() : nullptr; token; token = inext(token)) {
    EST_Item* word = daughter1(token);
    const std::string name = static_cast<const char*>(token->name());
    if (!word || name.empty()) continue;
    const std::size_t at = sentence.text.find(name, from);
    if (at == std::string::npos) continue;
    from = at + name.size();
    const std::int32_t begin = sentence.units[at];
    words.push_back({static_cast<std::int64_t>(WordStart(word) * samplesPerSecond), begin,
                     sentence.units[from] - begin});
  }
  return words;
}

}  // namespace

bool FestivalSpeech::Next(SpeechPiece& piece) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return cancelled_ || finished_ || !ready_.empty(); });
  if (cancelled_ || ready_.empty()) return false;
  piece = std::move(ready_.front());
  ready_.pop_front();
  return true;
}

void FestivalSpeech::Cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  ready_.clear();
  changed_.notify_all();
}

bool FestivalSpeech::Cancelled() {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

void FestivalSpeech::Add(SpeechPiece piece) {
  std::lock_guard lock(mutex_);
  if (cancelled_) return;
  ready_.push_back(std::move(piece));
  changed_.notify_all();
}

void FestivalSpeech::Finish() {
  std::lock_guard lock(mutex_);
  finished_ = true;
  changed_.notify_all();
}

FestivalEngine& FestivalEngine::Instance() {
  static FestivalEngine engine;
  return engine;
}

FestivalEngine::~FestivalEngine() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (auto& speech : queue_) speech->Cancel();
    wake_.notify_all();
  }
  if (worker_.joinable()) worker_.join();
}

bool FestivalEngine::OnaInstalled() {
  std::error_code error;
  return std::filesystem::is_regular_file(kFestivalInit, error) &&
         std::filesystem::is_regular_file(kOnaVoice, error) &&
         std::filesystem::is_regular_file(kOnaModel, error);
}

void FestivalEngine::Prepare() {
  std::lock_guard lock(mutex_);
  StartLocked();
}

std::shared_ptr<FestivalSpeech> FestivalEngine::Speak(std::vector<FestivalSentence> sentences,
                                                      int sampleRate, double pitch, int volume) {
  auto speech = std::make_shared<FestivalSpeech>(std::move(sentences), sampleRate, pitch,
                                                 std::clamp(volume, 0, 100));
  std::lock_guard lock(mutex_);
  StartLocked();
  queue_.push_back(speech);
  wake_.notify_all();
  return speech;
}

void FestivalEngine::StartLocked() {
  if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
}

// Festival's worker: the only thread that calls Festival.
void FestivalEngine::Run() {
  const bool ready = Initialise();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<FestivalSpeech> speech = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    if (ready) Synthesise(*speech);
    speech->Finish();
    lock.lock();
  }
}

bool FestivalEngine::Initialise() {
  if (!OnaInstalled()) {
    std::fprintf(stderr, "ressona: Festival's voice Ona is not installed (festvox-ca-ona-hts)\n");
    return false;
  }
  festival_initialize(/*load_init_files=*/1, kHeapCells);
  if (festival_eval_command("(voice_upc_ca_ona_hts)")) return true;
  std::fprintf(stderr, "ressona: Festival could not load the voice Ona\n");
  return false;
}

// Festival's worker: the sentences in turn, each handed over once synthesised, until the
// speech is cancelled.
void FestivalEngine::Synthesise(FestivalSpeech& speech) {
  for (const FestivalSentence& sentence : speech.sentences_) {
    if (speech.Cancelled()) return;
    const EST_String text(sentence.text.c_str());
    if (!festival_eval_command("(set! ressona_utt (utt.synth (eval (list 'Utterance 'Text " +
                               quote_string(text, "\"", "\\", 1) + "))))")) {
      std::fprintf(stderr, "ressona: Festival could not read a sentence; it is left out\n");
      continue;
    }
    EST_Utterance* synthesised = utterance(siod_get_lval("ressona_utt", nullptr));
    EST_Wave* wave = synthesised ? get_utt_wave(synthesised) : nullptr;
    if (!wave || wave->num_samples() == 0) continue;
    // Taken as sampled `pitch` times faster, the speech is that much higher once resampled.
    const int voiceRate = static_cast<int>(wave->sample_rate() * speech.pitch_ + 0.5);
    SpeechPiece piece;
    piece.words = Words(*synthesised, sentence, speech.sampleRate_ / speech.pitch_);
    wave->set_sample_rate(voiceRate);
    if (voiceRate != speech.sampleRate_) wave->resample(speech.sampleRate_);
    piece.samples.resize(static_cast<std::size_t>(wave->num_samples()));
    for (int i = 0; i < wave->num_samples(); ++i)
      piece.samples[static_cast<std::size_t>(i)] =
          static_cast<std::int16_t>(wave->a_no_check(i) * speech.volume_ / 100);
    speech.Add(std::move(piece));
  }
}

}  // namespace ressona::linux_ground
