#pragma once
// The program's side of a SAPI 4 engine: opening, enumerating and selecting modes, and
// speaking and stopping with the selected one. Every failure code raises ComError.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/EventLoop.h"
#include "platform/Sapi4.h"

namespace ressona {

class UnitSAPI4 {
 public:
  UnitSAPI4(Sapi4& sapi4, EventLoop& loop) : sapi4_(sapi4), loop_(loop) {}
  UnitSAPI4(const UnitSAPI4&) = delete;
  UnitSAPI4& operator=(const UnitSAPI4&) = delete;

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

  // Whether a text given to Parla has not yet been reported done: it is being spoken, waits
  // its turn or is held by a pause. The buffer notify sink of each text tells.
  bool Parlant() const { return unfinished_ > 0; }
  // UI thread, through the loop: a word of a text given to Parla starts to be heard; where it
  // starts in that text and its length, up to the next blank.
  std::function<void(std::size_t offset, std::size_t length)> OnWord;

  // szModeName up to its first zero byte, at most 262 characters.
  static std::string NomMode(const ModeInfo& mode);

 private:
  class TextNotifications;
  void Check(HRESULT result);

  Sapi4& sapi4_;
  EventLoop& loop_;
  int unfinished_ = 0;
  // Held by the tasks the sinks post only as a weak reference: they do nothing once this is
  // gone.
  std::shared_ptr<UnitSAPI4*> self_ = std::make_shared<UnitSAPI4*>(this);
};

}  // namespace ressona
