#pragma once
// A copy of the program on a simulated desktop, with what the tests look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/profile/IniFile.h"
#include "platform/sim/FakeUpctv.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"
#include "shell/Ressona.h"
#include "shell/Settings.h"
#include "shell/UnitRessona.h"
#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona {

class ProgramFixture : public ::testing::Test {
 protected:
  sim::SimWorld world;
  sim::SimPlatform platform{world, "A"};
  std::unique_ptr<Ressona> ressona;

  // Runs start-up steps 1 to 13 with these arguments.
  bool Start(const std::vector<std::string>& args = {}) {
    ressona = std::make_unique<Ressona>(platform);
    return ressona->Start(args);
  }
  Program& program() { return ressona->program(); }
  TFormPrincipal& Main() { return *program().FormPrincipal; }
  TFormEscollirSintetitzador& Chooser() { return *program().FormEscollirSintetitzador; }
  SintetitzadorsTramuc& Engines() { return program().Sintetitzadors; }

  // The settings files, read and written behind the program's back.
  std::string Ini(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& fallback = "<missing>") {
    return ReadIniString(world.SettingsFolder() / file, section, key, fallback, 70000);
  }
  void SetIni(const std::string& file, const std::string& section, const std::string& key,
              const std::string& value) {
    WriteIniString(world.SettingsFolder() / file, section, key, value);
  }
  bool IniExists(const std::string& file) {
    return std::filesystem::exists(world.SettingsFolder() / file);
  }

  // Journal lines with this prefix, as one string per line.
  std::vector<std::string> Lines(const std::string& prefix = "") {
    return world.journal().Matching(prefix);
  }
};

}  // namespace ressona
