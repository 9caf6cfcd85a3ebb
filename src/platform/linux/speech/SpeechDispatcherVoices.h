#pragma once
#include <chrono>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/SpeechVoice.h"
#include "speech/SpeechDispatcherConnection.h"

namespace ressona::linux_ground {

// The description of each listed voice, in the order given: "Speech Dispatcher ", the module
// and the voice's name, e.g. "Speech Dispatcher espeak-ng Catalan". Like espeak-ng's own, each
// fits 40 characters (the 49 of the voice setting, less "SAPI 5 - "), has no blanks at its
// ends, and differs from every other in Windows-1252, the form the setting keeps: a name too
// long keeps its words before the brackets and puts the language in them, else the language
// stands for it; a description already taken gets a number.
std::vector<std::u16string> SpeechDispatcherDescriptions(
    const std::vector<SpeechDispatcherVoice>& voices);

// The voice token of a speech-dispatcher voice.
class SpeechDispatcherVoiceToken : public VoiceToken {
 public:
  SpeechDispatcherVoiceToken(SpeechDispatcherVoice voice, std::u16string description)
      : voice_(std::move(voice)), description_(std::move(description)) {}
  std::u16string GetDescription(std::int32_t) override { return description_; }
  const SpeechDispatcherVoice& Voice() const { return voice_; }

 private:
  SpeechDispatcherVoice voice_;
  std::u16string description_;
};

// The SSML that a text is spoken as, from the UTF-16 unit `from` on: a mark before each word,
// named by where the word starts in the whole text and its length, in UTF-16 units ("12:5"),
// and one named "end" after the last. speech-dispatcher reports each mark as its speech
// reaches it.
std::string SpeechDispatcherSsml(const std::u16string& text, std::size_t from = 0);

// The speech-dispatcher half of the SAPI 5 voice: its voices as tokens, and the texts given to
// them, one at a time, so that each text has one end, in order, and a Skip drops the rest
// before speech-dispatcher sees it. speech-dispatcher plays the sound itself, through its own
// audio output. UI thread, except where a comment says otherwise.
class SpeechDispatcherVoices {
 public:
  // UI thread, through the loop: the text given with this stream number ended, was skipped or
  // could not be spoken.
  using EndHandler = std::function<void(std::int32_t stream)>;
  // UI thread, through the loop: the speech of that text reached the word at `position`, of
  // `length`, both in UTF-16 units of the text.
  using WordHandler =
      std::function<void(std::int32_t stream, std::int32_t position, std::int32_t length)>;

  // Starts connecting at once, away from the UI thread.
  SpeechDispatcherVoices(EventLoop& loop, EndHandler onEnd, WordHandler onWord);
  ~SpeechDispatcherVoices();
  SpeechDispatcherVoices(const SpeechDispatcherVoices&) = delete;
  SpeechDispatcherVoices& operator=(const SpeechDispatcherVoices&) = delete;

  // Waits at most `bound` for the server; none when it did not answer by then.
  std::vector<std::shared_ptr<VoiceToken>> Tokens(std::chrono::milliseconds bound);

  // Queues the text behind those not yet ended; returns at once.
  void Speak(std::int32_t stream, const SpeechDispatcherSettings& settings,
             const std::u16string& text);
  // Ends every text: those waiting at once, the one being spoken when speech-dispatcher says it
  // stopped (at once too while paused, as speech-dispatcher holds it silent). How many.
  int Skip();
  // Silences the text being spoken and holds it and those behind it; Resume speaks it again
  // from the word it had reached. speech-dispatcher's own pause is not used (see Cancel).
  void Pause();
  void Resume();

  // Where the kept voice list lives: $XDG_CACHE_HOME/ressona (~/.cache/ressona).
  static std::filesystem::path ListFile();

  struct Speech;

 private:
  std::shared_ptr<Speech> speech_;
};

}  // namespace ressona::linux_ground
