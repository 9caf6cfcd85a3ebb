#include "speech/ReadingModel.h"

#include <algorithm>

namespace ressona {

namespace {

// As often as the main window asks the engines whether they still speak.
constexpr std::uint32_t kWatchIntervalMs = 100;

VoiceProperties InRange(const VoiceProperties& properties) {
  return {std::clamp(properties.rate, -10, 10), std::clamp(properties.pitch, -10, 10),
          std::clamp(properties.volume, 0, 100)};
}

}  // namespace

ReadingModel::ReadingModel(EventLoop& loop) : watch_(loop, kWatchIntervalMs, false) {
  watch_.OnTimer = [this] { WatchReading(); };
}

void ReadingModel::Register(const std::string& kind, EngineDriver& driver) {
  drivers_[kind] = &driver;
  driver.OnWord = [this](std::size_t offset, std::size_t length) { WordReached(offset, length); };
}

void ReadingModel::Withdraw(const std::string& kind) {
  auto found = drivers_.find(kind);
  if (found == drivers_.end()) return;
  found->second->OnWord = nullptr;
  if (paused_ == found->second) paused_ = nullptr;
  drivers_.erase(found);
}

void ReadingModel::AddObserver(ReadingObserver& observer) { observers_.push_back(&observer); }

void ReadingModel::RemoveObserver(ReadingObserver& observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

EngineDriver* ReadingModel::Current() const {
  auto found = drivers_.find(engineKind);
  if (found == drivers_.end() || !found->second->Reachable()) return nullptr;
  return found->second;
}

void ReadingModel::Speak(const std::string& text) {
  EngineDriver* driver = Current();
  if (!driver) return;
  text_ = text;
  driver->Speak(text + ' ');
  reading_ = true;
  watch_.SetEnabled(true);
}

void ReadingModel::Stop() {
  if (EngineDriver* driver = Current()) driver->Stop();
  if (Paused()) Resume();
  if (reading_) Ended();
}

std::int32_t ReadingModel::Status() {
  EngineDriver* driver = Current();
  return driver ? driver->Status() : 0;
}

bool ReadingModel::Speaking() {
  EngineDriver* driver = Current();
  return driver && driver->Busy();
}

VoiceCapabilities ReadingModel::Capabilities() const {
  EngineDriver* driver = Current();
  return driver ? driver->Capabilities() : VoiceCapabilities{};
}

void ReadingModel::Apply(const VoiceProperties& properties) {
  if (EngineDriver* driver = Current()) driver->Apply(InRange(properties));
}

bool ReadingModel::Pause() {
  if (Paused()) return true;
  EngineDriver* driver = Current();
  if (!driver || !driver->Capabilities().pause) return false;
  driver->Pause();
  paused_ = driver;
  return true;
}

bool ReadingModel::Resume() {
  if (!Paused()) return false;
  EngineDriver* driver = paused_;
  paused_ = nullptr;
  driver->Resume();
  return true;
}

bool ReadingModel::FileVoice(SpeechFileVoice& voice) const {
  auto found = drivers_.find(engineKind);
  return found != drivers_.end() && found->second->FileVoice(voiceName, voice);
}

void ReadingModel::VoiceChosen() {
  for (ReadingObserver* observer : std::vector(observers_)) observer->VoiceChosen();
}

void ReadingModel::WordReached(std::size_t offset, std::size_t length) {
  for (ReadingObserver* observer : std::vector(observers_)) observer->WordReached(offset, length);
}

void ReadingModel::WatchReading() {
  // Paused speech has not ended, whatever the engine says of it.
  if (Paused() || Speaking()) return;
  Ended();
}

void ReadingModel::Ended() {
  reading_ = false;
  watch_.SetEnabled(false);
  for (ReadingObserver* observer : std::vector(observers_)) observer->ReadingEnded();
}

}  // namespace ressona
