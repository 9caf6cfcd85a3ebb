#pragma once
// A speech-dispatcher of the test's own: its settings, socket and logs in a folder of the
// caller's, espeak-ng its one output module, its sound to the sound server the test command
// started (PulseAudio). For the tests and the benchmark of speech-dispatcher's voices. Owned and
// used on one thread.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/ChildProcess.h"

namespace ressona::test {

class PrivateSpeechDispatcher {
 public:
  // Starts the server and waits (at most 10 s) for its socket. Throws std::runtime_error when
  // it cannot be started or never listens.
  explicit PrivateSpeechDispatcher(const std::filesystem::path& folder);
  // Ends the server with its output modules.
  ~PrivateSpeechDispatcher() = default;

  // As SPEECHD_ADDRESS takes it.
  std::string Address() const { return "unix_socket:" + socket_.string(); }

 private:
  std::filesystem::path socket_;
  std::unique_ptr<ChildProcess> server_;
};

// Sets environment variables for its life and then puts back what they were. One thread.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const std::map<std::string, std::string>& values);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::map<std::string, std::unique_ptr<std::string>> earlier_;  // null: was not set
};

}  // namespace ressona::test
