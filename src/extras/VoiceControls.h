#pragma once
// Rate, pitch, volume, pause and the word being spoken, for the current voice of whichever
// engine is current. UI thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "extras/Preferences.h"

namespace ressona {

struct Program;
class Sapi4Central;

// What the current voice can take.
struct VoiceCapabilities {
  bool rate = false;
  bool pitch = false;
  bool volume = false;
  bool pause = false;
  bool words = false;  // reports the word it is speaking
  bool operator==(const VoiceCapabilities&) const = default;
};

class VoiceControls {
 public:
  explicit VoiceControls(Program& program);
  VoiceCapabilities Capabilities() const;
  // Applies to what the current voice speaks from now on; what the voice cannot take is left
  // out, and values out of range are brought to the nearest end. Throws ComError when the
  // engine refuses.
  void Apply(const VoiceProperties& properties);
  // The current voice was chosen: applies its saved properties, if it has any.
  void VoiceChosen();
  // Both return false, and change nothing, where the current engine cannot pause; Resume
  // also when nothing is paused. Resume goes to the engine that was paused, even when another
  // is current by then. Throw ComError when the engine fails.
  bool Pause();
  bool Resume();
  bool Paused() const { return paused_ != Engine::None; }
  // Whether the current engine has something to say, held by a pause included: the facade's
  // status, and for SAPI 4, for which the facade always answers 0, the texts the mode has not
  // yet reported done.
  bool Speaking() const;
  // The speech ended or was stopped: nothing is paused any more. A paused engine is resumed,
  // so that what it is given next is heard.
  void Ended();
  // UI thread: the word being spoken, as an offset and a length in the text last given to the
  // engines, without the blank they add. From the voices that report words (Capabilities).
  std::function<void(std::size_t offset, std::size_t length)> OnWord;

 private:
  enum class Engine { None, Upctv, Sapi4, Sapi5 };
  // The engine the facade routes to now, when it can be reached.
  Engine Current() const;
  std::shared_ptr<Sapi4Central> CurrentMode() const;
  bool CanPause(Engine engine) const;
  void PauseEngine(Engine engine);
  void ResumeEngine(Engine engine);
  void ApplySapi4(Sapi4Central& mode, const VoiceProperties& properties);

  Program& program_;
  Engine paused_ = Engine::None;
  // The SAPI 4 mode last given properties, with its own speed and pitch as read before the
  // first change: every change is counted from those.
  std::weak_ptr<Sapi4Central> sapi4Mode_;
  std::uint32_t sapi4Speed_ = 0;
  std::uint16_t sapi4Pitch_ = 0;
};

}  // namespace ressona
