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

// ITTSCentralA of one open mode.
class Sapi4Central {
 public:
  virtual ~Sapi4Central() = default;
  // data holds size bytes: the text and its terminating zero.
  virtual HRESULT TextData(std::uint32_t charset, std::uint32_t flags, const void* data,
                           std::uint32_t size, void* notifySink, const Guid& notifyIid) = 0;
  virtual HRESULT AudioReset() = 0;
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
