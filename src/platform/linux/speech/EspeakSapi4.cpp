#include "speech/EspeakSapi4.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/Text.h"
#include "companions/synthesis/SynthesisService.h"
#include "speech/Sapi4Modes.h"

namespace ressona::linux_ground {

namespace {

constexpr std::uint32_t CHARSET_TEXT = 0;
constexpr int kRate = 175;
// The pitch every mode reports as its own: espeak-ng moves a voice's pitch relative to the
// voice, so the figure only anchors the scale. Half an octave either way spans espeak-ng's
// pitch settings from 0 to 100.
constexpr std::uint16_t kNominalPitch = 100;
constexpr std::uint16_t kLoudest = 0xFFFF;

class AudioDestination : public Sapi4AudioDevice {
 public:
  // Only the wave mapper: the synthesis service's sink is the one way out.
  HRESULT DeviceNumSet(std::uint32_t deviceId) override {
    return deviceId == WAVE_MAPPER ? S_OK : E_INVALIDARG;
  }
};

// One open mode: a client of the synthesis service, so that a reset silences this mode's
// speech and nobody else's. Its speed stretches the speech in time from the normal 175 words
// per minute; its pitch and volume are espeak-ng's settings.
class Central : public Sapi4Central {
 public:
  explicit Central(std::string voice)
      : voice_(std::move(voice)), client_(SynthesisService::Instance().AddClient()) {}
  // Closing a mode silences it.
  ~Central() override { SynthesisService::Instance().RemoveClient(client_); }
  Central(const Central&) = delete;
  Central& operator=(const Central&) = delete;

  HRESULT TextData(std::uint32_t charset, std::uint32_t flags, const void* data,
                   std::uint32_t size, std::shared_ptr<Sapi4BufNotifySink> notifySink,
                   const Guid&) override {
    if (charset != CHARSET_TEXT || flags != 0) return E_NOTIMPL;
    if (!data && size > 0) return E_POINTER;
    const char* bytes = static_cast<const char*>(data);
    std::string text(bytes, std::find(bytes, bytes + size, '\0'));
    if (text.empty()) {
      if (notifySink) notifySink->TextDataDone();
      return S_OK;
    }
    Utterance utterance;
    if (notifySink) {
      // The synthesis service's worker thread. Each Windows-1252 byte is one character of
      // the UTF-8 text espeak-ng counts in.
      utterance.onWord = [notifySink](int position, int) {
        notifySink->WordPosition(static_cast<std::uint32_t>(position));
      };
      utterance.onEnd = [notifySink](bool, std::int64_t) { notifySink->TextDataDone(); };
    }
    utterance.text = AnsiToUtf8(text);
    utterance.voice = voice_;
    utterance.rate = kRate;
    utterance.tempo = static_cast<double>(speed_) / kRate;
    utterance.pitch =
        static_cast<int>(std::lround(50 + 100 * std::log2(pitch_ / double(kNominalPitch))));
    utterance.volume = volume_;
    SynthesisService::Instance().Queue(client_, std::move(utterance));
    return S_OK;
  }

  HRESULT AudioReset() override {
    SynthesisService::Instance().Cancel(client_);
    SynthesisService::Instance().Resume(client_);
    return S_OK;
  }

  HRESULT AudioPause() override {
    SynthesisService::Instance().Pause(client_);
    return S_OK;
  }

  HRESULT AudioResume() override {
    SynthesisService::Instance().Resume(client_);
    return S_OK;
  }

  HRESULT SpeedGet(std::uint32_t* speed) override {
    if (!speed) return E_POINTER;
    *speed = speed_;
    return S_OK;
  }

  // A third of the normal speed to three times it, as the SAPI 5 voice's rates.
  HRESULT SpeedSet(std::uint32_t speed) override {
    if (speed < kRate / 3 || speed > kRate * 3) return E_INVALIDARG;
    speed_ = speed;
    return S_OK;
  }

  HRESULT PitchGet(std::uint16_t* pitch) override {
    if (!pitch) return E_POINTER;
    *pitch = pitch_;
    return S_OK;
  }

  HRESULT PitchSet(std::uint16_t pitch) override {
    if (pitch < kNominalPitch / 2 || pitch > kNominalPitch * 2) return E_INVALIDARG;
    pitch_ = pitch;
    return S_OK;
  }

  // The louder channel counts: the speech is mono.
  HRESULT VolumeSet(std::uint32_t volume) override {
    const std::uint32_t louder = std::max(volume & kLoudest, volume >> 16);
    volume_ = static_cast<int>(louder * 100 / kLoudest);
    return S_OK;
  }

 private:
  std::string voice_;
  SynthesisClient client_;
  std::uint32_t speed_ = kRate;
  std::uint16_t pitch_ = kNominalPitch;
  int volume_ = 100;
};

// Hands out the registry as it was read when the enumerator was made.
class Enumerator : public Sapi4Enum {
 public:
  explicit Enumerator(std::vector<Sapi4Mode> modes) : modes_(std::move(modes)) {}

  HRESULT Next(std::uint32_t count, ModeInfo* modes, std::uint32_t* fetched) override {
    if (!modes && count > 0) return E_POINTER;
    std::uint32_t given = 0;
    for (; given < count && next_ < modes_.size(); ++given) Fill(modes_[next_++], modes[given]);
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

  HRESULT Select(const Guid& modeId, std::shared_ptr<Sapi4Central>* central,
                 const std::shared_ptr<Sapi4AudioDevice>&) override {
    if (!central) return E_POINTER;
    auto mode = std::find_if(modes_.begin(), modes_.end(),
                             [&](const Sapi4Mode& each) { return each.id == modeId; });
    if (mode == modes_.end()) return E_INVALIDARG;
    *central = std::make_shared<Central>(mode->voice);
    return S_OK;
  }

 private:
  static void Fill(const Sapi4Mode& mode, ModeInfo& info) {
    info.fill(0);
    std::memcpy(info.data() + kModeIdOffset, mode.id.bytes.data(), mode.id.bytes.size());
    std::memcpy(info.data() + kModeNameOffset, mode.name.data(),
                std::min(mode.name.size(), kModeNameSize));
  }

  std::vector<Sapi4Mode> modes_;
  std::size_t next_ = 0;
};

}  // namespace

EspeakSapi4::EspeakSapi4(std::filesystem::path modesFile, std::ostream& warnings)
    : modesFile_(std::move(modesFile)), warnings_(warnings) {}

HRESULT EspeakSapi4::CreateAudioDestination(std::shared_ptr<Sapi4AudioDevice>* device) {
  if (!device) return E_POINTER;
  *device = std::make_shared<AudioDestination>();
  return S_OK;
}

HRESULT EspeakSapi4::CreateEnumerator(std::shared_ptr<Sapi4Enum>* enumerator) {
  if (!enumerator) return E_POINTER;
  SynthesisService& service = SynthesisService::Instance();
  try {
    service.Start();
  } catch (const std::runtime_error& error) {
    warnings_ << "ressona: no SAPI 4 modes: " << error.what() << "\n";
    return E_FAIL;
  }
  *enumerator = std::make_shared<Enumerator>(
      ReadSapi4Modes(modesFile_, service.Voices(), service.Variants(), warnings_));
  return S_OK;
}

std::string EspeakSapi4::ErrorText(HRESULT code) { return ComResultText(code); }

}  // namespace ressona::linux_ground
