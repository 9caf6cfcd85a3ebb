#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ProfileTestSupport.h"
#include "platform/profile/ProfileFolder.h"

namespace ressona {
namespace {

namespace fs = std::filesystem;
using test::TemporaryFolder;

// Sets environment variables for one test and puts the old values back afterwards.
class SettingsFolderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Restore("HOME", home_);
    Restore("XDG_CONFIG_HOME", config_);
  }

  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  TemporaryFolder folder_;
  std::optional<std::string> home_ = Get("HOME");
  std::optional<std::string> config_ = Get("XDG_CONFIG_HOME");
};

TEST_F(SettingsFolderTest, XdgConfigHomeWhenSetIsCreatedWithItsParents) {
  ::setenv("HOME", (folder_ / "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (folder_ / "deep" / "config").c_str(), 1);
  EXPECT_EQ(SettingsFolder(), folder_ / "deep" / "config" / "tramuc");
  EXPECT_TRUE(fs::is_directory(folder_ / "deep" / "config" / "tramuc"));
}

TEST_F(SettingsFolderTest, HomeConfigWhenXdgConfigHomeIsUnsetEmptyOrRelative) {
  ::setenv("HOME", (folder_ / "home").c_str(), 1);
  for (const char* config : {static_cast<const char*>(nullptr), "", "relative/config"}) {
    SCOPED_TRACE(config ? config : "unset");
    Restore("XDG_CONFIG_HOME", config ? std::optional<std::string>(config) : std::nullopt);
    EXPECT_EQ(SettingsFolder(), folder_ / "home" / ".config" / "tramuc");
    EXPECT_TRUE(fs::is_directory(folder_ / "home" / ".config" / "tramuc"));
  }
}

TEST(ProfileFolder, BareNamesLiveInTheFolderFullPathsAreTakenAsGiven) {
  TemporaryFolder folder;
  ProfileFolder profile(folder / "settings");
  EXPECT_TRUE(fs::is_directory(folder / "settings"));

  ASSERT_TRUE(profile.WriteString("Ressona.ini", "Opcions", "Veu", "1"));
  EXPECT_EQ(test::ReadBytes(folder / "settings" / "Ressona.ini"), "[Opcions]\r\nVeu=1\r\n");
  EXPECT_EQ(profile.GetString("Ressona.ini", "Opcions", "Veu", "d", 16), "1");

  const std::string elsewhere = (folder / "elsewhere.ini").string();
  ASSERT_TRUE(profile.WriteString(elsewhere, "s", "k", "v"));
  EXPECT_EQ(test::ReadBytes(folder / "elsewhere.ini"), "[s]\r\nk=v\r\n");
  EXPECT_EQ(profile.GetString(elsewhere, "s", "k", "d", 16), "v");
}

}  // namespace
}  // namespace ressona
