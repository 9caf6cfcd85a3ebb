#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace ressona {

enum class SoundFileFormat { Wav, OggVorbis };

// The voice that speaks into the file, named as its engine knows it.
struct SpeechFileVoice {
  enum class Engine { Upctv, Sapi4, Sapi5 };
  Engine engine = Engine::Sapi5;
  // SAPI 5: the voice token's description; SAPI 4: the mode's name as the mode enumerator
  // gives it. Windows-1252. Unused for UPCTV.
  std::string name;
  // UPCTV: the values upcTVSetLanguage, upcTVSetSpeaker and upcTVSetSpeed took.
  std::int32_t upctvLanguage = 'c';
  std::int32_t upctvSpeaker = 0;
  std::int32_t upctvSpeed = 100;
  // On SAPI 5's scales: rate and pitch -10..10 (0 the voice's own), volume 0..100.
  std::int32_t rate = 0;
  std::int32_t pitch = 0;
  std::int32_t volume = 100;
  bool operator==(const SpeechFileVoice&) const = default;
};

struct SpeechFileJob {
  SpeechFileVoice voice;
  std::string text;  // Windows-1252
  std::string path;  // Windows-1252; a relative path is taken from the current directory
  SoundFileFormat format = SoundFileFormat::Wav;
};

enum class SpeechFileProblem {
  None,
  Busy,          // a file is being written already
  UnknownVoice,  // the engine has no such voice
  CannotWrite,   // the folder or the file cannot be written; the detail says why
  EngineFailed,  // the synthesis or the encoder failed; the detail says why
  Cancelled,
};

// Speech synthesised into a sound file, as fast as the engine goes (not at the pace of
// hearing), away from the UI thread. The file is written under a temporary name in the same
// folder and takes its name only when complete: a cancelled or failed job leaves no file, and
// leaves a file that had the name untouched. One job at a time. UI thread.
class SpeechFile {
 public:
  // UI thread, through the loop: the share of the text done so far, 0..1000, rising.
  using Progress = std::function<void(int permille)>;
  // UI thread, through the loop, once per job started: None when the file is complete.
  // detail: the system's reason (Windows-1252), or empty.
  using Done = std::function<void(SpeechFileProblem problem, const std::string& detail)>;

  virtual ~SpeechFile() = default;
  // None when the job started; otherwise why not (Busy, UnknownVoice, CannotWrite,
  // EngineFailed, with the reason in detail), and no callback follows.
  virtual SpeechFileProblem Start(const SpeechFileJob& job, Progress onProgress, Done onDone,
                                  std::string& detail) = 0;
  // Ends the job at once, without waiting for the work in progress to finish: the temporary
  // file is gone when this returns, and onDone follows with Cancelled (or with the end a job
  // already reached, when that end is still on its way through the loop). Nothing when no
  // job runs.
  virtual void Cancel() = 0;
  // From Start until onDone is called.
  virtual bool Running() const = 0;
};

}  // namespace ressona
