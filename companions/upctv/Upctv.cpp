#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>

#include "UpctvVoice.h"
#include "common/Text.h"
#include "companions/synthesis/SynthesisService.h"
#include "upctv.h"

namespace ressona::upctv {

namespace {

using linux_ground::SynthesisClient;
using linux_ground::SynthesisService;
using linux_ground::Utterance;

// The engine's settings and its place in the process's synthesis service. The program calls
// the exports from its UI thread only.
struct Engine {
  Engine() : client(SynthesisService::Instance().AddClient()) {}
  // Runs when the library is unloaded: the worker must be done with our texts by then.
  ~Engine() { SynthesisService::Instance().RemoveClient(client); }

  bool Read(std::string utf8) {
    try {
      SynthesisService::Instance().Start();
    } catch (const std::runtime_error&) {
      return false;
    }
    Utterance utterance;
    utterance.text = std::move(utf8);
    utterance.voice = VoiceFor(language, speaker);
    Pace pace = PaceFor(speed);
    utterance.rate = pace.rate;
    utterance.wordGap = pace.wordGap;
    utterance.tempo = pace.tempo;
    // The synthesis service's worker thread.
    utterance.onWord = [this](int position, int length) { TellWord(position, length); };
    SynthesisService::Instance().Queue(client, std::move(utterance));
    return true;
  }

  void SetWordHandler(UpctvWordHandler* handler, void* context) {
    std::lock_guard lock(wordMutex);
    wordHandler = handler;
    wordContext = context;
  }

  // Held while the handler runs, so that a new handler is set only once the old one is done.
  void TellWord(int position, int length) {
    std::lock_guard lock(wordMutex);
    if (wordHandler) wordHandler(wordContext, position, length);
  }

  const SynthesisClient client;
  std::int32_t language = kCatalan;
  std::int32_t speaker = 0;
  std::int32_t speed = 100;
  std::mutex wordMutex;
  UpctvWordHandler* wordHandler = nullptr;
  void* wordContext = nullptr;
};

Engine engine;

SynthesisService& Service() { return SynthesisService::Instance(); }

}  // namespace

}  // namespace ressona::upctv

using ressona::upctv::engine;
using ressona::upctv::Service;

extern "C" {

int32_t upcTVRead(const char* text) {
  if (!text) return 0;
  return engine.Read(ressona::AnsiToUtf8(text));
}

int32_t upcTVReadFile(const char* path) {
  if (!path) return 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) return 0;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return engine.Read(ressona::IsValidUtf8(bytes) ? bytes : ressona::AnsiToUtf8(bytes));
}

int32_t upcTVStatus(int32_t) { return Service().Busy(engine.client) ? 1 : 0; }

int32_t upcTVStop(void) {
  Service().Cancel(engine.client);
  Service().Resume(engine.client);
  return 1;
}

int32_t upcTVPause(void) {
  Service().Pause(engine.client);
  return 1;
}

int32_t upcTVResume(void) {
  Service().Resume(engine.client);
  return 1;
}

int32_t upcTVSetSpeed(int32_t speed) {
  if (speed < 1 || speed > 255) return 0;
  engine.speed = speed;
  return 1;
}

int32_t upcTVSetLanguage(int32_t language) {
  if (language != ressona::upctv::kCatalan && language != ressona::upctv::kCastilian) return 0;
  engine.language = language;
  return 1;
}

int32_t upcTVSetSpeaker(int32_t speaker) {
  if (speaker < 0 || speaker > 2) return 0;
  engine.speaker = speaker;
  return 1;
}

int32_t upcTVAbout(void) { return 0; }

int32_t upcTVSetWordHandler(UpctvWordHandler* handler, void* context) {
  engine.SetWordHandler(handler, context);
  return 1;
}

}  // extern "C"
