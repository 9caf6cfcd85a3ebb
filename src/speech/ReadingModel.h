#pragma once
// The one door to the current voice: which engine and voice are current, what is being read,
// whether it is paused, and who wants to know when a word is reached, a reading ends or a
// voice is chosen. The engines are reached through their drivers, looked up by the engine
// kind. UI thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/SpeechFile.h"
#include "speech/EngineDriver.h"
#include "speech/VoiceProperties.h"
#include "ui/Timer.h"

namespace ressona {

class ReadingObserver {
 public:
  // A word of the text being read starts to be heard: its offset and length in that text,
  // without the blank the facade appends. From the voices that report words.
  virtual void WordReached(std::size_t /*offset*/, std::size_t /*length*/) {}
  // What was given to the engine has all been heard, or was stopped.
  virtual void ReadingEnded() {}
  // The chooser made a voice current.
  virtual void VoiceChosen() {}

 protected:
  ~ReadingObserver() = default;
};

class ReadingModel {
 public:
  explicit ReadingModel(EventLoop& loop);
  ReadingModel(const ReadingModel&) = delete;
  ReadingModel& operator=(const ReadingModel&) = delete;

  // The current engine kind (tipus::) and voice, by the chooser's names. Only the chooser
  // writes them.
  std::string engineKind;
  std::string voiceName;

  // A driver serves its engine kind from now on, until it is withdrawn.
  void Register(const std::string& kind, EngineDriver& driver);
  void Withdraw(const std::string& kind);

  void AddObserver(ReadingObserver& observer);
  void RemoveObserver(ReadingObserver& observer);

  // Gives the text, with a blank appended, to the current engine, if it can be reached.
  void Speak(const std::string& text);
  // Stops the current engine. A paused engine is resumed, so that what it is given next is
  // heard; the reading in progress has ended.
  void Stop();
  // The engine's own answer, which callers may wait on (see EngineDriver::Status).
  std::int32_t Status();
  // Whether the current engine has something to say, held by a pause included.
  bool Speaking();

  VoiceCapabilities Capabilities() const;
  // Brought into range first. Throws ComError when the engine refuses.
  void Apply(const VoiceProperties& properties);
  // Both false, changing nothing, where the current engine cannot pause; Resume also when
  // nothing is paused. Resume goes to the engine that was paused, even when another is
  // current by then. Throw ComError when the engine fails.
  bool Pause();
  bool Resume();
  bool Paused() const { return paused_ != nullptr; }
  // The current voice for a sound file; false when there is none or its engine cannot say.
  bool FileVoice(SpeechFileVoice& voice) const;
  // The text last given to the engine, without the blank.
  const std::string& Text() const { return text_; }

  // The chooser made voiceName current.
  void VoiceChosen();

 private:
  EngineDriver* Current() const;
  void WordReached(std::size_t offset, std::size_t length);
  // The timer's tick while a reading goes on: the engine tells when it has ended.
  void WatchReading();
  void Ended();

  std::map<std::string, EngineDriver*> drivers_;
  std::vector<ReadingObserver*> observers_;
  EngineDriver* paused_ = nullptr;
  std::string text_;
  bool reading_ = false;
  ui::Timer watch_;
};

}  // namespace ressona
