#include "platform/sim/FakeSpeechVoice.h"

#include <algorithm>

#include "common/Errors.h"
#include "common/Text.h"
#include "platform/ComResult.h"
#include "platform/sim/SimLoop.h"
#include "platform/sim/SimWorld.h"

namespace ressona::sim {

namespace {

class FakeVoiceToken : public VoiceToken {
 public:
  explicit FakeVoiceToken(std::u16string description) : description_(std::move(description)) {}
  std::u16string GetDescription(std::int32_t) override { return description_; }

 private:
  std::u16string description_;
};

class FakeVoiceTokens : public VoiceTokens {
 public:
  FakeVoiceTokens(std::vector<std::shared_ptr<VoiceToken>> tokens, int failAt)
      : tokens_(std::move(tokens)), failAt_(failAt) {}
  std::int32_t Count() override { return static_cast<std::int32_t>(tokens_.size()); }
  std::shared_ptr<VoiceToken> Item(std::int32_t index) override {
    if (index == failAt_ || index < 0 || index >= Count()) {
      throw ComError(E_FAIL, ComResultText(E_FAIL));
    }
    return tokens_[index];
  }

 private:
  std::vector<std::shared_ptr<VoiceToken>> tokens_;
  int failAt_;
};

std::uint64_t SpeakingTime(std::size_t characters) {
  return std::max<std::uint64_t>(50, 10 * static_cast<std::uint64_t>(characters));
}

}  // namespace

FakeSpeechVoice::FakeSpeechVoice(SimWorld& world, SimLoop& loop, std::string copyName)
    : world_(world), loop_(loop), copyName_(std::move(copyName)) {}

FakeSpeechVoice::~FakeSpeechVoice() {
  for (const Utterance& utterance : queue_) loop_.Cancel(utterance.endEvent);
}

void FakeSpeechVoice::AddVoice(std::u16string description) {
  voices_.push_back(std::make_shared<FakeVoiceToken>(std::move(description)));
}

bool FakeSpeechVoice::Speaking() const {
  return !queue_.empty() && world_.Elapsed() < queue_.back().end;
}

void FakeSpeechVoice::CheckConnected() const {
  if (!connected_) throw ComError(REGDB_E_CLASSNOTREG, ComResultText(REGDB_E_CLASSNOTREG));
}

void FakeSpeechVoice::Connect() {
  world_.journal().Add(copyName_, "voice connect");
  connected_ = !connectFails_;
  CheckConnected();
}

void FakeSpeechVoice::SetEventInterests(std::int32_t interests) {
  CheckConnected();
  eventInterests_ = interests;
}

std::unique_ptr<VoiceTokens> FakeSpeechVoice::GetVoices(const std::u16string&, const std::u16string&) {
  CheckConnected();
  return std::make_unique<FakeVoiceTokens>(voices_, failItemAt_);
}

void FakeSpeechVoice::SetVoice(const std::shared_ptr<VoiceToken>& token) {
  CheckConnected();
  currentVoice_ = token ? token->GetDescription(0) : std::u16string();
  world_.journal().Add(copyName_, "voice select " + AnsiToUtf8(Utf16ToAnsi(currentVoice_)));
}

std::int32_t FakeSpeechVoice::Speak(const std::u16string& text, std::int32_t flags) {
  CheckConnected();
  if (flags & kFlagsPurgeBeforeSpeak) EndAll();
  world_.journal().Add(copyName_, "voice speak " + AnsiToUtf8(Utf16ToAnsi(text)));
  spoken_.push_back(text);
  const std::int32_t stream = ++lastStream_;
  const std::uint64_t now = world_.Elapsed();
  const std::uint64_t start = queue_.empty() ? now : std::max(now, queue_.back().end);
  const std::uint64_t end = start + SpeakingTime(text.size());
  // Runs on the loop when the text has been spoken.
  EventKey key = loop_.PostAt(end, [this, stream] {
    queue_.pop_front();
    DeliverEndStream(stream);
  });
  queue_.push_back(Utterance{stream, end, key});
  return stream;
}

std::int32_t FakeSpeechVoice::Skip(const std::u16string&, std::int32_t) {
  CheckConnected();
  world_.journal().Add(copyName_, "voice skip");
  ++skipCount_;
  return EndAll();
}

std::int32_t FakeSpeechVoice::EndAll() {
  const std::int32_t ended = static_cast<std::int32_t>(queue_.size());
  for (const Utterance& utterance : queue_) {
    loop_.Cancel(utterance.endEvent);
    std::int32_t stream = utterance.stream;
    loop_.Post([this, stream] { DeliverEndStream(stream); });
  }
  queue_.clear();
  return ended;
}

void FakeSpeechVoice::DeliverEndStream(std::int32_t stream) {
  if (sink_) sink_(kEventEndStream, stream, 0);
}

}  // namespace ressona::sim
