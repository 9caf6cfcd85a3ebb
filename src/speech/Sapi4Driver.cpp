#include "speech/Sapi4Driver.h"

#include <cmath>

#include "common/Errors.h"
#include "speech/ScaleSteps.h"
#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona {

Sapi4Driver::Sapi4Driver(UnitSAPI4& sapi4, Sapi4& engine, const ui::ComboBox& catalogue)
    : sapi4_(sapi4), engine_(engine), catalogue_(catalogue) {
  sapi4_.OnWord = [this](std::size_t offset, std::size_t length) { Word(offset, length); };
}

void Sapi4Driver::Check(HRESULT result) const {
  if (result < 0) throw ComError(result, engine_.ErrorText(result));
}

VoiceCapabilities Sapi4Driver::Capabilities() const {
  return {.rate = true, .pitch = true, .volume = true, .pause = true, .words = true};
}

void Sapi4Driver::Pause() { Check(sapi4_.CentralSAPI4->AudioPause()); }

// A mode closed since the pause holds nothing to resume.
void Sapi4Driver::Resume() {
  if (std::shared_ptr<Sapi4Central> mode = sapi4_.CentralSAPI4) Check(mode->AudioResume());
}

void Sapi4Driver::Apply(const VoiceProperties& properties) {
  const std::shared_ptr<Sapi4Central> mode = sapi4_.CentralSAPI4;
  if (mode_.lock() != mode) {
    Check(mode->SpeedGet(&baseSpeed_));
    Check(mode->PitchGet(&basePitch_));
    mode_ = mode;
  }
  const long speed = std::lround(baseSpeed_ * RateFactor(properties.rate));
  const long pitch = std::lround(basePitch_ * PitchFactor(properties.pitch));
  Check(mode->SpeedSet(static_cast<std::uint32_t>(speed)));
  Check(mode->PitchSet(static_cast<std::uint16_t>(pitch)));
  const auto channel = static_cast<std::uint32_t>(properties.volume * 0xFFFF / 100);
  Check(mode->VolumeSet(channel | channel << 16));
}

bool Sapi4Driver::FileVoice(const std::string& voiceName, SpeechFileVoice& voice) const {
  const std::shared_ptr<void> mode = CatalogueObject(catalogue_, voiceName);
  if (!mode) return false;
  voice.engine = SpeechFileVoice::Engine::Sapi4;
  voice.name = UnitSAPI4::NomMode(*std::static_pointer_cast<ModeInfo>(mode));
  return true;
}

}  // namespace ressona
