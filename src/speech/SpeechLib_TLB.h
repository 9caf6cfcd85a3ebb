#pragma once
// TSpVoice: the SAPI 5 voice component placed on the voice chooser. It connects to the
// voice object, forwards calls to it and dispatches its events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Profile.h"
#include "platform/SpeechVoice.h"

namespace ressona {

class TSpVoice {
 public:
  static constexpr std::int32_t SVEAllEvents = 33790;
  static constexpr std::int32_t SVSFlagsAsync = 1;

  TSpVoice(SpeechVoice& voice, Profile& profile);
  // Connects to the running voice object or a new one; throws ComError.
  void Connect();
  bool Connected() const { return connected_; }

  // ISpeechVoice; each connects first when not connected. Throw ComError.
  void SetEventInterests(std::int32_t interests);
  std::unique_ptr<VoiceTokens> GetVoices(const std::u16string& required,
                                         const std::u16string& optional);
  void SetVoice(const std::shared_ptr<VoiceToken>& token);
  std::int32_t Speak(const std::u16string& text, std::int32_t flags);
  std::int32_t Skip(const std::u16string& type, std::int32_t numItems);

  // Runs on the UI thread, after "STATUS" has been written.
  std::function<void(std::int32_t streamNumber, std::int64_t streamPosition)> OnEndStream;
  // Runs on the UI thread as each word is heard: where it starts in the text given to Speak
  // and its length, in UTF-16 units.
  std::function<void(std::int32_t characterPosition, std::int32_t length)> OnWord;

 private:
  void EnsureConnected();
  // UI thread: the voice delivers its events through the loop.
  void DispatchEvent(std::int32_t dispId, std::int32_t streamNumber, std::int64_t position);

  SpeechVoice& voice_;
  Profile& profile_;
  bool connected_ = false;
};

}  // namespace ressona
