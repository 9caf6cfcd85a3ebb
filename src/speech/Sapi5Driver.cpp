#include "speech/Sapi5Driver.h"

#include "common/Text.h"
#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona {

// The voice's text and the facade's differ by the blank appended at the end only.
Sapi5Driver::Sapi5Driver(TFormEscollirSintetitzador& chooser, SpeechVoice& voice)
    : chooser_(chooser), voice_(voice) {
  chooser_.SpVoice.OnWord = [this](std::int32_t position, std::int32_t length) {
    if (position >= 0 && length >= 0) Word(position, length);
  };
}

void Sapi5Driver::Speak(const std::string& text) { chooser_.ParlaSAPI5(text); }

void Sapi5Driver::Stop() { chooser_.ParaSAPI5(); }

std::int32_t Sapi5Driver::Status() { return chooser_.ParlantSAPI5; }

VoiceCapabilities Sapi5Driver::Capabilities() const {
  return {.rate = true, .pitch = true, .volume = true, .pause = true, .words = true};
}

void Sapi5Driver::Apply(const VoiceProperties& properties) {
  voice_.SetRate(properties.rate);
  voice_.SetPitch(properties.pitch);
  voice_.SetVolume(properties.volume);
}

bool Sapi5Driver::FileVoice(const std::string& voiceName, SpeechFileVoice& voice) const {
  const std::shared_ptr<void> token = CatalogueObject(chooser_.ComboBoxSintetitzadors, voiceName);
  if (!token) return false;
  voice.engine = SpeechFileVoice::Engine::Sapi5;
  voice.name = Utf16ToAnsi(std::static_pointer_cast<VoiceToken>(token)->GetDescription(0));
  return true;
}

}  // namespace ressona
