#include "extras/VoiceControls.h"

#include <algorithm>
#include <cmath>

#include "common/Errors.h"
#include "shell/Program.h"
#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona {

namespace {

// As SAPI 5 counts rate: 10 steps make three times as fast.
double RateFactor(std::int32_t rate) { return std::pow(3.0, rate / 10.0); }

// SAPI 4 counts pitch in hertz: ten steps make half an octave.
double PitchFactor(std::int32_t pitch) { return std::pow(2.0, pitch / 20.0); }

// UPCTV's speed scale: 100 the normal rate, 1..255.
constexpr std::int32_t kUpctvNormalSpeed = 100;

VoiceProperties InRange(const VoiceProperties& properties) {
  return {std::clamp(properties.rate, -10, 10), std::clamp(properties.pitch, -10, 10),
          std::clamp(properties.volume, 0, 100)};
}

}  // namespace

VoiceControls::VoiceControls(Program& program) : program_(program) {
  SintetitzadorsTramuc& engines = program.Sintetitzadors;
  engines.OnVoiceChosen = [this] { VoiceChosen(); };
  engines.OnWord = [this](std::size_t offset, std::size_t length) {
    if (OnWord) OnWord(offset, length);
  };
  program.UPCTV.FollowWords(program.platform.loop(), engines.OnWord);
}

VoiceControls::Engine VoiceControls::Current() const {
  const std::string& kind = program_.Sintetitzadors.SintetitzadorActual;
  if (kind == tipus::UPCTV) return program_.UPCTV.Loaded() ? Engine::Upctv : Engine::None;
  // The chooser owns the SAPI engines; it is still being made while it lists UPCTV.
  if (!program_.FormEscollirSintetitzador) return Engine::None;
  if (kind == tipus::SAPI4) return CurrentMode() ? Engine::Sapi4 : Engine::None;
  if (kind == tipus::SAPI5) return Engine::Sapi5;
  return Engine::None;
}

std::shared_ptr<Sapi4Central> VoiceControls::CurrentMode() const {
  if (!program_.FormEscollirSintetitzador) return nullptr;
  return program_.FormEscollirSintetitzador->SAPI4.CentralSAPI4;
}

VoiceCapabilities VoiceControls::Capabilities() const {
  switch (Current()) {
    case Engine::Upctv:
      return {.rate = program_.UPCTV.Entries.upcTVSetSpeed != nullptr,
              .pause = CanPause(Engine::Upctv),
              .words = program_.UPCTV.Entries.upcTVSetWordHandler != nullptr};
    case Engine::Sapi4:
      return {.rate = true, .pitch = true, .volume = true, .pause = true, .words = true};
    case Engine::Sapi5:
      return {.rate = true, .pitch = true, .volume = true, .pause = true, .words = true};
    case Engine::None:
      break;
  }
  return {};
}

void VoiceControls::Apply(const VoiceProperties& properties) {
  const VoiceProperties wanted = InRange(properties);
  switch (Current()) {
    case Engine::Upctv: {
      const auto speed = std::lround(kUpctvNormalSpeed * RateFactor(wanted.rate));
      program_.UPCTV.SetSpeed(static_cast<std::int32_t>(std::clamp<long>(speed, 1, 255)));
      break;
    }
    case Engine::Sapi4:
      ApplySapi4(*CurrentMode(), wanted);
      break;
    case Engine::Sapi5: {
      SpeechVoice& voice = program_.platform.speechVoice();
      voice.SetRate(wanted.rate);
      voice.SetPitch(wanted.pitch);
      voice.SetVolume(wanted.volume);
      break;
    }
    case Engine::None:
      break;
  }
}

void VoiceControls::ApplySapi4(Sapi4Central& mode, const VoiceProperties& properties) {
  Sapi4& sapi4 = program_.platform.sapi4();
  auto check = [&sapi4](HRESULT result) {
    if (result < 0) throw ComError(result, sapi4.ErrorText(result));
  };
  if (sapi4Mode_.lock().get() != &mode) {
    check(mode.SpeedGet(&sapi4Speed_));
    check(mode.PitchGet(&sapi4Pitch_));
    sapi4Mode_ = CurrentMode();
  }
  const long speed = std::lround(sapi4Speed_ * RateFactor(properties.rate));
  const long pitch = std::lround(sapi4Pitch_ * PitchFactor(properties.pitch));
  check(mode.SpeedSet(static_cast<std::uint32_t>(speed)));
  check(mode.PitchSet(static_cast<std::uint16_t>(pitch)));
  const auto channel = static_cast<std::uint32_t>(properties.volume * 0xFFFF / 100);
  check(mode.VolumeSet(channel | channel << 16));
}

void VoiceControls::VoiceChosen() {
  const Preferences& preferences = program_.Preferencies;
  auto saved = preferences.voices.find(program_.Sintetitzadors.VeuActual);
  if (saved != preferences.voices.end()) Apply(saved->second);
}

bool VoiceControls::CanPause(Engine engine) const {
  switch (engine) {
    case Engine::Upctv: {
      // Without its status the program cannot tell that there is something to pause.
      const UpctvEntries& entries = program_.UPCTV.Entries;
      return entries.upcTVPause && entries.upcTVResume && entries.upcTVStatus;
    }
    case Engine::Sapi4:
    case Engine::Sapi5:
      return true;
    case Engine::None:
      break;
  }
  return false;
}

bool VoiceControls::Speaking() const {
  if (program_.Sintetitzadors.StatusSintetitzador() != 0) return true;
  return Current() == Engine::Sapi4 && program_.FormEscollirSintetitzador->SAPI4.Parlant();
}

bool VoiceControls::Pause() {
  if (Paused()) return true;
  const Engine engine = Current();
  if (!CanPause(engine)) return false;
  PauseEngine(engine);
  paused_ = engine;
  return true;
}

bool VoiceControls::Resume() {
  if (!Paused()) return false;
  ResumeEngine(paused_);
  paused_ = Engine::None;
  return true;
}

void VoiceControls::Ended() {
  if (Paused()) Resume();
}

void VoiceControls::PauseEngine(Engine engine) {
  switch (engine) {
    case Engine::Upctv:
      program_.UPCTV.Entries.upcTVPause();
      break;
    case Engine::Sapi4: {
      const HRESULT result = CurrentMode()->AudioPause();
      if (result < 0) throw ComError(result, program_.platform.sapi4().ErrorText(result));
      break;
    }
    case Engine::Sapi5:
      program_.platform.speechVoice().Pause();
      break;
    case Engine::None:
      break;
  }
}

// The engine may have changed its state since the pause: a UPCTV library loaded afresh on a
// change of voice, or a SAPI 4 mode closed, holds nothing any more.
void VoiceControls::ResumeEngine(Engine engine) {
  switch (engine) {
    case Engine::Upctv:
      if (program_.UPCTV.Loaded() && program_.UPCTV.Entries.upcTVResume)
        program_.UPCTV.Entries.upcTVResume();
      break;
    case Engine::Sapi4:
      if (std::shared_ptr<Sapi4Central> mode = CurrentMode()) {
        const HRESULT result = mode->AudioResume();
        if (result < 0) throw ComError(result, program_.platform.sapi4().ErrorText(result));
      }
      break;
    case Engine::Sapi5:
      program_.platform.speechVoice().Resume();
      break;
    case Engine::None:
      break;
  }
}

}  // namespace ressona
