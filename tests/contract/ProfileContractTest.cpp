// The profile-string functions, held by the simulated and the real ground alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "X11Grounds.h"

namespace ressona::contract {
namespace {

template <typename Ground>
class ProfileContract : public ::testing::Test {
 protected:
  Ground ground;
  Profile& profile = ground.profile();
};

TYPED_TEST_SUITE(ProfileContract, ProfileGrounds);

TYPED_TEST(ProfileContract, ReadsWhatWasWritten) {
  struct Step {
    const char* what;
    bool write;
    const char* file;
    const char* section;
    const char* key;
    std::string value;  // written, or the default read
    std::size_t size;
    std::string expected;  // read
  };
  const Step steps[] = {
      {"no file yet", false, "Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA", "0", 32, "0"},
      {"write", true, "Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA", "123456", 0, ""},
      {"read back", false, "Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA", "0", 32,
       "123456"},
      {"names in any case", false, "Ressona.ini", "llibreriaressona", "handle finestra", "0",
       32, "123456"},
      {"cut to size - 1", false, "Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA", "0", 4,
       "123"},
      {"missing key", false, "Ressona.ini", "LlibreriaRessona", "ALTRA", "per defecte", 32,
       "per defecte"},
      {"missing section", false, "Ressona.ini", "Altra", "HANDLE FINESTRA", "", 32, ""},
      {"Windows-1252 value", true, "Ressona.ini", "Veu", "NOM", "Catal\xE0 \x80", 0, ""},
      {"its bytes come back", false, "Ressona.ini", "Veu", "NOM", "", 32, "Catal\xE0 \x80"},
      {"overwrite", true, "Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA", "7", 0, ""},
      {"the new value", false, "Ressona.ini", "LlibreriaRessona", "HANDLE FINESTRA", "0", 32,
       "7"},
      {"the other section stays", false, "Ressona.ini", "Veu", "NOM", "", 32, "Catal\xE0 \x80"},
      {"another file", false, "vezurevedadazu.ini", "Veu", "NOM", "cap", 32, "cap"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.write) {
      EXPECT_TRUE(this->profile.WriteString(step.file, step.section, step.key, step.value));
    } else {
      EXPECT_EQ(this->profile.GetString(step.file, step.section, step.key, step.value, step.size),
                step.expected);
    }
  }
}

TYPED_TEST(ProfileContract, ABareFileNameLivesInTheSettingsFolder) {
  ASSERT_TRUE(this->profile.WriteString("Ressona.ini", "Veu", "NOM", "x"));
  EXPECT_TRUE(std::filesystem::exists(this->ground.SettingsFolder() / "Ressona.ini"));
}

}  // namespace
}  // namespace ressona::contract
