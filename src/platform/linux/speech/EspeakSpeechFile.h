#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/EventLoop.h"
#include "platform/SpeechFile.h"

namespace ressona::linux_ground {

// Speech into a sound file on espeak-ng, or Festival for Ona. Start resolves the voice as the live engines do
// (SAPI 5 descriptions as SystemSpeechVoice lists them, SAPI 4 modes from the mode registry,
// the UPCTV voices as libupctv.so picks them) and makes the file; a worker thread of its own
// then has the process's synthesis service render the text a piece at a time (what is being
// read aloud meanwhile goes first) and writes each piece. Progress and the end are posted to
// the loop. Every call comes from the UI thread, and none waits on the worker: a cancel
// removes the temporary file itself, and the worker ends at its next look at the cancel.
class EspeakSpeechFile : public SpeechFile {
 public:
  EspeakSpeechFile(EventLoop& loop, std::filesystem::path sapi4ModesFile);
  // Cancels a job that runs, and lets the worker end (a few milliseconds); the job's end is
  // never reported.
  ~EspeakSpeechFile() override;
  EspeakSpeechFile(const EspeakSpeechFile&) = delete;
  EspeakSpeechFile& operator=(const EspeakSpeechFile&) = delete;

  SpeechFileProblem Start(const SpeechFileJob& job, Progress onProgress, Done onDone,
                          std::string& detail) override;
  void Cancel() override;
  bool Running() const override;

 private:
  struct Job;
  struct Reports;
  struct Fate;

  // Marks the job's file unwanted and removes what was written of it, unless it has its name.
  void Abandon();
  // Worker thread: renders the text piece by piece, writes it and posts the end.
  static void WriteSpeech(EventLoop& loop, std::shared_ptr<Reports> reports,
                          std::shared_ptr<Fate> fate, std::unique_ptr<Job> job);

  EventLoop& loop_;
  std::filesystem::path modesFile_;
  std::shared_ptr<Reports> reports_;
  std::shared_ptr<Fate> fate_;
  std::thread worker_;
};

}  // namespace ressona::linux_ground
