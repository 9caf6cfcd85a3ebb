// A file whose name Windows-1252 cannot hold is still opened by the name the command line gave,
// while the shared request stays Windows-1252 for the family's other programs.
#include <cctype>
#include <filesystem>
#include <fstream>

#include "ProgramFixture.h"
#include "common/Text.h"
#include "shell/GivenRequest.h"

namespace ressona {
namespace {

constexpr const char* kGivenKey = "RESSONA_BYTES";

class GivenRequestFixture : public ProgramFixture {
 protected:
  sim::SimPlatform second{world, "B"};

  // A file in a folder of its own, by its name's bytes; returns its full name, as given.
  std::string MakeFile(const std::string& name, const std::string& text) {
    std::filesystem::path folder = world.SettingsFolder() / "docs";
    std::filesystem::create_directories(folder);
    std::string path = folder.string() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The arguments as main() converts them.
  static std::vector<std::string> Ansi(const std::vector<std::string>& given) {
    std::vector<std::string> ansi;
    for (const std::string& arg : given) ansi.push_back(Utf8ToAnsi(arg));
    return ansi;
  }
  // Starts a copy as main() does: the arguments converted, and as given.
  bool StartGiven(const std::vector<std::string>& given) {
    ressona = std::make_unique<Ressona>(platform);
    return ressona->Start(Ansi(given), given);
  }
  bool StartSecondGiven(const std::vector<std::string>& given) {
    Ressona another(second);
    return another.Start(Ansi(given), given);
  }
};

struct NameCase {
  const char* label;
  std::string name;  // bytes on the disk
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }
};

class GivenFileNameTest : public GivenRequestFixture,
                          public ::testing::WithParamInterface<NameCase> {};

TEST_P(GivenFileNameTest, FirstStartOpensTheFileByItsGivenName) {
  const std::string path = MakeFile(GetParam().name, "Text del fitxer");
  ASSERT_TRUE(StartGiven({"/SN:", "/F:" + path}));
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Text del fitxer");
}

TEST_P(GivenFileNameTest, HandOverOpensTheFileByItsGivenName) {
  const std::string path = MakeFile(GetParam().name, "Text del fitxer");
  ASSERT_TRUE(Start({"/SN:"}));
  EXPECT_FALSE(StartSecondGiven({"/SN:", "/I:C", "/F:" + path, "i", "prou"}));
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Text del fitxer");
}

INSTANTIATE_TEST_SUITE_P(
    Names, GivenFileNameTest,
    ::testing::Values(NameCase{"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD1\x96\xD1\x82.txt"},
                      NameCase{"Chinese", "\xE4\xBD\xA0\xE5\xA5\xBD.txt"},
                      NameCase{"CyrillicBesideCatalan", "can\xC3\xA7\xC3\xB3-\xD0\xB4\xD0\xB0.txt"},
                      NameCase{"NotUtf8", "can\xE7\xF3.txt"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GivenRequestFixture, PeersReadTheRequestAsBeforeAndTheBytesServeOneRequest) {
  const std::string path = MakeFile("\xE4\xBD\xA0\xE5\xA5\xBD.txt", "Hola");
  ASSERT_TRUE(Start({"/SN:"}));
  world.journal().Clear();

  EXPECT_FALSE(StartSecondGiven({"/SN:", "/F:" + path}));

  const std::string request = " /F:" + path + " ";
  EXPECT_EQ(world.journal().Matching("profile write vezurevedadazu.ini [LLEGEIX] RESSONA="),
            std::vector<std::string>{"profile write vezurevedadazu.ini [LLEGEIX] RESSONA=" +
                                     AnsiToUtf8(Utf8ToAnsi(request))})
      << "RESSONA holds the Windows-1252 text, '?' where a character has no form";
  const std::string prefix = "profile write vezurevedadazu.ini [LLEGEIX] RESSONA_BYTES=";
  const std::vector<std::string> stored = world.journal().Matching(prefix);
  ASSERT_EQ(stored.size(), 2u) << "stored, then emptied by the running copy";
  const std::string escaped = stored[0].substr(prefix.size());
  for (char c : escaped) EXPECT_TRUE(c > ' ' && c < 0x7F && c != '"' && c != '\'') << escaped;
  EXPECT_EQ(UnescapeBytes(escaped), request);
  EXPECT_EQ(Ini("vezurevedadazu.ini", "LLEGEIX", kGivenKey), "") << "emptied once read";
}

TEST_F(GivenRequestFixture, NoBytesAreStoredWhenWindows1252HoldsTheWholeRequest) {
  const std::string path = MakeFile("can\xC3\xA7\xC3\xB3.txt", "Can\xC3\xA7\xC3\xB3");
  ASSERT_TRUE(StartGiven({"/SN:", "/F:" + path}));
  EXPECT_EQ(Ini("vezurevedadazu.ini", "LLEGEIX", kGivenKey), "<missing>");
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Can\xE7\xF3");
}

// A peer of the family stores a request of its own after ours was left unread: the bytes
// beside it belong to another request and must not change what the peer asked for.
TEST_F(GivenRequestFixture, StaleBytesBesideAPeersRequestAreIgnored) {
  const std::string cyrillic = MakeFile("\xD0\xB4\xD0\xB0.txt", "Vell");
  ASSERT_TRUE(Start({"/SN:"}));
  Main().MemoTextARessona.SetText("Abans");
  SetIni("vezurevedadazu.ini", "LLEGEIX", kGivenKey, EscapeBytes("/F:" + cyrillic + " "));

  for (const std::string& peerRequest : {std::string("Un altre programa"),
                                         "/F:" + Utf8ToAnsi(cyrillic) + " i prou"}) {
    SetIni("vezurevedadazu.ini", "LLEGEIX", "RESSONA", peerRequest);
    Main().ProcessRequest();
    EXPECT_NE(Main().MemoTextARessona.Text(), "Vell") << peerRequest;
    EXPECT_EQ(Ini("vezurevedadazu.ini", "LLEGEIX", kGivenKey), "");
    SetIni("vezurevedadazu.ini", "LLEGEIX", kGivenKey, EscapeBytes("/F:" + cyrillic + " "));
  }
}

TEST(EscapedBytesTest, EveryByteComesBackAndMalformedTextIsRefused) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string escaped = EscapeBytes(all);
  for (char c : escaped) {
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                std::string_view("/:._-%").find(c) != std::string_view::npos)
        << "the escaped form holds byte " << int(static_cast<unsigned char>(c));
  }
  EXPECT_EQ(UnescapeBytes(escaped), all);
  for (const char* malformed : {"%", "%4", "%4g", "%e9", "a b", "\"x\"", "\xE9"})
    EXPECT_EQ(UnescapeBytes(malformed), std::nullopt) << malformed;
}

}  // namespace
}  // namespace ressona
