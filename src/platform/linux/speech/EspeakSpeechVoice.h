#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/EventLoop.h"
#include "platform/SpeechVoice.h"
#include "speech/SynthesisService.h"

namespace ressona::linux_ground {

// The description of an espeak-ng voice: "eSpeak NG " and the voice's name without blanks
// around it, which the settings would drop from the chosen voice's name (the voice's code when
// nothing else is left). The chooser lists "SAPI 5 - " and the description, and the setting
// that restores a choice keeps 49 characters, so a description longer than 40 is shortened:
// the name keeps its words before the brackets and puts the voice's code in them ("English
// (Received Pronunciation)" becomes "English (en-GB-x-rp)"), or, when that is still too long,
// the code alone names the voice. Each voice has its own code, so shortened descriptions stay
// apart.
std::u16string VoiceDescription(const SynthesisVoice& voice);

// The SAPI 5 voice on espeak-ng. Texts are spoken one after the other by the process's
// synthesis service; each text's EndStream event reaches the UI thread through the loop.
class EspeakSpeechVoice : public SpeechVoice {
 public:
  explicit EspeakSpeechVoice(EventLoop& loop);
  ~EspeakSpeechVoice() override;
  EspeakSpeechVoice(const EspeakSpeechVoice&) = delete;
  EspeakSpeechVoice& operator=(const EspeakSpeechVoice&) = delete;

  void Connect() override;
  void SetEventInterests(std::int32_t interests) override;
  std::unique_ptr<VoiceTokens> GetVoices(const std::u16string& required,
                                         const std::u16string& optional) override;
  void SetVoice(const std::shared_ptr<VoiceToken>& token) override;
  std::int32_t Speak(const std::u16string& text, std::int32_t flags) override;
  std::int32_t Skip(const std::u16string& type, std::int32_t numItems) override;
  void SetEventSink(EventSink sink) override;

 private:
  struct Events;

  EventLoop& loop_;
  std::shared_ptr<Events> events_;
  std::uint64_t client_ = 0;
  std::string voice_;
  std::int32_t nextStream_ = 1;
};

}  // namespace ressona::linux_ground
