#pragma once
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace ressona::sim {

class SimWorld;

// Records the error boxes shown (they are dismissed at once), the notices and the targets
// opened.
class SimShell : public Shell {
 public:
  SimShell(SimWorld& world, std::string copyName);
  void Open(const std::string& target) override;
  void ShowErrorBox(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  // Windows-1252, as given.
  const std::vector<std::string>& ErrorBoxes() const { return errorBoxes_; }
  const std::vector<std::string>& Opened() const { return opened_; }
  const std::vector<std::string>& Notices() const { return notices_; }

 private:
  SimWorld& world_;
  std::string copyName_;
  std::vector<std::string> errorBoxes_;
  std::vector<std::string> opened_;
  std::vector<std::string> notices_;
};

}  // namespace ressona::sim
