#pragma once
// The SAPI 4 engines behind the reading model: the mode the chooser selected. UI thread.
#include <cstdint>
#include <memory>

#include "platform/Sapi4.h"
#include "speech/EngineDriver.h"
#include "speech/UnitSAPI4.h"
#include "ui/Control.h"

namespace ressona {

class Sapi4Driver : public EngineDriver {
 public:
  // catalogue: the chooser's list, whose items keep each mode's ModeInfo.
  Sapi4Driver(UnitSAPI4& sapi4, Sapi4& engine, const ui::ComboBox& catalogue);

  bool Reachable() const override { return sapi4_.CentralSAPI4 != nullptr; }
  void Speak(const std::string& text) override { sapi4_.Parla(text); }
  void Stop() override { sapi4_.Para(); }
  std::int32_t Status() override { return 0; }
  bool Busy() override { return sapi4_.Parlant(); }
  VoiceCapabilities Capabilities() const override;
  void Pause() override;
  void Resume() override;
  // Rate and pitch as factors on the mode's own speed and pitch, read before the first
  // change; the volume on both channels.
  void Apply(const VoiceProperties& properties) override;
  bool FileVoice(const std::string& voiceName, SpeechFileVoice& voice) const override;

 private:
  void Check(HRESULT result) const;

  UnitSAPI4& sapi4_;
  Sapi4& engine_;
  const ui::ComboBox& catalogue_;
  // The mode last given properties, with its own speed and pitch as read before the first
  // change: every change is counted from those.
  std::weak_ptr<Sapi4Central> mode_;
  std::uint32_t baseSpeed_ = 0;
  std::uint16_t basePitch_ = 0;
};

}  // namespace ressona
