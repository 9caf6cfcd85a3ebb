#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ressona {

// One installed voice (SAPI 5 object token). Held by shared_ptr: one reference per holder.
class VoiceToken {
 public:
  virtual ~VoiceToken() = default;
  // Throws ComError.
  virtual std::u16string GetDescription(std::int32_t locale) = 0;
};

// The token collection that GetVoices returns.
class VoiceTokens {
 public:
  virtual ~VoiceTokens() = default;
  virtual std::int32_t Count() = 0;
  // Throws ComError.
  virtual std::shared_ptr<VoiceToken> Item(std::int32_t index) = 0;
};

// The SAPI 5 SpVoice object (ISpeechVoice and its events). UI thread; every call throws
// ComError on failure.
class SpeechVoice {
 public:
  static constexpr std::int32_t kEventEndStream = 2;
  static constexpr std::int32_t kEventWord = 5;
  static constexpr std::int32_t kFlagsAsync = 1;
  // SVEWordBoundary: the interest bit of the Word event.
  static constexpr std::int32_t kWordInterest = 16;

  virtual ~SpeechVoice() = default;
  // Attaches to the running voice object or creates one. Throws ComError when speech is absent.
  virtual void Connect() = 0;
  virtual void SetEventInterests(std::int32_t interests) = 0;
  virtual std::unique_ptr<VoiceTokens> GetVoices(const std::u16string& required,
                                                 const std::u16string& optional) = 0;
  virtual void SetVoice(const std::shared_ptr<VoiceToken>& token) = 0;
  // Queues text behind what is being spoken and returns at once; the stream number.
  virtual std::int32_t Speak(const std::u16string& text, std::int32_t flags) = 0;
  // Skips what remains of everything queued; the number of items skipped.
  virtual std::int32_t Skip(const std::u16string& type, std::int32_t numItems) = 0;
  // The voice's events (dispatch ids 1..10), delivered on the UI thread through the loop,
  // one EndStream per text spoken or skipped to its end.
  using EventSink = std::function<void(std::int32_t dispId, std::int32_t streamNumber,
                                       std::int64_t streamPosition)>;
  virtual void SetEventSink(EventSink sink) = 0;
  // The Word event (dispatch id 5), delivered like the others while the event interests hold
  // SVEWordBoundary, as the word starts to be heard: where it starts in the text given to
  // Speak and how long it is, in UTF-16 units. The stream position is not kept: 0.
  using WordSink = std::function<void(std::int32_t streamNumber, std::int64_t streamPosition,
                                      std::int32_t characterPosition, std::int32_t length)>;
  virtual void SetWordSink(WordSink sink) = 0;

  // Rate, -10..10: each step about 1.12 times faster, 10 three times as fast as 0, the
  // voice's own. Volume, 0..100. Pitch, -10..10 (0 the voice's own), as the XML pitch tag
  // would give it around every text. Each applies to texts spoken from then on; a value out
  // of range fails with E_INVALIDARG.
  virtual void SetRate(std::int32_t rate) = 0;
  virtual void SetVolume(std::int32_t volume) = 0;
  virtual void SetPitch(std::int32_t pitch) = 0;
  // While paused nothing more is heard, of the text being spoken or of those queued behind
  // it; Resume goes on where it held. A Skip while paused ends the texts at once, and the
  // voice stays paused.
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

}  // namespace ressona
