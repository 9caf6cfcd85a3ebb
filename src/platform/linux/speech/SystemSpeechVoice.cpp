#include "speech/SystemSpeechVoice.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/Errors.h"
#include "common/Text.h"
#include "companions/synthesis/SynthesisService.h"
#include "platform/ComResult.h"
#include "speech/FestivalText.h"
#include "speech/VoiceScales.h"

namespace ressona::linux_ground {

namespace {

constexpr std::int32_t kPurgeBeforeSpeak = 2;
// SVEEndInputStream: the interest bit of the EndStream event.
constexpr std::int32_t kEndStreamInterest = 4;
// Every event but the audio level, as a new SpVoice has it.
constexpr std::int32_t kDefaultInterests = 0x83FE;
constexpr const char* kDefaultVoice = "en";
// How long the listing waits for speech-dispatcher: the chooser is built during start-up.
constexpr std::chrono::milliseconds kSpeechDispatcherWait{100};

bool SpeechDispatcherWanted() {
  const char* wanted = std::getenv("RESSONA_SPEECHD");
  return !wanted || std::string(wanted) != "0";
}

class EspeakVoiceToken : public VoiceToken {
 public:
  explicit EspeakVoiceToken(SynthesisVoice voice) : voice_(std::move(voice)) {}
  std::u16string GetDescription(std::int32_t) override { return VoiceDescription(voice_); }
  const std::string& Identifier() const { return voice_.identifier; }

 private:
  SynthesisVoice voice_;
};

// Festival's Catalan voice Ona: one voice, so its token holds nothing else.
class OnaVoiceToken : public VoiceToken {
 public:
  std::u16string GetDescription(std::int32_t) override { return kOnaDescription; }
};

class EspeakVoiceTokens : public VoiceTokens {
 public:
  explicit EspeakVoiceTokens(std::vector<std::shared_ptr<VoiceToken>> tokens)
      : tokens_(std::move(tokens)) {}
  std::int32_t Count() override { return static_cast<std::int32_t>(tokens_.size()); }
  std::shared_ptr<VoiceToken> Item(std::int32_t index) override {
    if (index < 0 || index >= Count())
      throw ComError(E_INVALIDARG, ComResultText(E_INVALIDARG));
    return tokens_[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<std::shared_ptr<VoiceToken>> tokens_;
};

void StartService() {
  try {
    SynthesisService::Instance().Start();
  } catch (const std::runtime_error& error) {
    throw ComError(E_FAIL, std::string("The speech engine could not be started: ") + error.what());
  }
}

void CheckRange(std::int32_t value, std::int32_t lowest, std::int32_t highest) {
  if (value < lowest || value > highest) throw ComError(E_INVALIDARG, ComResultText(E_INVALIDARG));
}

// Where each character (code point) of a UTF-16 text starts, counted in UTF-16 units, and
// the text's length at the end: espeak-ng counts characters of the UTF-8 text it is given.
std::vector<std::int32_t> CharacterStarts(const std::u16string& text) {
  std::vector<std::int32_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    starts.push_back(static_cast<std::int32_t>(i));
    const bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    if (pair) ++i;
  }
  starts.push_back(static_cast<std::int32_t>(text.size()));
  return starts;
}

bool IsSentence(const std::u16string& type) {
  constexpr std::u16string_view kSentence = u"sentence";
  if (type.size() != kSentence.size()) return false;
  for (std::size_t i = 0; i < type.size(); ++i) {
    char16_t c = type[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kSentence[i]) return false;
  }
  return true;
}

}  // namespace

std::u16string VoiceDescription(const SynthesisVoice& voice) {
  constexpr std::u16string_view kBrand = u"eSpeak NG ";
  constexpr std::u16string_view kBlanks = u" \t";
  // 49 characters of the setting, less the chooser's "SAPI 5 - ".
  constexpr std::size_t kLongest = 40;
  const std::u16string code =
      Utf8ToUtf16(voice.identifier.substr(voice.identifier.rfind('/') + 1));
  // The settings drop blanks around a value they read back; some espeak-ng names end in one.
  std::u16string name = Utf8ToUtf16(voice.name);
  name.erase(0, name.find_first_not_of(kBlanks));
  name.erase(name.find_last_not_of(kBlanks) + 1);
  if (name.empty()) name = code;
  const std::u16string words = name.substr(0, name.find(u" ("));
  for (const std::u16string& shown : {name, words + u" (" + code + u")"})
    if (kBrand.size() + shown.size() <= kLongest) return std::u16string(kBrand) + shown;
  return std::u16string(kBrand) + code;
}

// Shared with the texts in flight: their ends are posted to the loop and may run after the
// voice is gone. UI thread only.
struct SystemSpeechVoice::Events {
  EventSink sink;
  WordSink wordSink;
  std::int32_t interests = kDefaultInterests;
};

SystemSpeechVoice::SystemSpeechVoice(EventLoop& loop)
    : loop_(loop),
      events_(std::make_shared<Events>()),
      client_(SynthesisService::Instance().AddClient()),
      voice_(kDefaultVoice) {}

// Made when the voice is first connected or listed, not before: a start that only hands its
// request over to a running copy never reaches speech-dispatcher.
void SystemSpeechVoice::ConnectSpeechDispatcher() {
  if (speechDispatcher_ || !SpeechDispatcherWanted()) return;
  // UI thread, through the loop.
  speechDispatcher_ = std::make_unique<SpeechDispatcherVoices>(
      loop_,
      [events = events_](std::int32_t stream) {
        if (events->sink && (events->interests & kEndStreamInterest))
          events->sink(kEventEndStream, stream, 0);
      },
      [events = events_](std::int32_t stream, std::int32_t position, std::int32_t length) {
        if (events->wordSink && (events->interests & kWordInterest))
          events->wordSink(stream, 0, position, length);
      });
}

SystemSpeechVoice::~SystemSpeechVoice() {
  CancelFestival();
  SynthesisService::Instance().RemoveClient(client_);
  events_->sink = nullptr;
  events_->wordSink = nullptr;
}

void SystemSpeechVoice::Connect() {
  StartService();
  ConnectSpeechDispatcher();
}

void SystemSpeechVoice::SetEventInterests(std::int32_t interests) {
  events_->interests = interests;
}

std::unique_ptr<VoiceTokens> SystemSpeechVoice::GetVoices(const std::u16string&,
                                                          const std::u16string&) {
  StartService();
  ConnectSpeechDispatcher();
  std::vector<std::shared_ptr<VoiceToken>> tokens;
  for (SynthesisVoice& voice : SynthesisService::Instance().Voices())
    tokens.push_back(std::make_shared<EspeakVoiceToken>(std::move(voice)));
  if (FestivalEngine::OnaInstalled()) tokens.push_back(std::make_shared<OnaVoiceToken>());
  if (speechDispatcher_)
    for (auto& token : speechDispatcher_->Tokens(kSpeechDispatcherWait))
      tokens.push_back(std::move(token));
  return std::make_unique<EspeakVoiceTokens>(std::move(tokens));
}

void SystemSpeechVoice::SetVoice(const std::shared_ptr<VoiceToken>& token) {
  speechDispatcherVoice_ = std::dynamic_pointer_cast<SpeechDispatcherVoiceToken>(token);
  ona_ = dynamic_cast<OnaVoiceToken*>(token.get()) != nullptr;
  // Festival gets ready meanwhile, on its own thread, so that the first text starts sooner.
  if (ona_) FestivalEngine::Instance().Prepare();
  if (speechDispatcherVoice_ || ona_) return;
  if (!token) {
    voice_ = kDefaultVoice;
    return;
  }
  auto* ours = dynamic_cast<EspeakVoiceToken*>(token.get());
  if (!ours) throw ComError(E_INVALIDARG, "The voice is not one of eSpeak NG's");
  voice_ = ours->Identifier();
}

std::int32_t SystemSpeechVoice::Speak(const std::u16string& text, std::int32_t flags) {
  StartService();
  SynthesisService& service = SynthesisService::Instance();
  if (flags & kPurgeBeforeSpeak) {
    service.Cancel(client_);
    CancelFestival();
    if (speechDispatcher_) speechDispatcher_->Skip();
  }
  std::int32_t stream = nextStream_++;
  if (speechDispatcherVoice_ && speechDispatcher_) {
    // speech-dispatcher's scales run from -100 to 100.
    const SpeechDispatcherVoice& chosen = speechDispatcherVoice_->Voice();
    speechDispatcher_->Speak(stream,
                             {.module = chosen.module,
                              .voice = chosen.name,
                              .rate = 10 * rate_,
                              .pitch = 10 * pitch_,
                              .volume = 2 * volume_ - 100},
                             text);
    return stream;
  }
  bool async = flags & kFlagsAsync;
  auto heard = std::make_shared<std::promise<void>>();

  Utterance utterance;
  if (ona_) {
    const double pitch = FestivalPitch(pitch_);
    std::shared_ptr<FestivalSpeech> speech = FestivalEngine::Instance().Speak(
        FestivalSentences(text), service.SampleRate(), pitch, volume_);
    std::erase_if(festivalSpeeches_, [](const auto& held) { return held.expired(); });
    festivalSpeeches_.push_back(speech);
    utterance.source = [speech](SpeechPiece& piece) { return speech->Next(piece); };
    utterance.tempo = RateTempo(rate_) / pitch;
  } else {
    utterance.text = Utf16ToUtf8(text);
    utterance.voice = voice_;
    utterance.tempo = RateTempo(rate_);
    utterance.pitch = EspeakPitch(pitch_);
    utterance.volume = volume_;
  }
  if ((events_->interests & kWordInterest) && ona_) {
    // Worker thread: Festival's words come in UTF-16 units already.
    utterance.onWord = [&loop = loop_, events = events_, stream](int position, int length) {
      loop.Post([events, stream, position, length] {
        if (events->wordSink && (events->interests & kWordInterest))
          events->wordSink(stream, 0, position, length);
      });
    };
  } else if (events_->interests & kWordInterest) {
    // Worker thread: only posts, as the end does.
    utterance.onWord = [&loop = loop_, events = events_, stream,
                        starts = CharacterStarts(text)](int position, int length) {
      const auto last = static_cast<int>(starts.size()) - 1;
      const int from = std::clamp(position, 0, last);
      const int to = std::clamp(position + length, from, last);
      loop.Post([events, stream, begin = starts[from], end = starts[to]] {
        if (events->wordSink && (events->interests & kWordInterest))
          events->wordSink(stream, 0, begin, end - begin);
      });
    };
  }
  // Worker thread: only posts; the program hears of the end on the UI thread.
  utterance.onEnd = [&loop = loop_, events = events_, stream, heard](bool, std::int64_t bytes) {
    loop.Post([events, stream, bytes] {
      if (events->sink && (events->interests & kEndStreamInterest))
        events->sink(kEventEndStream, stream, bytes);
    });
    heard->set_value();
  };
  service.Queue(client_, std::move(utterance));
  if (!async) heard->get_future().wait();
  return stream;
}

// Skipping stops everything queued for this voice, however many sentences are asked for.
std::int32_t SystemSpeechVoice::Skip(const std::u16string& type, std::int32_t) {
  if (!IsSentence(type)) throw ComError(E_INVALIDARG, ComResultText(E_INVALIDARG));
  const int skipped = speechDispatcher_ ? speechDispatcher_->Skip() : 0;
  // The service first: a Festival text then ends as cancelled, not as heard to its end.
  const int cancelled = SynthesisService::Instance().Cancel(client_);
  CancelFestival();
  return skipped + cancelled;
}

void SystemSpeechVoice::CancelFestival() {
  for (const auto& held : festivalSpeeches_)
    if (std::shared_ptr<FestivalSpeech> speech = held.lock()) speech->Cancel();
  festivalSpeeches_.clear();
}

void SystemSpeechVoice::SetEventSink(EventSink sink) { events_->sink = std::move(sink); }

void SystemSpeechVoice::SetWordSink(WordSink sink) { events_->wordSink = std::move(sink); }

void SystemSpeechVoice::SetRate(std::int32_t rate) {
  CheckRange(rate, -10, 10);
  rate_ = rate;
}

void SystemSpeechVoice::SetVolume(std::int32_t volume) {
  CheckRange(volume, 0, 100);
  volume_ = volume;
}

void SystemSpeechVoice::SetPitch(std::int32_t pitch) {
  CheckRange(pitch, -10, 10);
  pitch_ = pitch;
}

void SystemSpeechVoice::Pause() {
  SynthesisService::Instance().Pause(client_);
  if (speechDispatcher_) speechDispatcher_->Pause();
}

void SystemSpeechVoice::Resume() {
  SynthesisService::Instance().Resume(client_);
  if (speechDispatcher_) speechDispatcher_->Resume();
}

}  // namespace ressona::linux_ground
