#pragma once
// The SAPI 5 voice behind the reading model: the voice object the chooser connected, which
// takes the common scale as its own. UI thread.
#include "platform/SpeechVoice.h"
#include "speech/EngineDriver.h"

namespace ressona {

class TFormEscollirSintetitzador;

class Sapi5Driver : public EngineDriver {
 public:
  // The chooser speaks and stops the voice and keeps its tokens in its list.
  Sapi5Driver(TFormEscollirSintetitzador& chooser, SpeechVoice& voice);

  bool Reachable() const override { return true; }
  void Speak(const std::string& text) override;
  void Stop() override;
  std::int32_t Status() override;
  bool Busy() override { return Status() != 0; }
  VoiceCapabilities Capabilities() const override;
  void Pause() override { voice_.Pause(); }
  void Resume() override { voice_.Resume(); }
  void Apply(const VoiceProperties& properties) override;
  bool FileVoice(const std::string& voiceName, SpeechFileVoice& voice) const override;

 private:
  TFormEscollirSintetitzador& chooser_;
  SpeechVoice& voice_;
};

}  // namespace ressona
