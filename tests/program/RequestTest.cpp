#include <sys/stat.h>

#include <fstream>

#include "ProgramFixture.h"
#include "platform/sim/FakeSapi4.h"

namespace ressona {
namespace {

constexpr const char* kCatalaHome = "UPCTV - Catal\xE0 - Home";

class RequestFixture : public ProgramFixture {
 protected:
  sim::FakeUpctv* upctv = nullptr;

  // UPCTV, the four VERBIO modes and one SAPI 5 voice; a running copy whose memo holds
  // "Anterior".
  void StartCopy(const std::string& savedVoice = "") {
    upctv = &sim::FakeUpctv::Install(world);
    std::uint8_t id = 1;
    for (const char* code : {"AO010", "CD010", "EB010", "FE010"})
      platform.sapi4Fake().AddMode(code, Guid{{id++}});
    platform.voice().AddVoice(u"Anna");
    if (!savedVoice.empty()) SetIni("Ressona.ini", "SINTETITZADOR", "Sintetitzador", savedVoice);
    ASSERT_TRUE(Start());
    Main().MemoTextARessona.SetText("Anterior");
    world.RunFor(1000);
    upctv->ClearCalls();
  }
  // A second start's request arrives.
  void Request(const std::string& request) {
    SetIni("vezurevedadazu.ini", "LLEGEIX", "RESSONA", request);
    Main().ProcessRequest();
  }
  std::vector<std::string> SpeedsSent() {
    std::vector<std::string> speeds;
    for (const std::string& call : upctv->Calls())
      if (call.rfind("upcTVSetSpeed(", 0) == 0) speeds.push_back(call);
    return speeds;
  }
};

struct RequestCase {
  const char* name;
  std::string request;
  std::string voice;  // VeuActual afterwards
  std::string memo;
  std::int32_t speed;  // CurrentSpeed afterwards
  std::string error;   // the message box, or empty
};

class RequestTest : public RequestFixture, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestTest, AppliesTheRequest) {
  const RequestCase& c = GetParam();
  StartCopy();
  Request(c.request);

  EXPECT_EQ(Engines().VeuActual, c.voice);
  EXPECT_EQ(Main().MemoTextARessona.Text(), c.memo);
  EXPECT_EQ(program().CurrentSpeed, c.speed);
  if (c.error.empty()) {
    EXPECT_TRUE(platform.shellFake().ErrorBoxes().empty());
    EXPECT_TRUE(Main().ButtonParar.Enabled()) << "the read button is pressed";
  } else {
    EXPECT_EQ(platform.shellFake().ErrorBoxes(), (std::vector<std::string>{c.error}));
    EXPECT_FALSE(Main().ButtonParar.Enabled()) << "nothing is read";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestTest,
    ::testing::Values(
        RequestCase{"plain_text", "Bon dia", kCatalaHome, "Bon dia", 100, ""},
        RequestCase{"empty", "", kCatalaHome, "", 100, ""},
        RequestCase{"engine_only", "/S:U Hola", "UPCTV - Castellano - Mujer", " Hola", 100, ""},
        RequestCase{"language_only", "/I:C Hola", kCatalaHome, " Hola", 100, ""},
        RequestCase{"speaker_only", "x/L:1y", kCatalaHome, "xy", 100, ""},
        RequestCase{"worked_example", "/I:C /L:1 /S:U /V:150 Bon dia", kCatalaHome,
                    "    Bon dia", 150, ""},
        RequestCase{"small_letters", "/s:u /i:e Hola", kCatalaHome, "/s:u /i:e Hola", 100, ""},
        RequestCase{"language_twice", "/I:C /S:U x /I:E", "UPCTV - Castellano - Mujer",
                    "  x /I:E", 100, ""},
        RequestCase{"any_char_is_catala", "/I:X/L:2/S:U", "UPCTV - Catal\xE0 - Dona", "", 100, ""},
        RequestCase{"castellano_hombre", "/I:E /L:1 /S:U", "UPCTV - Castellano - Hombre", "  ",
                    100, ""},
        RequestCase{"verbio", "/S:V /I:C Hola", "SAPI 4 - VERBIO Dona-Catal\xE0", "  Hola", 100,
                    ""},
        RequestCase{"verbio_male_castilian", "/S:V/L:1", "SAPI 4 - VERBIO Masculino-Espa\xF1ol",
                    "", 100, ""},
        RequestCase{"speed_at_end", "/S:U Hola /V:150", "UPCTV - Castellano - Mujer", " Hola ",
                    150, ""},
        RequestCase{"speed_zero", "/S:U /V:0 Hola", "UPCTV - Castellano - Mujer", "  Hola", 100,
                    ""},
        RequestCase{"speed_negative", "/S:U /V:-5 Hola", "UPCTV - Castellano - Mujer", "  Hola",
                    100, ""},
        RequestCase{"speed_with_sapi4_is_read", "/S:V /V:150 Hola",
                    "SAPI 4 - VERBIO Femenino-Espa\xF1ol", " /V:150 Hola", 100, ""},
        RequestCase{"speed_without_engine_is_read", "/V:150 Hola", kCatalaHome, "/V:150 Hola",
                    100, ""},
        RequestCase{"speed_empty", "/S:U /V: Hola", "UPCTV - Castellano - Mujer", "Anterior", 100,
                    "'' is not a valid integer value"},
        RequestCase{"speed_at_very_end_empty", "/S:U /V:", "UPCTV - Castellano - Mujer",
                    "Anterior", 100, "'' is not a valid integer value"},
        RequestCase{"speed_not_a_number", "/S:U /V:x Hola", "UPCTV - Castellano - Mujer",
                    "Anterior", 100, "'x' is not a valid integer value"},
        RequestCase{"speed_hex_is_not_decimal", "/S:U /V:$10", "UPCTV - Castellano - Mujer",
                    "Anterior", 100, "'$10' is not a valid integer value"},
        RequestCase{"speed_too_large", "/S:U /V:99999999999", "UPCTV - Castellano - Mujer",
                    "Anterior", 100, "'99999999999' is not a valid integer value"},
        RequestCase{"missing_file_rereads_memo", "/F:/nonexistent/x.txt Hola", kCatalaHome,
                    "Anterior", 100, ""},
        RequestCase{"empty_file_name", "/F: Hola", kCatalaHome, " Hola", 100, ""},
        RequestCase{"file_name_stops_at_a_blank", "/F:/tmp/nom amb blanc.txt", kCatalaHome,
                    "Anterior", 100, ""},
        RequestCase{"quoted_request_loses_its_quotes", "'Hola'", kCatalaHome, "Hola", 100, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestFixture, VoiceThatNoItemBearsChangesNothing) {
  upctv = &sim::FakeUpctv::Install(world);
  ASSERT_TRUE(Start());
  Request("/S:V /I:C Hola");
  EXPECT_EQ(Engines().VeuActual, kCatalaHome);
  EXPECT_EQ(Main().MemoTextARessona.Text(), "  Hola");
  EXPECT_EQ(Ini("Ressona.ini", "SINTETITZADOR", "Sintetitzador"), "<missing>");
}

TEST_F(RequestFixture, SameSpeedTwiceIsSentOnce) {
  StartCopy();
  Request("/S:U /V:200 Una");
  Request("/S:U /V:200 Dues");
  // The first is the reload that choosing "Castellano - Mujer" makes, with the stored speed.
  EXPECT_EQ(SpeedsSent(), (std::vector<std::string>{"upcTVSetSpeed(100)", "upcTVSetSpeed(200)"}));
  EXPECT_EQ(Main().MemoTextARessona.Text(), "  Dues");
}

TEST_F(RequestFixture, RefusedSpeedIsStillRemembered) {
  StartCopy();
  Request("/S:U /V:300");
  Request("/S:U /V:300");
  // The voice's reload, then 300 refused as 100; the second request sends nothing.
  EXPECT_EQ(SpeedsSent(), (std::vector<std::string>{"upcTVSetSpeed(100)", "upcTVSetSpeed(100)"}));
  EXPECT_EQ(program().CurrentSpeed, 300);
}

TEST_F(RequestFixture, SavedVoiceIsRestoredWhenTheRequestNamesNone) {
  StartCopy("SAPI 5 - Anna");
  EXPECT_EQ(Engines().SintetitzadorActual, "SAPI 5") << "restored by the start-up request";
  Request("/S:U Hola");
  EXPECT_EQ(Engines().VeuActual, "UPCTV - Castellano - Mujer");
  EXPECT_EQ(Ini("Ressona.ini", "SINTETITZADOR", "Sintetitzador"), "UPCTV - Castellano - Mujer")
      << "a voice named by a request becomes the one to restore";
}

TEST_F(RequestFixture, SavedVoiceLongerThan49CharactersIsNeverRestored) {
  StartCopy("SAPI 5 - Anna" + std::string(40, ' ') + "x");
  EXPECT_EQ(Engines().VeuActual, kCatalaHome);
}

TEST_F(RequestFixture, SavedCurrentVoiceSendsNoLanguageOrSpeaker) {
  SetIni("Ressona.ini", "SINTETITZADOR", "Sintetitzador", kCatalaHome);
  upctv = &sim::FakeUpctv::Install(world);
  ASSERT_TRUE(Start());
  for (const std::string& call : upctv->Calls()) EXPECT_EQ(call.find("SetLanguage"), std::string::npos);
}

class RequestFileTest : public RequestFixture {
 protected:
  std::filesystem::path folder = world.SettingsFolder() / "docs";
  void Write(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
};

TEST_F(RequestFileTest, Utf8FileIsReadAsUtf8AndTheRestOfTheTextIsDropped) {
  StartCopy();
  Write("bondia.txt", "\xEF\xBB\xBF" "Bon dia, qu\xC3\xA8 tal?\r\nAdi\xC3\xB3s\n");
  platform.fileSystem().SetCurrentDirectory(folder);
  Request("/F:bondia.txt no es llegeix");
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Bon dia, qu\xE8 tal?\r\nAdi\xF3s\r\n");
}

TEST_F(RequestFileTest, OtherBytesAreTakenAsWindows1252AndLineBreaksNormalised) {
  StartCopy();
  Write("ansi.txt", "Pa amb tom\xE0quet\rCaf\xE9\n");
  Request("/F:" + (folder / "ansi.txt").string());
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Pa amb tom\xE0quet\r\nCaf\xE9\r\n");
}

TEST_F(RequestFileTest, RelativeNameResolvesAgainstTheRunningCopysDirectory) {
  StartCopy();
  Write("nota.txt", "Nota");
  platform.fileSystem().SetCurrentDirectory(folder);
  Request("/F:nota.txt");
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Nota");
}

TEST_F(RequestFileTest, WhatIsNotALoadableFileLeavesTheMemo) {
  StartCopy();
  std::filesystem::create_directories(folder);
  const std::string pipe = (folder / "pipe").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Write("over.txt", std::string(FileSystem::kMaxFileSize + 1, 'x'));
  for (const std::string& name : {folder.string(), pipe, std::string("/dev/null"),
                                  (folder / "over.txt").string()}) {
    Main().MemoTextARessona.SetText("Anterior");
    Request("/F:" + name);
    EXPECT_EQ(Main().MemoTextARessona.Text(), "Anterior") << name;
  }
}

}  // namespace
}  // namespace ressona
