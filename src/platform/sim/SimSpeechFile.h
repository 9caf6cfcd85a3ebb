#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/SpeechFile.h"
#include "platform/sim/EventQueue.h"

namespace ressona::sim {

class SimWorld;
class SimLoop;

// Speech into a file for one copy. A job takes 1 virtual ms per character (at least 50 ms),
// reports its progress ten times on the way, and then writes the text itself into a real
// file: under the path plus kPartSuffix while it runs, renamed to the path at the end. Every
// callback comes through the copy's loop.
class SimSpeechFile : public SpeechFile {
 public:
  static constexpr const char* kPartSuffix = ".part";

  SimSpeechFile(SimWorld& world, SimLoop& loop, std::string copyName);
  ~SimSpeechFile() override;

  // The jobs started, in order.
  const std::vector<SpeechFileJob>& Jobs() const { return jobs_; }
  // Start refuses every later job with this problem (None: no more refusals).
  void RefuseStart(SpeechFileProblem problem) { refusal_ = problem; }
  // The running job, or the next one, ends with this problem at its end, instead of its file.
  void FailAtEnd(SpeechFileProblem problem, std::string detail);

  SpeechFileProblem Start(const SpeechFileJob& job, Progress onProgress, Done onDone,
                          std::string& detail) override;
  void Cancel() override;
  bool Running() const override { return running_; }

 private:
  void Finish();
  void End(SpeechFileProblem problem, std::string detail);

  SimWorld& world_;
  SimLoop& loop_;
  std::string copyName_;
  std::vector<SpeechFileJob> jobs_;
  SpeechFileProblem refusal_ = SpeechFileProblem::None;
  SpeechFileProblem failure_ = SpeechFileProblem::None;
  std::string failureDetail_;
  bool running_ = false;
  std::filesystem::path path_;
  std::filesystem::path part_;
  Progress onProgress_;
  Done onDone_;
  std::vector<EventKey> pending_;
};

}  // namespace ressona::sim
