#include "support/PrivateSpeechDispatcher.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/WaitUntil.h"

namespace ressona::test {

PrivateSpeechDispatcher::PrivateSpeechDispatcher(const std::filesystem::path& folder)
    : socket_(folder / "speechd.sock") {
  const std::filesystem::path settings = folder / "settings";
  std::filesystem::create_directories(settings / "modules");
  std::ofstream(settings / "speechd.conf")
      << "AudioOutputMethod \"pulse\"\n"
         "DefaultModule espeak-ng\n"
         "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n";
  std::ofstream(settings / "modules" / "espeak-ng.conf");
  // Single run (no daemon, so the child is the server), never ending on its own for want of
  // clients: the test ends it.
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"speech-dispatcher", "--run-single", "--timeout", "0",
                               "--communication-method", "unix_socket", "--socket-path",
                               socket_.string(), "--config-dir", settings.string(),
                               "--pid-file", (folder / "speechd.pid").string(), "--log-dir",
                               folder.string()},
      std::map<std::string, std::string>{}, folder / "server.log", folder / "server.log");
  if (!WaitUntil([&] { return std::filesystem::exists(socket_) || !server_->Running(); },
                 std::chrono::seconds(10)) ||
      !server_->Running())
    throw std::runtime_error("speech-dispatcher did not start: see " +
                             (folder / "server.log").string());
}

ScopedEnvironment::ScopedEnvironment(const std::map<std::string, std::string>& values) {
  for (const auto& [name, value] : values) {
    const char* earlier = std::getenv(name.c_str());
    earlier_[name] = earlier ? std::make_unique<std::string>(earlier) : nullptr;
    setenv(name.c_str(), value.c_str(), 1);
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  for (const auto& [name, earlier] : earlier_) {
    if (earlier)
      setenv(name.c_str(), earlier->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
}

}  // namespace ressona::test
