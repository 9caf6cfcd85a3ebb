#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SpeechGrounds.h"
#include "support/RunLoopUntil.h"

namespace ressona::contract {
namespace {

constexpr std::int32_t kAsync = SpeechVoice::kFlagsAsync;
constexpr std::int32_t kEndStream = SpeechVoice::kEventEndStream;
const std::u16string kShort = u"Bon dia.";
const std::u16string kOther = u"Fins dem\u00E0, amics.";
const std::u16string kLong =
    u"Hi havia una vegada un pastor que vivia a la muntanya amb el seu ramat d'ovelles.";

using Event = std::pair<std::int32_t, std::int32_t>;  // dispatch id, stream number
using Events = std::vector<Event>;

template <typename Ground>
class SpeechVoiceContract : public testing::Test {
 protected:

  void SetUp() override {
    if constexpr (requires { Ground::Missing(); }) {
      if (const std::string missing = Ground::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    }
    voice().Connect();
    voice().SetEventSink([this](std::int32_t dispId, std::int32_t stream, std::int64_t) {
      events_.emplace_back(dispId, stream);
    });
  }

  SpeechVoice& voice() { return ground_.voice(); }
  // Far above the longest text here; reached only when an end of speech never comes.
  testing::AssertionResult RunUntilEvents(std::size_t count) {
    if (test::RunLoopUntil(ground_.loop(), [&] { return events_.size() >= count; },
                           std::chrono::seconds(30)))
      return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << events_.size() << " of " << count << " events came within 30 s";
  }

  Events events_;
  Ground ground_;
};

TYPED_TEST_SUITE(SpeechVoiceContract, SpeechGroundTypes);

TYPED_TEST(SpeechVoiceContract, ListsVoicesByReadableDescriptionAndSpeaksWithOne) {
  auto tokens = this->voice().GetVoices(u"", u"");
  ASSERT_GT(tokens->Count(), 0);
  std::shared_ptr<VoiceToken> known;
  for (std::int32_t i = 0; i < tokens->Count(); ++i) {
    std::shared_ptr<VoiceToken> token = tokens->Item(i);
    std::u16string description = token->GetDescription(0);
    EXPECT_FALSE(description.empty()) << i;
    if (description == TypeParam::KnownVoice()) known = token;
  }
  ASSERT_NE(known, nullptr);

  this->voice().SetVoice(known);
  std::int32_t stream = this->voice().Speak(kShort, kAsync);
  ASSERT_TRUE(this->RunUntilEvents(1));
  EXPECT_EQ(this->events_, (Events{{kEndStream, stream}}));
}

// Were Speak to wait for the end, Skip would find nothing left to skip.
TYPED_TEST(SpeechVoiceContract, SpeakReturnsWhileItsTextIsStillToBeHeard) {
  std::int32_t stream = this->voice().Speak(kLong, kAsync);
  EXPECT_TRUE(this->events_.empty());
  EXPECT_EQ(this->voice().Skip(u"Sentence", 1), 1);
  ASSERT_TRUE(this->RunUntilEvents(1));
  EXPECT_EQ(this->events_, (Events{{kEndStream, stream}}));
}

TYPED_TEST(SpeechVoiceContract, TextsEndInTurnEachNoSoonerThanItIsHeard) {
  std::uint64_t start = this->ground_.ElapsedMs();
  std::int32_t first = this->voice().Speak(kShort, kAsync);
  std::int32_t second = this->voice().Speak(kOther, kAsync);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);

  ASSERT_TRUE(this->RunUntilEvents(1));
  std::uint64_t firstEnded = this->ground_.ElapsedMs();
  ASSERT_TRUE(this->RunUntilEvents(2));
  EXPECT_EQ(this->events_, (Events{{kEndStream, first}, {kEndStream, second}}));
  EXPECT_GE(firstEnded - start, TypeParam::LeastSpeakingMs(kShort));
  EXPECT_GE(this->ground_.ElapsedMs() - firstEnded, TypeParam::LeastSpeakingMs(kOther));
}

TYPED_TEST(SpeechVoiceContract, SkipEndsEveryQueuedTextEachWithItsEvent) {
  std::vector<std::int32_t> streams;
  for (int i = 0; i < 3; ++i) streams.push_back(this->voice().Speak(kLong, kAsync));

  EXPECT_EQ(this->voice().Skip(u"Sentence", 1), 3);
  EXPECT_TRUE(this->events_.empty());
  ASSERT_TRUE(this->RunUntilEvents(3));
  Events expected;
  for (std::int32_t stream : streams) expected.emplace_back(kEndStream, stream);
  EXPECT_EQ(this->events_, expected);

  // What is spoken after a skip is heard in full.
  std::uint64_t start = this->ground_.ElapsedMs();
  std::int32_t after = this->voice().Speak(kShort, kAsync);
  ASSERT_TRUE(this->RunUntilEvents(4));
  EXPECT_EQ(this->events_.back(), Event(kEndStream, after));
  EXPECT_GE(this->ground_.ElapsedMs() - start, TypeParam::LeastSpeakingMs(kShort));
}

}  // namespace
}  // namespace ressona::contract
