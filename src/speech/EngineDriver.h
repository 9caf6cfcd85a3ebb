#pragma once
// What the reading model asks of one kind of engine. Each kind has its driver over the
// engine's own binding; the model looks the current one up by the engine kind. UI thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/SpeechFile.h"
#include "speech/VoiceProperties.h"

namespace ressona {

class EngineDriver {
 public:
  virtual ~EngineDriver() = default;

  // The engine can be given text now: its library is loaded, its mode is open.
  virtual bool Reachable() const = 0;
  // text is Windows-1252, with the blank the facade appends.
  virtual void Speak(const std::string& text) = 0;
  virtual void Stop() = 0;
  // What the engine tells of its speech to callers that wait on it: 0 when done. An engine
  // that cannot be asked (SAPI 4) always answers 0, and callers never wait for it.
  virtual std::int32_t Status() = 0;
  // Whether a text given has not been heard to its end yet, held by a pause included.
  virtual bool Busy() = 0;
  virtual VoiceCapabilities Capabilities() const = 0;
  // Only where Capabilities().pause. Throw ComError when the engine fails. Resume does
  // nothing where the engine holds nothing any more (a library loaded afresh, a mode closed).
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // Properties on the common scale, in range, mapped onto the engine's own; what the engine
  // cannot take is left out. Throws ComError when the engine refuses.
  virtual void Apply(const VoiceProperties& properties) = 0;
  // The voice named voiceName as the sound-file synthesis knows it; false when there is none.
  virtual bool FileVoice(const std::string& voiceName, SpeechFileVoice& voice) const = 0;

  // UI thread: a word of the text last given starts to be heard, as an offset and a length
  // in that text. Set by the model.
  std::function<void(std::size_t offset, std::size_t length)> OnWord;

 protected:
  void Word(std::size_t offset, std::size_t length) {
    if (OnWord) OnWord(offset, length);
  }
};

}  // namespace ressona
