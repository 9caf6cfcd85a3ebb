#pragma once
#include <string>

#include "platform/Profile.h"
#include "platform/profile/ProfileFolder.h"

namespace ressona::sim {

class SimWorld;

// The real INI code on the world's settings folder, with every read and write journaled.
class SimProfile : public Profile {
 public:
  SimProfile(SimWorld& world, std::string copyName);
  std::string GetString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t size) override;
  bool WriteString(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view value) override;

 private:
  SimWorld& world_;
  std::string copyName_;
  ProfileFolder folder_;
};

}  // namespace ressona::sim
