#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Sapi4.h"

namespace ressona::sim {

// SAPI 4 for one copy: an audio destination, a mode enumerator over the modes added, and a
// central object per selected mode, each recording what it is asked. Every mode starts at its
// own speed, kModeSpeed words per minute, and pitch, kModePitch hertz, at full volume. Texts
// are heard only as the test says (HearWord, FinishText); a reset or the release of a central
// object drops its texts, each text's notify sink hearing TextDataDone inside that call.
class FakeSapi4 : public Sapi4 {
 public:
  static constexpr std::uint32_t kModeSpeed = 150;
  static constexpr std::uint16_t kModePitch = 120;
  static constexpr std::uint32_t kFullVolume = 0xFFFFFFFFu;

  // name: Windows-1252, up to 262 bytes (at 262 the record holds no terminating zero).
  void AddMode(std::string name, Guid id);
  // No SAPI 4 installed: creating its objects fails with REGDB_E_CLASSNOTREG.
  void SetAbsent(bool absent) { absent_ = absent; }
  // Next fails with E_FAIL once n modes have been handed out.
  void FailEnumerationAfter(int n) { failEnumerationAfter_ = n; }
  void FailSelect(HRESULT code) { failSelect_ = code; }
  void FailAudioReset(HRESULT code) { failAudioReset_ = code; }

  // The last device number the audio destination was given.
  std::optional<std::uint32_t> DeviceNum() const { return deviceNum_; }
  // The mode ids selected, in order.
  const std::vector<Guid>& Selected() const { return selected_; }
  // Central objects still alive.
  int OpenCentrals() const;
  // Each TextData block, exactly the size bytes received (the terminating zero included).
  const std::vector<std::string>& TextData() const { return textData_; }
  int AudioResetCount() const { return audioResets_; }
  // The attributes of the mode selected last, and whether it is paused.
  std::uint32_t Speed() const { return speed_; }
  std::uint16_t Pitch() const { return pitch_; }
  std::uint32_t Volume() const { return volume_; }
  bool Paused() const { return paused_; }
  // The oldest text not yet done: one of its words starts to be heard, or it ends.
  void HearWord(std::uint32_t byteOffset);
  void FinishText();

  HRESULT CreateAudioDestination(std::shared_ptr<Sapi4AudioDevice>* device) override;
  HRESULT CreateEnumerator(std::shared_ptr<Sapi4Enum>* enumerator) override;
  std::string ErrorText(HRESULT code) override;

 private:
  class AudioDevice;
  class Enumerator;
  class Central;
  struct Mode {
    std::string name;
    Guid id;
  };
  struct Unfinished {
    const Central* central;
    std::shared_ptr<Sapi4BufNotifySink> sink;  // null: none was given
  };
  void DropTexts(const Central* central);

  std::vector<Mode> modes_;
  bool absent_ = false;
  int failEnumerationAfter_ = -1;
  HRESULT failSelect_ = S_OK;
  HRESULT failAudioReset_ = S_OK;
  std::optional<std::uint32_t> deviceNum_;
  std::vector<Guid> selected_;
  std::vector<std::weak_ptr<Central>> centrals_;
  std::vector<std::string> textData_;
  std::deque<Unfinished> unfinished_;
  int audioResets_ = 0;
  std::uint32_t speed_ = kModeSpeed;
  std::uint16_t pitch_ = kModePitch;
  std::uint32_t volume_ = kFullVolume;
  bool paused_ = false;
};

}  // namespace ressona::sim
