#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SpeechVoice.h"
#include "platform/sim/EventQueue.h"

namespace ressona::sim {

class SimWorld;
class SimLoop;

// SAPI 5's SpVoice for one copy. Texts are spoken one after the other, each for 10 virtual
// ms per character (at least 50 ms) at rate 0, 3^(rate/10) times faster at another rate. The
// end of each text, or its skipping, is posted to the copy's loop as an EndStream event; no
// event is ever delivered inside a call. Each word (a run of characters other than blanks,
// tabs and line ends) has its Word event at its share of the text's time: a word starting
// halfway into the text is heard halfway through. While paused, virtual time passes the
// voice by.
class FakeSpeechVoice : public SpeechVoice {
 public:
  FakeSpeechVoice(SimWorld& world, SimLoop& loop, std::string copyName);
  ~FakeSpeechVoice() override;

  // Connect() then fails with "Class not registered", and every later call fails too.
  void SetConnectFails(bool fails) { connectFails_ = fails; }
  void AddVoice(std::u16string description);
  // Item(index) of the token collections throws ComError.
  void FailItemAt(int index) { failItemAt_ = index; }

  const std::vector<std::u16string>& Spoken() const { return spoken_; }
  int SkipCount() const { return skipCount_; }
  std::int32_t EventInterests() const { return eventInterests_; }
  // The description of the voice set by SetVoice; empty when none was set.
  const std::u16string& CurrentVoice() const { return currentVoice_; }
  bool Connected() const { return connected_; }
  // A text is being spoken now, or held by a pause.
  bool Speaking() const;
  std::int32_t Rate() const { return rate_; }
  std::int32_t Volume() const { return volume_; }
  std::int32_t Pitch() const { return pitch_; }
  bool Paused() const { return paused_; }

  void Connect() override;
  void SetEventInterests(std::int32_t interests) override;
  std::unique_ptr<VoiceTokens> GetVoices(const std::u16string& required,
                                         const std::u16string& optional) override;
  void SetVoice(const std::shared_ptr<VoiceToken>& token) override;
  std::int32_t Speak(const std::u16string& text, std::int32_t flags) override;
  std::int32_t Skip(const std::u16string& type, std::int32_t numItems) override;
  void SetEventSink(EventSink sink) override { sink_ = std::move(sink); }
  void SetWordSink(WordSink sink) override { wordSink_ = std::move(sink); }
  void SetRate(std::int32_t rate) override;
  void SetVolume(std::int32_t volume) override;
  void SetPitch(std::int32_t pitch) override;
  void Pause() override;
  void Resume() override;

  // SVSFPurgeBeforeSpeak: ends what is queued before speaking the new text.
  static constexpr std::int32_t kFlagsPurgeBeforeSpeak = 2;

 private:
  struct Utterance {
    std::int32_t stream;
    std::uint64_t end;  // world time (Elapsed)
  };
  // A Word or EndStream event still to come. Not on the loop while paused.
  struct Pending {
    std::uint64_t id;
    std::uint64_t due;  // world time (Elapsed)
    std::function<void()> deliver;
    EventKey key;
  };
  void CheckConnected() const;
  static void CheckRange(std::int32_t value, std::int32_t lowest, std::int32_t highest);
  // The time the voice has reached: frozen while paused.
  std::uint64_t VoiceTime() const;
  void Schedule(std::uint64_t due, std::function<void()> deliver);
  void PostPending(Pending& pending);
  // Ends every queued text now; their EndStream events are posted in queue order.
  std::int32_t EndAll();
  void DeliverEndStream(std::int32_t stream);
  void DeliverWord(std::int32_t stream, std::int32_t position, std::int32_t length);

  SimWorld& world_;
  SimLoop& loop_;
  std::string copyName_;
  bool connectFails_ = false;
  bool connected_ = false;
  int failItemAt_ = -1;
  std::vector<std::shared_ptr<VoiceToken>> voices_;
  std::vector<std::u16string> spoken_;
  int skipCount_ = 0;
  std::int32_t eventInterests_ = 0;
  std::u16string currentVoice_;
  std::int32_t lastStream_ = 0;
  std::deque<Utterance> queue_;
  std::deque<Pending> pending_;
  std::uint64_t nextPending_ = 1;
  EventSink sink_;
  WordSink wordSink_;
  std::int32_t rate_ = 0;
  std::int32_t volume_ = 100;
  std::int32_t pitch_ = 0;
  bool paused_ = false;
  std::uint64_t pausedAt_ = 0;
};

}  // namespace ressona::sim
