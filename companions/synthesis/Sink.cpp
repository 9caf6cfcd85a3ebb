#include "Sink.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "PacedSink.h"
#include "PulseSink.h"

namespace ressona::linux_ground {

std::unique_ptr<Sink> OpenLocalSink(int sampleRate) {
  const char* variable = std::getenv("RESSONA_AUDIO");
  std::string choice = variable ? variable : "";
  if (choice.empty() || choice == "pulse") return nullptr;
  if (choice == "null") return std::make_unique<PacedSink>(sampleRate, "");
  if (choice.starts_with("wav:") && choice.size() > 4)
    return std::make_unique<PacedSink>(sampleRate, choice.substr(4));
  throw std::runtime_error("RESSONA_AUDIO=" + choice + " is none of pulse, null, wav:PATH");
}

std::unique_ptr<Sink> ConnectSoundServer(int sampleRate, std::chrono::milliseconds bound) {
  try {
    return PulseSink::Connect(sampleRate, bound);
  } catch (const std::runtime_error&) {
    std::fputs(
        "ressona: no sound server; speech is discarded (set RESSONA_AUDIO=wav:PATH to keep "
        "it)\n",
        stderr);
    return std::make_unique<PacedSink>(sampleRate, "");
  }
}

}  // namespace ressona::linux_ground
