#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ressona::linux_ground {

// One voice of one speech-dispatcher output module.
struct SpeechDispatcherVoice {
  std::string module;    // "espeak-ng", "festival", ...
  std::string name;      // UTF-8, as the module names it: "Catalan", "ona"
  std::string language;  // "ca", "en-GB-X-RP"
  bool operator==(const SpeechDispatcherVoice&) const = default;
};

// What a text is spoken with, on speech-dispatcher's scales (-100..100 each).
struct SpeechDispatcherSettings {
  std::string module;
  std::string voice;
  int rate = 0;
  int pitch = 0;
  int volume = 100;
};

// What a posted command may do with the open connection. Connection thread only.
class SpeechDispatcherSession {
 public:
  virtual ~SpeechDispatcherSession() = default;
  // Speaks SSML (UTF-8, a <speak> element); the message's id, or 0 when speech-dispatcher
  // refused it or has gone.
  virtual std::size_t Say(const SpeechDispatcherSettings& settings, const std::string& ssml) = 0;
  // Stops what this connection is saying and drops what it queued; false when
  // speech-dispatcher has gone. (Its pause is left alone: with espeak-ng's module a paused
  // message never ends and holds every message after it.)
  virtual bool Cancel() = 0;
};

// A connection to speech-dispatcher (libspeechd), made and used on a thread of its own so that
// a server that is slow, hung or absent never holds the UI thread. The address is libspeechd's
// default: SPEECHD_ADDRESS, else the user's socket, with the server started when its settings
// allow it. Listing every voice takes seconds (espeak-ng's module names thousands, one per
// voice and variant), so a second connection lists them in the background and keeps the list
// in `listFile`; the chooser takes the kept list, which is how a voice installed now shows at
// the next start.
class SpeechDispatcherConnection {
 public:
  enum class Event { Begin, End, Cancel, Mark };
  // libspeechd's event thread: a message of ours began, ended or was cancelled, or its speech
  // reached one of its marks (`mark` names it; empty for the others).
  using EventHandler =
      std::function<void(std::size_t message, Event event, const std::string& mark)>;

  // UI thread. Starts connecting at once.
  SpeechDispatcherConnection(std::filesystem::path listFile, EventHandler onEvent);
  // UI thread. Closes the connection; a thread still waiting on a server that never answers is
  // left to end on its own.
  ~SpeechDispatcherConnection();
  SpeechDispatcherConnection(const SpeechDispatcherConnection&) = delete;
  SpeechDispatcherConnection& operator=(const SpeechDispatcherConnection&) = delete;

  // UI thread. Waits at most `bound` for the server to answer; then the voices as last listed
  // (by this run when the listing is already over, else by an earlier one), without the
  // variants and the "dummy" module. None when the server did not answer in time.
  std::vector<SpeechDispatcherVoice> Voices(std::chrono::milliseconds bound);
  // Any thread: runs `command` on the connection thread after those posted before it, once
  // connected; never when the connection failed or is being closed.
  void Post(std::function<void(SpeechDispatcherSession&)> command);
  // Any thread: true once the connection failed or the server went away.
  bool Gone();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// Reads and writes the kept list: one voice a line, module, name and language apart by tabs.
// Any thread.
std::vector<SpeechDispatcherVoice> ReadVoiceList(const std::filesystem::path& file);
void WriteVoiceList(const std::filesystem::path& file,
                    const std::vector<SpeechDispatcherVoice>& voices);

}  // namespace ressona::linux_ground
