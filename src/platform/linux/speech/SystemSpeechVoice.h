#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "companions/synthesis/SynthesisService.h"
#include "platform/EventLoop.h"
#include "platform/SpeechVoice.h"
#include "speech/FestivalEngine.h"
#include "speech/SpeechDispatcherVoices.h"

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

// The SAPI 5 voice object's stand-in over the system's voices: espeak-ng's and
// speech-dispatcher's. Texts for an espeak-ng voice are spoken one after the other by the
// process's synthesis service; each text's EndStream event, and each word's Word event as the
// word is heard, reach the UI thread through the loop. The rate stretches the speech in time, the
// pitch and volume are espeak-ng's own settings.
// Beside espeak-ng's voices it lists speech-dispatcher's (SpeechDispatcherVoices), unless
// RESSONA_SPEECHD is "0": a text goes to the owner of the voice chosen when it is given.
// speech-dispatcher's voices speak through its own audio output, always asynchronously, and
// report each word as speech-dispatcher reaches it; a Skip, Pause or Resume goes to both
// owners.
// Beside them, where Festival and festvox-ca-ona-hts are installed, it lists Festival's Catalan
// voice Ona ("Festival Ona (ca)", FestivalEngine): its texts are synthesised a sentence at a
// time on Festival's own thread and heard through the synthesis service like espeak-ng's, each
// sentence as soon as it is ready, so pause, skip, rate and words go as they do for espeak-ng.
// Its pitch is a shift of the whole sound.
class SystemSpeechVoice : public SpeechVoice {
 public:
  explicit SystemSpeechVoice(EventLoop& loop);
  ~SystemSpeechVoice() override;
  SystemSpeechVoice(const SystemSpeechVoice&) = delete;
  SystemSpeechVoice& operator=(const SystemSpeechVoice&) = delete;

  void Connect() override;
  void SetEventInterests(std::int32_t interests) override;
  std::unique_ptr<VoiceTokens> GetVoices(const std::u16string& required,
                                         const std::u16string& optional) override;
  void SetVoice(const std::shared_ptr<VoiceToken>& token) override;
  std::int32_t Speak(const std::u16string& text, std::int32_t flags) override;
  std::int32_t Skip(const std::u16string& type, std::int32_t numItems) override;
  void SetEventSink(EventSink sink) override;
  void SetWordSink(WordSink sink) override;
  void SetRate(std::int32_t rate) override;
  void SetVolume(std::int32_t volume) override;
  void SetPitch(std::int32_t pitch) override;
  void Pause() override;
  void Resume() override;

 private:
  struct Events;
  void ConnectSpeechDispatcher();
  // Ends Festival's texts at their next sentence; the service's Cancel silences them.
  void CancelFestival();

  EventLoop& loop_;
  std::shared_ptr<Events> events_;
  std::uint64_t client_ = 0;
  std::string voice_;
  std::unique_ptr<SpeechDispatcherVoices> speechDispatcher_;  // null when left out
  std::shared_ptr<SpeechDispatcherVoiceToken> speechDispatcherVoice_;  // null: espeak-ng's
  bool ona_ = false;
  std::vector<std::weak_ptr<FestivalSpeech>> festivalSpeeches_;  // held by their utterances
  std::int32_t nextStream_ = 1;
  std::int32_t rate_ = 0;
  std::int32_t volume_ = 100;
  std::int32_t pitch_ = 0;
};

}  // namespace ressona::linux_ground
