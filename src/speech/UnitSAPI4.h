#pragma once
// The program's side of a SAPI 4 engine: opening, enumerating and selecting modes, and
// speaking and stopping with the selected one. Every failure code raises ComError.
#include <memory>
#include <string>

#include "platform/Sapi4.h"

namespace ressona {

class UnitSAPI4 {
 public:
  explicit UnitSAPI4(Sapi4& sapi4) : sapi4_(sapi4) {}

  std::shared_ptr<Sapi4AudioDevice> DispositiuAudioSAPI4;
  std::shared_ptr<Sapi4Enum> EnumeradorSAPI4;
  std::shared_ptr<Sapi4Central> CentralSAPI4;

  // Creates the audio destination (set to the wave mapper) and the enumerator, and rewinds it.
  void Obre();
  // The next mode, or false at the end of the modes.
  bool SeguentMode(ModeInfo& mode);
  // Closes the mode selected before, then opens this one.
  void SeleccionaMode(const ModeInfo& mode);
  // With no mode open (a failed selection) both do nothing.
  void Parla(const std::string& text);
  void Para();

  // szModeName up to its first zero byte, at most 262 characters.
  static std::string NomMode(const ModeInfo& mode);

 private:
  void Check(HRESULT result);

  Sapi4& sapi4_;
};

}  // namespace ressona
