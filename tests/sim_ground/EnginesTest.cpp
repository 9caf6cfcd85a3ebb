// The fake speech engines: when speech ends, and how they fail.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/Errors.h"
#include "platform/sim/FakeUpctv.h"
#include "platform/sim/SimPlatform.h"

namespace ressona::sim {
namespace {

class VoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a.speechVoice().Connect();
    a.speechVoice().SetEventSink([this](std::int32_t dispId, std::int32_t stream, std::int64_t) {
      ends.push_back({dispId, stream, world.Now()});
    });
  }
  using End = std::tuple<std::int32_t, std::int32_t, std::uint32_t>;  // dispId, stream, when

  SimWorld world;
  SimPlatform a{world};
  std::vector<End> ends;
};

TEST_F(VoiceTest, EndOfStreamArrivesThroughTheLoopAtTheEndOfEachText) {
  EXPECT_EQ(a.speechVoice().Speak(u"Hola", SpeechVoice::kFlagsAsync), 1);
  EXPECT_EQ(a.speechVoice().Speak(u"Bon dia a tothom", SpeechVoice::kFlagsAsync), 2);
  EXPECT_TRUE(a.voice().Speaking());

  world.RunFor(49);
  EXPECT_TRUE(ends.empty());
  world.RunFor(1000);
  EXPECT_EQ(ends, (std::vector<End>{{2, 1, 50}, {2, 2, 210}}));
  EXPECT_FALSE(a.voice().Speaking());
  EXPECT_EQ(a.voice().Spoken(), (std::vector<std::u16string>{u"Hola", u"Bon dia a tothom"}));
}

TEST_F(VoiceTest, NothingArrivesInsideSleepOnlyWhenTheLoopDispatches) {
  a.speechVoice().Speak(u"Hola", SpeechVoice::kFlagsAsync);
  a.clock().Sleep(500);
  EXPECT_TRUE(ends.empty());
  EXPECT_FALSE(a.voice().Speaking());
  a.loop().ProcessMessages();
  EXPECT_EQ(ends, (std::vector<End>{{2, 1, 500}}));
}

TEST_F(VoiceTest, SkipEndsEveryQueuedTextButTheirEventsStillComeThroughTheLoop) {
  a.speechVoice().Speak(u"Una frase llarga", SpeechVoice::kFlagsAsync);
  a.speechVoice().Speak(u"Una altra", SpeechVoice::kFlagsAsync);
  world.RunFor(20);
  EXPECT_EQ(a.speechVoice().Skip(u"Sentence", 1), 2);
  EXPECT_TRUE(ends.empty());
  EXPECT_FALSE(a.voice().Speaking());

  world.RunFor(5000);
  EXPECT_EQ(ends, (std::vector<End>{{2, 1, 20}, {2, 2, 20}}));
  EXPECT_EQ(a.voice().SkipCount(), 1);
  // A text queued after the skip starts at once and gets the next stream number.
  EXPECT_EQ(a.speechVoice().Speak(u"Ara", SpeechVoice::kFlagsAsync), 3);
  world.RunFor(50);
  EXPECT_EQ(ends.back(), End(2, 3, 5070));
}

TEST(Voice, AFailedConnectionMakesEveryLaterCallFail) {
  SimWorld world;
  SimPlatform a(world);
  a.voice().SetConnectFails(true);
  EXPECT_THROW(a.speechVoice().Connect(), ComError);
  EXPECT_THROW(a.speechVoice().Speak(u"Hola", SpeechVoice::kFlagsAsync), ComError);
  EXPECT_THROW(a.speechVoice().GetVoices(u"", u""), ComError);
  EXPECT_EQ(world.journal().Entries(), (std::vector<std::string>{"voice connect"}));
}

TEST(Voice, TokensListTheVoicesAndFailWhereTold) {
  SimWorld world;
  SimPlatform a(world);
  a.voice().AddVoice(u"Microsoft Anna");
  a.voice().AddVoice(u"Montserrat");
  a.voice().AddVoice(u"Jordi");
  a.voice().FailItemAt(1);
  a.speechVoice().Connect();
  auto tokens = a.speechVoice().GetVoices(u"", u"");
  ASSERT_EQ(tokens->Count(), 3);
  EXPECT_THROW(tokens->Item(1), ComError);
  a.speechVoice().SetVoice(tokens->Item(2));
  EXPECT_EQ(a.voice().CurrentVoice(), u"Jordi");
  EXPECT_EQ(world.journal().Matching("voice select"), (std::vector<std::string>{"voice select Jordi"}));
}

using ReadFn = std::int32_t (*)(const char*);
using StatusFn = std::int32_t (*)(std::int32_t);
using StopFn = std::int32_t (*)();

TEST(Upctv, StatusIsOneWhileATextIsSpokenAndStopEndsIt) {
  SimWorld world;
  SimPlatform a(world);
  FakeUpctv& upctv = FakeUpctv::Install(world);
  ModuleHandle module = a.library().Load("upctv.dll");
  ASSERT_GE(module, 0x10000u);
  auto read = reinterpret_cast<ReadFn>(a.library().GetProcAddress(module, "upcTVRead"));
  auto status = reinterpret_cast<StatusFn>(a.library().GetProcAddress(module, "upcTVStatus"));
  auto stop = reinterpret_cast<StopFn>(a.library().GetProcAddress(module, "upcTVStop"));
  ASSERT_TRUE(read && status && stop);

  read("Bon dia, m\xF3n");  // 12 characters: 120 ms
  EXPECT_EQ(status(0), 1);
  world.AdvanceClock(119);
  EXPECT_EQ(status(0), 1);
  world.AdvanceClock(1);
  EXPECT_EQ(status(0), 0);

  read("Hola");  // short texts last 50 ms
  world.AdvanceClock(49);
  EXPECT_EQ(status(0), 1);
  stop();
  EXPECT_EQ(status(0), 0);
  EXPECT_EQ(upctv.Calls(),
            (std::vector<std::string>{"upcTVRead(Bon dia, m\xC3\xB3n)", "upcTVStatus(0)", "upcTVStatus(0)",
                                      "upcTVStatus(0)", "upcTVRead(Hola)", "upcTVStatus(0)",
                                      "upcTVStop()", "upcTVStatus(0)"}));
}

TEST(Upctv, LoadsCanFailFromTheNthOnAndExportsCanBeMissing) {
  SimWorld world;
  SimPlatform a(world);
  FakeUpctv& upctv = FakeUpctv::Install(world, {"upcTVPause", "upcTVResume"});
  upctv.SetLoadFailsFrom(2);
  ModuleHandle first = a.library().Load("UPCTV.DLL");
  EXPECT_NE(first, 0u);
  EXPECT_EQ(a.library().GetProcAddress(first, "upcTVPause"), nullptr);
  EXPECT_NE(a.library().GetProcAddress(first, "upcTVAbout"), nullptr);
  a.library().Free(first);
  EXPECT_EQ(a.library().Load("UPCTV.DLL"), 0u);
  EXPECT_EQ(world.LoadCount("upctv.dll"), 2);
  EXPECT_EQ(world.FreeCount("UPCTV.DLL"), 1);
  EXPECT_EQ(world.journal().Entries(),
            (std::vector<std::string>{"library load UPCTV.DLL -> " + std::to_string(first),
                                      "library free " + std::to_string(first),
                                      "library load UPCTV.DLL -> 0"}));
}

TEST(Upctv, AHandleBelow32IsReturnedAsSet) {
  SimWorld world;
  SimPlatform a(world);
  FakeUpctv::Install(world).SetHandle(5);
  EXPECT_EQ(a.library().Load("UPCTV.DLL"), 5u);
  EXPECT_EQ(a.library().Load("OTHER.DLL"), 0u);
}

Guid MakeGuid(std::uint8_t first) {
  Guid id;
  id.bytes[0] = first;
  return id;
}

TEST(Sapi4, EnumerationHandsOutModeRecordsAndFailsWhereTold) {
  SimWorld world;
  SimPlatform a(world);
  a.sapi4Fake().AddMode("Catal\xE0 dona", MakeGuid(1));
  a.sapi4Fake().AddMode(std::string(kModeNameSize, 'x'), MakeGuid(2));
  a.sapi4Fake().AddMode("Castellano", MakeGuid(3));
  a.sapi4Fake().FailEnumerationAfter(2);

  std::shared_ptr<Sapi4Enum> modes;
  ASSERT_EQ(a.sapi4().CreateEnumerator(&modes), S_OK);
  ModeInfo info;
  std::uint32_t fetched = 0;
  ASSERT_EQ(modes->Next(1, &info, &fetched), S_OK);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(info[kModeIdOffset], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(&info[kModeNameOffset]), "Catal\xE0 dona");

  info.fill(0xAA);
  ASSERT_EQ(modes->Next(1, &info, &fetched), S_OK);
  EXPECT_EQ(info[kModeIdOffset], 2);
  // A name of the full size carries no terminating zero.
  EXPECT_EQ(info[kModeNameOffset + kModeNameSize - 1], 'x');
  EXPECT_EQ(info[kModeNameOffset + kModeNameSize], 0);

  EXPECT_EQ(modes->Next(1, &info, &fetched), E_FAIL);
  EXPECT_EQ(fetched, 0u);
}

TEST(Sapi4, EnumerationEndsWithSFalse) {
  SimWorld world;
  SimPlatform a(world);
  a.sapi4Fake().AddMode("Catal\xE0", MakeGuid(1));
  std::shared_ptr<Sapi4Enum> modes;
  a.sapi4().CreateEnumerator(&modes);
  ModeInfo info[2];
  std::uint32_t fetched = 9;
  EXPECT_EQ(modes->Next(2, info, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(modes->Next(1, info, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
}

TEST(Sapi4, AbsentSapi4FailsWithClassNotRegistered) {
  SimWorld world;
  SimPlatform a(world);
  a.sapi4Fake().SetAbsent(true);
  std::shared_ptr<Sapi4AudioDevice> device;
  std::shared_ptr<Sapi4Enum> modes;
  EXPECT_EQ(a.sapi4().CreateAudioDestination(&device), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(a.sapi4().CreateEnumerator(&modes), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(a.sapi4().ErrorText(REGDB_E_CLASSNOTREG), "Class not registered");
  EXPECT_EQ(a.sapi4().ErrorText(E_FAIL), "Unspecified error");
  EXPECT_EQ(a.sapi4().ErrorText(static_cast<HRESULT>(0x80070005u)), "Error 0x80070005");
}

TEST(Sapi4, CentralsRecordTheirTextAndCountWhileAlive) {
  SimWorld world;
  SimPlatform a(world);
  a.sapi4Fake().AddMode("Catal\xE0", MakeGuid(7));
  a.sapi4Fake().FailAudioReset(E_FAIL);
  std::shared_ptr<Sapi4AudioDevice> device;
  std::shared_ptr<Sapi4Enum> modes;
  a.sapi4().CreateAudioDestination(&device);
  device->DeviceNumSet(WAVE_MAPPER);
  a.sapi4().CreateEnumerator(&modes);
  std::shared_ptr<Sapi4Central> central;
  ASSERT_EQ(modes->Select(MakeGuid(7), &central, device), S_OK);
  EXPECT_EQ(modes->Select(MakeGuid(8), &central, device), E_FAIL);
  EXPECT_EQ(a.sapi4Fake().OpenCentrals(), 1);

  const char text[] = "Hola";
  EXPECT_EQ(central->TextData(0, 0, text, sizeof text, nullptr, Guid{}), S_OK);
  EXPECT_EQ(central->AudioReset(), E_FAIL);
  EXPECT_EQ(a.sapi4Fake().TextData(), (std::vector<std::string>{std::string("Hola\0", 5)}));
  EXPECT_EQ(a.sapi4Fake().DeviceNum(), WAVE_MAPPER);
  EXPECT_EQ(a.sapi4Fake().Selected(), (std::vector<Guid>{MakeGuid(7)}));
  central.reset();
  EXPECT_EQ(a.sapi4Fake().OpenCentrals(), 0);
}

}  // namespace
}  // namespace ressona::sim
