#include "speech/SpeechLib_TLB.h"

#include "speech/SpeechSettings.h"

namespace ressona {

TSpVoice::TSpVoice(SpeechVoice& voice, Profile& profile) : voice_(voice), profile_(profile) {}

void TSpVoice::Connect() {
  voice_.Connect();
  voice_.SetEventSink([this](std::int32_t dispId, std::int32_t stream, std::int64_t position) {
    DispatchEvent(dispId, stream, position);
  });
  voice_.SetWordSink(
      [this](std::int32_t, std::int64_t, std::int32_t position, std::int32_t length) {
        if (OnWord) OnWord(position, length);
      });
  connected_ = true;
}

void TSpVoice::EnsureConnected() {
  if (!connected_) Connect();
}

void TSpVoice::SetEventInterests(std::int32_t interests) {
  EnsureConnected();
  voice_.SetEventInterests(interests);
}

std::unique_ptr<VoiceTokens> TSpVoice::GetVoices(const std::u16string& required,
                                                 const std::u16string& optional) {
  EnsureConnected();
  return voice_.GetVoices(required, optional);
}

void TSpVoice::SetVoice(const std::shared_ptr<VoiceToken>& token) {
  EnsureConnected();
  voice_.SetVoice(token);
}

std::int32_t TSpVoice::Speak(const std::u16string& text, std::int32_t flags) {
  EnsureConnected();
  return voice_.Speak(text, flags);
}

std::int32_t TSpVoice::Skip(const std::u16string& type, std::int32_t numItems) {
  EnsureConnected();
  return voice_.Skip(type, numItems);
}

void TSpVoice::DispatchEvent(std::int32_t dispId, std::int32_t streamNumber,
                             std::int64_t position) {
  if (dispId != SpeechVoice::kEventEndStream) return;
  // The family's other programs watch this key; it is written whether or not anyone handles
  // the event.
  profile_.WriteString(settings::kSharedFile, settings::kSectionSapi5Status, settings::kKeyStatus,
                       "0");
  if (OnEndStream) OnEndStream(streamNumber, position);
}

}  // namespace ressona
