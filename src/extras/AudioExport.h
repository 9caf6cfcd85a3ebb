#pragma once
// Saving a text as a sound file, spoken by the current voice with its properties, away from
// the UI thread. UI thread.
#include <functional>
#include <memory>
#include <string>

#include "core/Seam.h"
#include "platform/SpeechFile.h"

namespace ressona {

enum class AudioFormat { Wav, OggVorbis };

class AudioExport {
 public:
  explicit AudioExport(const Seam& seam);
  // Starts the synthesis into path. False, with a message for the user, when it cannot start
  // (no voice, a voice that cannot write files, a path that cannot be written, one running).
  bool Start(const std::string& text, const std::string& path, AudioFormat format,
             std::string& error);
  // Ends a running synthesis; the partial file is removed. OnDone follows with ok false.
  void Cancel();
  bool Running() const { return running_; }
  // UI thread, through the loop: the share of the text done, 0..1000.
  std::function<void(int permille)> OnProgress;
  // UI thread, through the loop, once per Start that returned true.
  std::function<void(bool ok, const std::string& message)> OnDone;

 private:
  // The current voice as the engines name it; false, with the message, when there is none.
  bool CurrentVoice(SpeechFileVoice& voice, std::string& error) const;
  void Ended(SpeechFileProblem problem, const std::string& detail);

  Seam seam_;
  bool running_ = false;
  std::string path_;  // of the running job
  // Held by the ground's callbacks only as weak references: they do nothing once this is gone.
  std::shared_ptr<AudioExport*> self_ = std::make_shared<AudioExport*>(this);
};

}  // namespace ressona
