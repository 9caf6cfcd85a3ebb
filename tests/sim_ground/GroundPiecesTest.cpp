// What a copy's profile, shell and files do on the world, and how they are journaled.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/sim/SimPlatform.h"

namespace ressona::sim {
namespace {

TEST(GroundPieces, ProfileAndShellCallsAreJournaledInUtf8) {
  SimWorld world;
  SimPlatform a(world, "A");
  SimPlatform b(world, "B");
  a.profile().WriteString("Ressona.ini", "Veu", "Nom", "Montserrat \x80");
  EXPECT_EQ(b.profile().GetString("Ressona.ini", "Veu", "Nom", "", 256), "Montserrat \x80");
  b.shell().ShowErrorBox("No s'ha trobat el fitxer \"a\xE0.txt\"");
  b.shell().Open("http://www.example.org");

  EXPECT_EQ(world.journal().EntriesOf("A"),
            (std::vector<std::string>{"profile write Ressona.ini [Veu] Nom=Montserrat \xE2\x82\xAC"}));
  EXPECT_EQ(world.journal().EntriesOf("B"),
            (std::vector<std::string>{"profile read Ressona.ini [Veu] Nom",
                                      "shell error No s'ha trobat el fitxer \"a\xC3\xA0.txt\"",
                                      "shell open http://www.example.org"}));
  EXPECT_EQ(b.shellFake().ErrorBoxes(),
            (std::vector<std::string>{"No s'ha trobat el fitxer \"a\xE0.txt\""}));
  EXPECT_TRUE(std::filesystem::exists(world.SettingsFolder() / "Ressona.ini"));
}

TEST(GroundPieces, TheSettingsFolderGoesAwayWithTheWorld) {
  std::filesystem::path folder;
  {
    SimWorld world;
    folder = world.SettingsFolder();
    SimPlatform a(world);
    a.profile().WriteString("Ressona.ini", "Veu", "Nom", "x");
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(GroundPieces, RelativeFileNamesResolveAgainstTheCopysOwnDirectory) {
  SimWorld world;
  SimPlatform a(world, "A");
  SimPlatform b(world, "B");
  std::filesystem::create_directory(world.SettingsFolder() / "docs");
  std::ofstream(world.SettingsFolder() / "docs" / "text.txt", std::ios::binary) << "Bon dia\r\n";
  a.fileSystem().SetCurrentDirectory(world.SettingsFolder() / "docs");
  b.fileSystem().SetCurrentDirectory(world.SettingsFolder());

  EXPECT_EQ(a.files().ReadFile("text.txt"), "Bon dia\r\n");
  EXPECT_EQ(b.files().ReadFile("text.txt"), std::nullopt);
  EXPECT_EQ(b.files().ReadFile("docs"), std::nullopt);
  EXPECT_EQ(b.files().ReadFile((world.SettingsFolder() / "docs" / "text.txt").string()), "Bon dia\r\n");
}

}  // namespace
}  // namespace ressona::sim
