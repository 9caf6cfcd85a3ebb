#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ComResult.h"

namespace ressona {

struct Guid {
  std::array<std::uint8_t, 16> bytes{};
  bool operator==(const Guid&) const = default;
};

// TTSMODEINFOA, the ANSI mode-information record, with the two fields the program reads.
constexpr std::size_t kModeInfoSize = 1424;
constexpr std::size_t kModeIdOffset = 540;
constexpr std::size_t kModeNameOffset = 556;
constexpr std::size_t kModeNameSize = 262;
using ModeInfo = std::array<std::uint8_t, kModeInfoSize>;

constexpr std::uint32_t WAVE_MAPPER = 0xFFFFFFFFu;

// IAudioMultiMediaDevice.
class Sapi4AudioDevice {
 public:
  virtual ~Sapi4AudioDevice() = default;
  virtual HRESULT DeviceNumSet(std::uint32_t deviceId) = 0;
};

// ITTSBufNotifySink: what the engine tells of one text given to TextData. Called on the
// engine's own thread, or inside the central's calls (a reset, its release): an implementation
// only hands the news to the UI thread through the loop.
class Sapi4BufNotifySink {
 public:
  virtual ~Sapi4BufNotifySink() = default;
  // A word of the text starts to be heard: where its first byte is in the text.
  virtual void WordPosition(std::uint32_t byteOffset) = 0;
  // Once, last: the text has been heard to its end, or was dropped by a reset or by the
  // release of the central object.
  virtual void TextDataDone() = 0;
};

// ITTSCentralA of one open mode, with the ITTSAttributesA calls on the same object.
class Sapi4Central {
 public:
  virtual ~Sapi4Central() = default;
  // data holds size bytes: the text and its terminating zero. notifySink, when given, hears
  // of this text (notifyIid is then ITTSBufNotifySink's); the engine holds it until its
  // TextDataDone.
  virtual HRESULT TextData(std::uint32_t charset, std::uint32_t flags, const void* data,
                           std::uint32_t size, std::shared_ptr<Sapi4BufNotifySink> notifySink,
                           const Guid& notifyIid) = 0;
  // Stops and drops everything, and ends a pause.
  virtual HRESULT AudioReset() = 0;
  // Holds the speech where it is, and what is queued behind it, until AudioResume.
  virtual HRESULT AudioPause() = 0;
  virtual HRESULT AudioResume() = 0;

  // ITTSAttributesA. Speed in words per minute and pitch in hertz, read before any change as
  // the mode's own; volume with the left channel in the low word and the right one in the
  // high word, 0xFFFF the loudest. Each applies to texts given from then on.
  virtual HRESULT SpeedGet(std::uint32_t* speed) = 0;
  virtual HRESULT SpeedSet(std::uint32_t speed) = 0;
  virtual HRESULT PitchGet(std::uint16_t* pitch) = 0;
  virtual HRESULT PitchSet(std::uint16_t pitch) = 0;
  virtual HRESULT VolumeSet(std::uint32_t volume) = 0;
};

// ITTSEnumA.
class Sapi4Enum {
 public:
  virtual ~Sapi4Enum() = default;
  // S_FALSE with *fetched == 0 at the end of the modes.
  virtual HRESULT Next(std::uint32_t count, ModeInfo* modes, std::uint32_t* fetched) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Select(const Guid& modeId, std::shared_ptr<Sapi4Central>* central,
                         const std::shared_ptr<Sapi4AudioDevice>& audio) = 0;
};

// The SAPI 4 classes the program creates (CoCreateInstance, class context 5). UI thread.
class Sapi4 {
 public:
  virtual ~Sapi4() = default;
  virtual HRESULT CreateAudioDestination(std::shared_ptr<Sapi4AudioDevice>* device) = 0;
  virtual HRESULT CreateEnumerator(std::shared_ptr<Sapi4Enum>* enumerator) = 0;
  // The system's text for a failure code.
  virtual std::string ErrorText(HRESULT code) = 0;
};

}  // namespace ressona
