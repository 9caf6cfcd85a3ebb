#include "platform/sim/SimSpeechFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "common/Text.h"
#include "platform/sim/SimLoop.h"
#include "platform/sim/SimWorld.h"

namespace ressona::sim {

namespace {

constexpr int kProgressSteps = 10;

std::uint64_t WritingTime(std::size_t characters) {
  return std::max<std::uint64_t>(50, static_cast<std::uint64_t>(characters));
}

}  // namespace

SimSpeechFile::SimSpeechFile(SimWorld& world, SimLoop& loop, std::string copyName)
    : world_(world), loop_(loop), copyName_(std::move(copyName)) {}

SimSpeechFile::~SimSpeechFile() {
  for (const EventKey& key : pending_) loop_.Cancel(key);
  if (running_) {
    std::error_code ignored;
    std::filesystem::remove(part_, ignored);
  }
}

void SimSpeechFile::FailAtEnd(SpeechFileProblem problem, std::string detail) {
  failure_ = problem;
  failureDetail_ = std::move(detail);
}

SpeechFileProblem SimSpeechFile::Start(const SpeechFileJob& job, Progress onProgress,
                                       Done onDone, std::string& detail) {
  if (running_) return SpeechFileProblem::Busy;
  if (refusal_ != SpeechFileProblem::None) return refusal_;
  std::filesystem::path path = AnsiToUtf8(job.path);
  std::filesystem::path part = path;
  part += kPartSuffix;
  if (!std::ofstream(part, std::ios::binary)) {
    detail = Utf8ToAnsi(std::strerror(errno));
    return SpeechFileProblem::CannotWrite;
  }
  world_.journal().Add(copyName_, "speech file start " + AnsiToUtf8(job.path));
  jobs_.push_back(job);
  running_ = true;
  path_ = std::move(path);
  part_ = std::move(part);
  onProgress_ = std::move(onProgress);
  onDone_ = std::move(onDone);
  const std::uint64_t start = world_.Elapsed();
  const std::uint64_t length = WritingTime(job.text.size());
  for (int step = 1; step <= kProgressSteps; ++step) {
    const int permille = step * 1000 / kProgressSteps;
    const std::uint64_t due = start + length * static_cast<std::uint64_t>(step) / kProgressSteps;
    pending_.push_back(loop_.PostAt(due, [this, permille] {
      if (onProgress_) onProgress_(permille);
    }));
  }
  pending_.push_back(loop_.PostAt(start + length, [this] { Finish(); }));
  return SpeechFileProblem::None;
}

// UI thread, through the loop, once the job's time is up.
void SimSpeechFile::Finish() {
  pending_.clear();
  if (failure_ != SpeechFileProblem::None) {
    std::error_code ignored;
    std::filesystem::remove(part_, ignored);
    SpeechFileProblem problem = failure_;
    failure_ = SpeechFileProblem::None;
    End(problem, std::move(failureDetail_));
    return;
  }
  std::ofstream(part_, std::ios::binary) << jobs_.back().text;
  std::error_code error;
  std::filesystem::rename(part_, path_, error);
  if (error) {
    std::filesystem::remove(part_, error);
    End(SpeechFileProblem::CannotWrite, Utf8ToAnsi(error.message()));
    return;
  }
  world_.journal().Add(copyName_, "speech file written " + path_.string());
  End(SpeechFileProblem::None, "");
}

void SimSpeechFile::Cancel() {
  if (!running_) return;
  for (const EventKey& key : pending_) loop_.Cancel(key);
  pending_.clear();
  std::error_code ignored;
  std::filesystem::remove(part_, ignored);
  world_.journal().Add(copyName_, "speech file cancel");
  // The end is reported through the loop, never inside the call.
  running_ = false;
  Done onDone = std::move(onDone_);
  onProgress_ = nullptr;
  loop_.Post([onDone] {
    if (onDone) onDone(SpeechFileProblem::Cancelled, "");
  });
}

void SimSpeechFile::End(SpeechFileProblem problem, std::string detail) {
  running_ = false;
  Done onDone = std::move(onDone_);
  onProgress_ = nullptr;
  if (onDone) onDone(problem, detail);
}

}  // namespace ressona::sim
