#pragma once
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace ressona::sim {

class SimWorld;

// Records the error boxes shown (they are dismissed at once), the notices, the targets
// opened and the file names asked for.
class SimShell : public Shell {
 public:
  SimShell(SimWorld& world, std::string copyName);
  void Open(const std::string& target) override;
  void ShowErrorBox(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  // Answers with the name given to AnswerSaveFileName, once; empty when none was given.
  std::string AskSaveFileName(const std::string& title,
                              const std::vector<std::string>& filters) override;
  void AnswerSaveFileName(std::string name) { saveFileAnswer_ = std::move(name); }
  // The titles of the questions asked, in order.
  const std::vector<std::string>& SaveFileQuestions() const { return saveFileQuestions_; }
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
  std::string saveFileAnswer_;
  std::vector<std::string> saveFileQuestions_;
};

}  // namespace ressona::sim
