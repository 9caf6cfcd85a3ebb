#include "speech/AudioSink.h"

#include <stdexcept>

#include "speech/SynthesisService.h"

namespace ressona::linux_ground {

void AnnounceAudioSink() {
  try {
    SynthesisService::Instance().Start();
  } catch (const std::runtime_error&) {
    // EspeakSpeechVoice::Connect tries again and reports the reason to the user.
  }
}

}  // namespace ressona::linux_ground
