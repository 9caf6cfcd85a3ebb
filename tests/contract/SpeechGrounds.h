#pragma once
// How each ground makes the SAPI 5 voice under test. A ground offers voice(), loop(), its own
// clock in ms (ElapsedMs), a voice it is sure to list (KnownVoice) and a lower bound of how
// long a text takes to be heard (LeastSpeakingMs). A ground whose voice may be absent offers
// Missing(): why its tests are skipped, empty when they run.
#include <cstdint>
#include <string>

#include "platform/EventLoop.h"
#include "platform/SpeechVoice.h"

#ifdef RESSONA_CONTRACT_SIM
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"
#endif

#ifdef RESSONA_CONTRACT_LINUX
#include <chrono>
#include <cstdlib>

#include "LoopGrounds.h"
#include "app/QtEventLoop.h"
#include "speech/FestivalEngine.h"
#include "speech/SystemSpeechVoice.h"
#endif

namespace ressona::contract {

#ifdef RESSONA_CONTRACT_SIM
class SimSpeechGround {
 public:
  SimSpeechGround() {
    platform_.voice().AddVoice(u"eSpeak NG Spanish (Spain)");
    platform_.voice().AddVoice(KnownVoice());
  }
  SpeechVoice& voice() { return platform_.speechVoice(); }
  EventLoop& loop() { return platform_.loop(); }
  std::uint64_t ElapsedMs() const { return world_.Elapsed(); }
  static std::u16string KnownVoice() { return u"eSpeak NG Catalan"; }
  // The fake speaks each character for 10 virtual ms.
  static std::uint64_t LeastSpeakingMs(const std::u16string& text) { return 10 * text.size(); }

 private:
  sim::SimWorld world_;
  sim::SimPlatform platform_{world_};
};
using SpeechGroundTypes = testing::Types<SimSpeechGround>;
#endif

#ifdef RESSONA_CONTRACT_LINUX
class LinuxSpeechGround {
 public:
  SpeechVoice& voice() { return voice_; }
  EventLoop& loop() { return loop_; }
  std::uint64_t ElapsedMs() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }
  static std::u16string KnownVoice() { return u"eSpeak NG Catalan"; }
  // espeak-ng at its normal rate takes about 60 ms a character of ordinary words.
  static std::uint64_t LeastSpeakingMs(const std::u16string& text) { return 30 * text.size(); }

 private:
  // Before the loop and the voice: Qt needs its application, and speech goes nowhere unless
  // the run asked for somewhere (read at the process's first Connect).
  struct Setting {
    Setting() {
      test::EnsureApplication();
      setenv("RESSONA_AUDIO", "null", 0);
    }
  } setting_;
  linux_ground::QtEventLoop loop_;
  linux_ground::SystemSpeechVoice voice_{loop_};
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The same voice object speaking with Festival's Ona, chosen as the chooser would choose it.
class LinuxOnaSpeechGround : public LinuxSpeechGround {
 public:
  LinuxOnaSpeechGround() {
    if (!Missing().empty()) return;
    auto tokens = voice().GetVoices(u"", u"");
    for (std::int32_t i = 0; i < tokens->Count(); ++i)
      if (tokens->Item(i)->GetDescription(0) == KnownVoice()) voice().SetVoice(tokens->Item(i));
  }
  static std::u16string KnownVoice() { return u"Festival Ona (ca)"; }
  static std::string Missing() {
    if (linux_ground::FestivalEngine::OnaInstalled()) return {};
    return "Festival's voice Ona is not installed (Debian's festival and festvox-ca-ona-hts)";
  }
};
using SpeechGroundTypes = testing::Types<LinuxSpeechGround, LinuxOnaSpeechGround>;
#endif

}  // namespace ressona::contract
