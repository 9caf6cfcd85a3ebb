#pragma once
// The UPCTV engine behind the reading model. UI thread.
#include "platform/EventLoop.h"
#include "speech/EngineDriver.h"
#include "speech/UnitUPCTV.h"

namespace ressona {

class UpctvDriver : public EngineDriver {
 public:
  // The library's words are reported from now on, through the loop.
  UpctvDriver(UnitUPCTV& upctv, EventLoop& loop);

  bool Reachable() const override { return upctv_.Loaded(); }
  void Speak(const std::string& text) override { upctv_.Read(text.c_str()); }
  void Stop() override { upctv_.Stop(); }
  std::int32_t Status() override { return upctv_.Status(); }
  bool Busy() override { return upctv_.Status() != 0; }
  VoiceCapabilities Capabilities() const override;
  void Pause() override { upctv_.Pause(); }
  void Resume() override;
  // The rate only: 100 the normal speed on the library's 1..255 scale.
  void Apply(const VoiceProperties& properties) override;
  bool FileVoice(const std::string& voiceName, SpeechFileVoice& voice) const override;

 private:
  UnitUPCTV& upctv_;
};

}  // namespace ressona
