#include "platform/sim/FakeSapi4.h"

#include <algorithm>
#include <cstring>

namespace ressona::sim {

class FakeSapi4::AudioDevice : public Sapi4AudioDevice {
 public:
  explicit AudioDevice(FakeSapi4& owner) : owner_(owner) {}
  HRESULT DeviceNumSet(std::uint32_t deviceId) override {
    owner_.deviceNum_ = deviceId;
    return S_OK;
  }

 private:
  FakeSapi4& owner_;
};

class FakeSapi4::Central : public Sapi4Central {
 public:
  explicit Central(FakeSapi4& owner) : owner_(owner) {}
  ~Central() override { owner_.DropTexts(this); }
  HRESULT TextData(std::uint32_t, std::uint32_t, const void* data, std::uint32_t size,
                   std::shared_ptr<Sapi4BufNotifySink> notifySink, const Guid&) override {
    owner_.textData_.emplace_back(static_cast<const char*>(data), size);
    owner_.unfinished_.push_back({this, std::move(notifySink)});
    return S_OK;
  }
  HRESULT AudioReset() override {
    ++owner_.audioResets_;
    if (owner_.failAudioReset_ != S_OK) return owner_.failAudioReset_;
    owner_.paused_ = false;
    owner_.DropTexts(this);
    return S_OK;
  }
  HRESULT AudioPause() override {
    owner_.paused_ = true;
    return S_OK;
  }
  HRESULT AudioResume() override {
    owner_.paused_ = false;
    return S_OK;
  }
  HRESULT SpeedGet(std::uint32_t* speed) override {
    if (!speed) return E_POINTER;
    *speed = owner_.speed_;
    return S_OK;
  }
  HRESULT SpeedSet(std::uint32_t speed) override {
    owner_.speed_ = speed;
    return S_OK;
  }
  HRESULT PitchGet(std::uint16_t* pitch) override {
    if (!pitch) return E_POINTER;
    *pitch = owner_.pitch_;
    return S_OK;
  }
  HRESULT PitchSet(std::uint16_t pitch) override {
    owner_.pitch_ = pitch;
    return S_OK;
  }
  HRESULT VolumeSet(std::uint32_t volume) override {
    owner_.volume_ = volume;
    return S_OK;
  }

 private:
  FakeSapi4& owner_;
};

// Hands out the modes as they were when it was made.
class FakeSapi4::Enumerator : public Sapi4Enum {
 public:
  explicit Enumerator(FakeSapi4& owner) : owner_(owner), modes_(owner.modes_) {}

  HRESULT Next(std::uint32_t count, ModeInfo* modes, std::uint32_t* fetched) override {
    std::uint32_t given = 0;
    while (given < count && next_ < modes_.size()) {
      if (owner_.failEnumerationAfter_ >= 0 && handedOut_ >= owner_.failEnumerationAfter_) {
        if (fetched) *fetched = given;
        return E_FAIL;
      }
      Fill(modes_[next_++], modes[given++]);
      ++handedOut_;
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

  HRESULT Select(const Guid& modeId, std::shared_ptr<Sapi4Central>* central,
                 const std::shared_ptr<Sapi4AudioDevice>&) override {
    if (owner_.failSelect_ != S_OK) return owner_.failSelect_;
    bool known = std::any_of(modes_.begin(), modes_.end(),
                             [&modeId](const Mode& mode) { return mode.id == modeId; });
    if (!known) return E_FAIL;
    owner_.selected_.push_back(modeId);
    // A newly opened mode speaks as the mode does by itself.
    owner_.speed_ = kModeSpeed;
    owner_.pitch_ = kModePitch;
    owner_.volume_ = kFullVolume;
    owner_.paused_ = false;
    auto made = std::make_shared<Central>(owner_);
    owner_.centrals_.push_back(made);
    *central = made;
    return S_OK;
  }

 private:
  static void Fill(const Mode& mode, ModeInfo& info) {
    info.fill(0);
    std::memcpy(info.data() + kModeIdOffset, mode.id.bytes.data(), mode.id.bytes.size());
    std::memcpy(info.data() + kModeNameOffset, mode.name.data(),
                std::min(mode.name.size(), kModeNameSize));
  }

  FakeSapi4& owner_;
  std::vector<Mode> modes_;
  std::size_t next_ = 0;
  int handedOut_ = 0;
};

void FakeSapi4::HearWord(std::uint32_t byteOffset) {
  if (!unfinished_.empty() && unfinished_.front().sink)
    unfinished_.front().sink->WordPosition(byteOffset);
}

void FakeSapi4::FinishText() {
  if (unfinished_.empty()) return;
  const Unfinished text = std::move(unfinished_.front());
  unfinished_.pop_front();
  if (text.sink) text.sink->TextDataDone();
}

void FakeSapi4::DropTexts(const Central* central) {
  std::vector<Unfinished> dropped;
  for (auto it = unfinished_.begin(); it != unfinished_.end();) {
    if (it->central != central) {
      ++it;
      continue;
    }
    dropped.push_back(std::move(*it));
    it = unfinished_.erase(it);
  }
  for (const Unfinished& text : dropped)
    if (text.sink) text.sink->TextDataDone();
}

void FakeSapi4::AddMode(std::string name, Guid id) { modes_.push_back({std::move(name), id}); }

int FakeSapi4::OpenCentrals() const {
  return static_cast<int>(std::count_if(centrals_.begin(), centrals_.end(),
                                        [](const auto& central) { return !central.expired(); }));
}

HRESULT FakeSapi4::CreateAudioDestination(std::shared_ptr<Sapi4AudioDevice>* device) {
  if (absent_) return REGDB_E_CLASSNOTREG;
  *device = std::make_shared<AudioDevice>(*this);
  return S_OK;
}

HRESULT FakeSapi4::CreateEnumerator(std::shared_ptr<Sapi4Enum>* enumerator) {
  if (absent_) return REGDB_E_CLASSNOTREG;
  *enumerator = std::make_shared<Enumerator>(*this);
  return S_OK;
}

std::string FakeSapi4::ErrorText(HRESULT code) { return ComResultText(code); }

}  // namespace ressona::sim
