#pragma once
#include <string>

#include "platform/Clipboard.h"

namespace ressona::sim {

class SimWorld;

// One copy's use of the world's clipboard and viewer chain; joining and leaving are journaled.
class SimClipboard : public Clipboard {
 public:
  SimClipboard(SimWorld& world, std::string copyName);
  WindowHandle SetViewer(WindowHandle viewer) override;
  bool ChangeChain(WindowHandle remove, WindowHandle next) override;
  std::string GetText() override;
  void SetText(const std::string& text) override;
  std::string GetPrimaryText() override;
  bool SeesEveryCopy() override { return seesEveryCopy_; }
  // A Wayland session's clipboard read through XWayland: some copies never reach it.
  void SetSeesEveryCopy(bool sees) { seesEveryCopy_ = sees; }

 private:
  SimWorld& world_;
  std::string copyName_;
  bool seesEveryCopy_ = true;
};

}  // namespace ressona::sim
