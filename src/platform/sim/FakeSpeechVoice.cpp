#include "platform/sim/FakeSpeechVoice.h"

#include <algorithm>
#include <cmath>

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

std::uint64_t SpeakingTime(std::size_t characters, std::int32_t rate) {
  const double atRateZero = std::max<double>(50, 10 * static_cast<double>(characters));
  return static_cast<std::uint64_t>(std::llround(atRateZero / std::pow(3.0, rate / 10.0)));
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

FakeSpeechVoice::FakeSpeechVoice(SimWorld& world, SimLoop& loop, std::string copyName)
    : world_(world), loop_(loop), copyName_(std::move(copyName)) {}

FakeSpeechVoice::~FakeSpeechVoice() {
  if (!paused_)
    for (const Pending& pending : pending_) loop_.Cancel(pending.key);
}

void FakeSpeechVoice::AddVoice(std::u16string description) {
  voices_.push_back(std::make_shared<FakeVoiceToken>(std::move(description)));
}

bool FakeSpeechVoice::Speaking() const {
  return !queue_.empty() && VoiceTime() < queue_.back().end;
}

std::uint64_t FakeSpeechVoice::VoiceTime() const {
  return paused_ ? pausedAt_ : world_.Elapsed();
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
  const std::uint64_t now = VoiceTime();
  const std::uint64_t start = queue_.empty() ? now : std::max(now, queue_.back().end);
  const std::uint64_t length = SpeakingTime(text.size(), rate_);
  if (eventInterests_ & kWordInterest) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (IsBlank(text[i]) || (i > 0 && !IsBlank(text[i - 1]))) continue;
      std::size_t wordEnd = i;
      while (wordEnd < text.size() && !IsBlank(text[wordEnd])) ++wordEnd;
      const auto position = static_cast<std::int32_t>(i);
      const auto wordLength = static_cast<std::int32_t>(wordEnd - i);
      Schedule(start + length * i / text.size(),
               [this, stream, position, wordLength] { DeliverWord(stream, position, wordLength); });
    }
  }
  // Runs on the loop when the text has been spoken.
  Schedule(start + length, [this, stream] {
    queue_.pop_front();
    DeliverEndStream(stream);
  });
  queue_.push_back(Utterance{stream, start + length});
  return stream;
}

std::int32_t FakeSpeechVoice::Skip(const std::u16string&, std::int32_t) {
  CheckConnected();
  world_.journal().Add(copyName_, "voice skip");
  ++skipCount_;
  return EndAll();
}

void FakeSpeechVoice::CheckRange(std::int32_t value, std::int32_t lowest, std::int32_t highest) {
  if (value < lowest || value > highest)
    throw ComError(E_INVALIDARG, ComResultText(E_INVALIDARG));
}

void FakeSpeechVoice::SetRate(std::int32_t rate) {
  CheckConnected();
  CheckRange(rate, -10, 10);
  rate_ = rate;
}

void FakeSpeechVoice::SetVolume(std::int32_t volume) {
  CheckConnected();
  CheckRange(volume, 0, 100);
  volume_ = volume;
}

void FakeSpeechVoice::SetPitch(std::int32_t pitch) {
  CheckConnected();
  CheckRange(pitch, -10, 10);
  pitch_ = pitch;
}

void FakeSpeechVoice::Pause() {
  CheckConnected();
  if (paused_) return;
  world_.journal().Add(copyName_, "voice pause");
  for (const Pending& pending : pending_) loop_.Cancel(pending.key);
  pausedAt_ = world_.Elapsed();
  paused_ = true;
}

void FakeSpeechVoice::Resume() {
  CheckConnected();
  if (!paused_) return;
  world_.journal().Add(copyName_, "voice resume");
  const std::uint64_t held = world_.Elapsed() - pausedAt_;
  paused_ = false;
  for (Utterance& utterance : queue_) utterance.end += held;
  for (Pending& pending : pending_) {
    pending.due += held;
    PostPending(pending);
  }
}

void FakeSpeechVoice::Schedule(std::uint64_t due, std::function<void()> deliver) {
  pending_.push_back(Pending{nextPending_++, due, std::move(deliver), EventKey{}});
  if (!paused_) PostPending(pending_.back());
}

void FakeSpeechVoice::PostPending(Pending& pending) {
  const std::uint64_t id = pending.id;
  pending.key = loop_.PostAt(pending.due, [this, id] {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [id](const Pending& each) { return each.id == id; });
    std::function<void()> deliver = std::move(it->deliver);
    pending_.erase(it);
    deliver();
  });
}

std::int32_t FakeSpeechVoice::EndAll() {
  const std::int32_t ended = static_cast<std::int32_t>(queue_.size());
  if (!paused_)
    for (const Pending& pending : pending_) loop_.Cancel(pending.key);
  pending_.clear();
  for (const Utterance& utterance : queue_) {
    std::int32_t stream = utterance.stream;
    loop_.Post([this, stream] { DeliverEndStream(stream); });
  }
  queue_.clear();
  return ended;
}

void FakeSpeechVoice::DeliverEndStream(std::int32_t stream) {
  if (sink_) sink_(kEventEndStream, stream, 0);
}

void FakeSpeechVoice::DeliverWord(std::int32_t stream, std::int32_t position,
                                  std::int32_t length) {
  if (wordSink_ && (eventInterests_ & kWordInterest)) wordSink_(stream, 0, position, length);
}

}  // namespace ressona::sim
