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
  static constexpr std::int32_t kFlagsAsync = 1;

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
};

}  // namespace ressona
