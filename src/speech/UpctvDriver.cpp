#include "speech/UpctvDriver.h"

#include <algorithm>
#include <cmath>

#include "speech/ScaleSteps.h"

namespace ressona {

namespace {
constexpr std::int32_t kNormalSpeed = 100;
}  // namespace

UpctvDriver::UpctvDriver(UnitUPCTV& upctv, EventLoop& loop) : upctv_(upctv) {
  upctv_.FollowWords(loop, [this](std::size_t offset, std::size_t length) { Word(offset, length); });
}

VoiceCapabilities UpctvDriver::Capabilities() const {
  return {.rate = upctv_.CanSetSpeed(), .pause = upctv_.CanPause(), .words = upctv_.ReportsWords()};
}

// A library loaded afresh on a change of voice holds nothing to resume.
void UpctvDriver::Resume() {
  if (upctv_.Loaded()) upctv_.Resume();
}

void UpctvDriver::Apply(const VoiceProperties& properties) {
  const long speed = std::lround(kNormalSpeed * RateFactor(properties.rate));
  upctv_.SetSpeed(static_cast<std::int32_t>(std::clamp<long>(speed, 1, 255)));
}

bool UpctvDriver::FileVoice(const std::string&, SpeechFileVoice& voice) const {
  voice.engine = SpeechFileVoice::Engine::Upctv;
  voice.upctvLanguage = upctv_.Language();
  voice.upctvSpeaker = upctv_.Speaker();
  voice.upctvSpeed = upctv_.VelocitatActualUPCTV;
  return true;
}

}  // namespace ressona
