#include "speech/EspeakSpeechVoice.h"

#include <future>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/Errors.h"
#include "platform/ComResult.h"
#include "speech/SynthesisService.h"
#include "common/Text.h"

namespace ressona::linux_ground {

namespace {

constexpr std::int32_t kPurgeBeforeSpeak = 2;
// SVEEndInputStream: the interest bit of the EndStream event.
constexpr std::int32_t kEndStreamInterest = 4;
// Every event but the audio level, as a new SpVoice has it.
constexpr std::int32_t kDefaultInterests = 0x83FE;
constexpr const char* kDefaultVoice = "en";

class EspeakVoiceToken : public VoiceToken {
 public:
  explicit EspeakVoiceToken(SynthesisVoice voice) : voice_(std::move(voice)) {}
  std::u16string GetDescription(std::int32_t) override { return VoiceDescription(voice_); }
  const std::string& Identifier() const { return voice_.identifier; }

 private:
  SynthesisVoice voice_;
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
struct EspeakSpeechVoice::Events {
  EventSink sink;
  std::int32_t interests = kDefaultInterests;
};

EspeakSpeechVoice::EspeakSpeechVoice(EventLoop& loop)
    : loop_(loop),
      events_(std::make_shared<Events>()),
      client_(SynthesisService::Instance().AddClient()),
      voice_(kDefaultVoice) {}

EspeakSpeechVoice::~EspeakSpeechVoice() {
  SynthesisService::Instance().RemoveClient(client_);
  events_->sink = nullptr;
}

void EspeakSpeechVoice::Connect() { StartService(); }

void EspeakSpeechVoice::SetEventInterests(std::int32_t interests) {
  events_->interests = interests;
}

std::unique_ptr<VoiceTokens> EspeakSpeechVoice::GetVoices(const std::u16string&,
                                                          const std::u16string&) {
  StartService();
  std::vector<std::shared_ptr<VoiceToken>> tokens;
  for (SynthesisVoice& voice : SynthesisService::Instance().Voices())
    tokens.push_back(std::make_shared<EspeakVoiceToken>(std::move(voice)));
  return std::make_unique<EspeakVoiceTokens>(std::move(tokens));
}

void EspeakSpeechVoice::SetVoice(const std::shared_ptr<VoiceToken>& token) {
  if (!token) {
    voice_ = kDefaultVoice;
    return;
  }
  auto* ours = dynamic_cast<EspeakVoiceToken*>(token.get());
  if (!ours) throw ComError(E_INVALIDARG, "The voice is not one of eSpeak NG's");
  voice_ = ours->Identifier();
}

std::int32_t EspeakSpeechVoice::Speak(const std::u16string& text, std::int32_t flags) {
  StartService();
  SynthesisService& service = SynthesisService::Instance();
  if (flags & kPurgeBeforeSpeak) service.Cancel(client_);
  std::int32_t stream = nextStream_++;
  bool async = flags & kFlagsAsync;
  auto heard = std::make_shared<std::promise<void>>();

  Utterance utterance;
  utterance.text = Utf16ToUtf8(text);
  utterance.voice = voice_;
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
std::int32_t EspeakSpeechVoice::Skip(const std::u16string& type, std::int32_t) {
  if (!IsSentence(type)) throw ComError(E_INVALIDARG, ComResultText(E_INVALIDARG));
  return SynthesisService::Instance().Cancel(client_);
}

void EspeakSpeechVoice::SetEventSink(EventSink sink) { events_->sink = std::move(sink); }

}  // namespace ressona::linux_ground
