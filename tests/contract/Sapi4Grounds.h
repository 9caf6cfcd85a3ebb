#pragma once
// How each ground makes the SAPI 4 engine under test, with the same modes: the four default
// VERBIO modes and one more whose name fills the whole name field.
#include <string>
#include <vector>

#include "platform/Sapi4.h"

#ifdef RESSONA_CONTRACT_SIM
#include "platform/sim/FakeSapi4.h"
#endif

#ifdef RESSONA_CONTRACT_LINUX
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>


#include "speech/EspeakSapi4.h"
#include "support/TemporaryFolder.h"
#include "speech/Sapi4Modes.h"
#endif

namespace ressona::contract {

inline std::string FullLengthModeName() { return std::string(kModeNameSize, 'L'); }

inline std::vector<std::string> GroundModeNames() {
  return {"AO010", "CD010", "EB010", "FE010", FullLengthModeName()};
}

#ifdef RESSONA_CONTRACT_SIM
class SimSapi4Ground {
 public:
  SimSapi4Ground() {
    std::uint8_t place = 1;
    for (const std::string& name : GroundModeNames()) {
      Guid id;
      id.bytes[0] = place++;
      sapi4_.AddMode(name, id);
    }
  }
  Sapi4& sapi4() { return sapi4_; }

 private:
  sim::FakeSapi4 sapi4_;
};
using Sapi4GroundTypes = testing::Types<SimSapi4Ground>;
#endif

#ifdef RESSONA_CONTRACT_LINUX
// A fresh settings folder whose modes file adds the full-length mode.
class LinuxSapi4Ground {
 public:
  LinuxSapi4Ground() {
    setenv("RESSONA_AUDIO", "null", 0);
    std::ofstream(folder_ / linux_ground::kSapi4ModesFile, std::ios::binary)
        << FullLengthModeName() << "=ca\r\n";
  }
  LinuxSapi4Ground(const LinuxSapi4Ground&) = delete;
  LinuxSapi4Ground& operator=(const LinuxSapi4Ground&) = delete;
  Sapi4& sapi4() { return sapi4_; }

 private:
  test::TemporaryFolder folder_{"ressona-sapi4"};
  std::ostringstream warnings_;
  linux_ground::EspeakSapi4 sapi4_{folder_ / linux_ground::kSapi4ModesFile, warnings_};
};
using Sapi4GroundTypes = testing::Types<LinuxSapi4Ground>;
#endif

}  // namespace ressona::contract
