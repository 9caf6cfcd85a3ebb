#include <gtest/gtest.h>

#include "platform/sim/FakeUpctv.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"
#include "speech/UnitUPCTV.h"

namespace ressona {
namespace {

using Calls = std::vector<std::string>;

class UpctvBindingTest : public ::testing::Test {
 protected:
  sim::SimWorld world;
  sim::SimPlatform platform{world};
  sim::FakeUpctv& upctv = sim::FakeUpctv::Install(world);
  UnitUPCTV binding{platform.library()};

  void Load() {
    ASSERT_TRUE(binding.CarregaUPCTV());
    upctv.ClearCalls();
  }
};

TEST_F(UpctvBindingTest, FirstLoadSendsSpeed100AndNoVoice) {
  EXPECT_TRUE(binding.CarregaUPCTV());
  EXPECT_EQ(upctv.Calls(), (Calls{"upcTVSetSpeed(100)"}));
  EXPECT_GE(binding.HandleUPCTV, 32u);
}

TEST_F(UpctvBindingTest, VoiceSelectionStopsSpeechReloadsAndSendsLanguageAndSpeaker) {
  Load();
  binding.VelocitatUPCTV(180);
  binding.Read("Hola a tothom ");
  upctv.ClearCalls();

  binding.UPCTVCatalaDona();

  EXPECT_EQ(upctv.Calls(), (Calls{"upcTVStatus(0)", "upcTVStop()", "upcTVStatus(0)",
                                  "upcTVSetSpeed(180)", "upcTVSetLanguage(99)",
                                  "upcTVSetSpeaker(2)"}));
  EXPECT_EQ(world.LoadCount("UPCTV.DLL"), 2);
  EXPECT_EQ(world.FreeCount("UPCTV.DLL"), 1);
}

struct VoiceCase {
  void (UnitUPCTV::*select)();
  std::string language, speaker;
};

class UpctvVoiceTest : public UpctvBindingTest, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(UpctvVoiceTest, SendsItsLanguageThenItsSpeaker) {
  Load();
  (binding.*GetParam().select)();
  Calls calls = upctv.Calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "upcTVSetLanguage(" + GetParam().language + ")");
  EXPECT_EQ(calls.back(), "upcTVSetSpeaker(" + GetParam().speaker + ")");
}

INSTANTIATE_TEST_SUITE_P(Voices, UpctvVoiceTest,
                         ::testing::Values(VoiceCase{&UnitUPCTV::UPCTVCatalaHome, "99", "0"},
                                           VoiceCase{&UnitUPCTV::UPCTVCatalaDona, "99", "2"},
                                           VoiceCase{&UnitUPCTV::UPCTVCastellanoHombre, "101", "1"},
                                           VoiceCase{&UnitUPCTV::UPCTVCastellanoMujer, "101", "0"}));

struct SpeedCase {
  std::int32_t requested;
  std::int32_t sent;
};

class UpctvSpeedTest : public UpctvBindingTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(UpctvSpeedTest, OutOfRangeSpeedsBecome100) {
  Load();
  binding.VelocitatUPCTV(GetParam().requested);
  EXPECT_EQ(upctv.Calls(),
            (Calls{"upcTVStatus(0)", "upcTVSetSpeed(" + std::to_string(GetParam().sent) + ")"}));
  EXPECT_EQ(binding.VelocitatActualUPCTV, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Speeds, UpctvSpeedTest,
                         ::testing::Values(SpeedCase{0, 100}, SpeedCase{-5, 100}, SpeedCase{1, 1},
                                           SpeedCase{255, 255}, SpeedCase{256, 100}));

TEST_F(UpctvBindingTest, SpeedChangeWhileSpeakingStopsFirst) {
  Load();
  binding.Read("Bon dia ");
  upctv.ClearCalls();
  binding.VelocitatUPCTV(150);
  EXPECT_EQ(upctv.Calls(), (Calls{"upcTVStatus(0)", "upcTVStop()", "upcTVSetSpeed(150)"}));
}

TEST_F(UpctvBindingTest, FailedReloadLeavesItUnloadedForTheRestOfTheRun) {
  Load();
  upctv.SetLoadFailsFrom(2);
  binding.UPCTVCastellanoMujer();
  EXPECT_FALSE(binding.Loaded());
  EXPECT_FALSE(binding.CanSetSpeed() || binding.CanPause() || binding.ReportsWords());

  upctv.ClearCalls();
  binding.UPCTVCatalaHome();
  binding.VelocitatUPCTV(120);
  EXPECT_TRUE(upctv.Calls().empty());
  EXPECT_EQ(world.LoadCount("UPCTV.DLL"), 2) << "nothing loads it again";
  EXPECT_EQ(binding.VelocitatActualUPCTV, 100);
}

TEST_F(UpctvBindingTest, HandleBelow32CountsAsNotLoaded) {
  upctv.SetHandle(31);
  EXPECT_FALSE(binding.CarregaUPCTV());
  EXPECT_EQ(binding.HandleUPCTV, 31u);
  EXPECT_TRUE(upctv.Calls().empty());
}

TEST_F(UpctvBindingTest, MissingLibraryIsNotLoaded) {
  world.UnregisterLibrary("UPCTV.DLL");
  EXPECT_FALSE(binding.CarregaUPCTV());
  EXPECT_EQ(binding.HandleUPCTV, 0u);
}

TEST(UpctvMissingExportsTest, ALibraryWithoutSomeExportsCrashesNothing) {
  sim::SimWorld world;
  sim::SimPlatform platform{world};
  sim::FakeUpctv& upctv = sim::FakeUpctv::Install(
      world, {"upcTVStatus", "upcTVStop", "upcTVSetSpeed", "upcTVSetLanguage"});
  UnitUPCTV binding{platform.library()};

  ASSERT_TRUE(binding.CarregaUPCTV());
  binding.Read("Hola ");
  binding.UPCTVCastellanoHombre();
  binding.VelocitatUPCTV(90);
  EXPECT_EQ(binding.Status(), 0);
  binding.Stop();
  EXPECT_EQ(upctv.Calls(), (Calls{"upcTVRead(Hola )", "upcTVSetSpeaker(1)"}));
}

}  // namespace
}  // namespace ressona
