#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/Messages.h"
#include "common/UpctvExports.h"

namespace ressona::sim {

class SimWorld;

// The UPCTV engine library, registered in a world as "UPCTV.DLL" with its ten C exports and
// our library's upcTVSetWordHandler. It records every call but the last and "speaks" each
// text for 10 virtual ms per character (at least 50 ms) on the world's clock; its words are
// heard only as the test says (HearWord).
//
// The exports are plain function pointers, so they reach the engine through a static
// pointer: one FakeUpctv is active at a time, the one installed last. The world owns it;
// installing again replaces it, and it stops answering (every export returns 0) when its
// world goes away.
class FakeUpctv {
 public:
  static constexpr const char* kLibraryName = "UPCTV.DLL";
  // exportsToLeaveOut: export names the library is built without, to test a missing one.
  static FakeUpctv& Install(SimWorld& world, std::set<std::string> exportsToLeaveOut = {});
  ~FakeUpctv();
  FakeUpctv(const FakeUpctv&) = delete;
  FakeUpctv& operator=(const FakeUpctv&) = delete;

  // "upcTVRead(TEXT)" (TEXT as UTF-8), "upcTVStatus(0)", "upcTVStop()", "upcTVSetSpeed(100)"...
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // The last text given to upcTVRead, Windows-1252 as given.
  const std::string& Text() const { return text_; }
  // What upcTVStatus(0) would answer now.
  bool Speaking() const;
  // Held by upcTVPause: virtual time passes the speech by until upcTVResume.
  bool Paused() const { return paused_; }
  // The word handler last set, if any, hears of a word, as from the engine's thread.
  void HearWord(std::int32_t offset, std::int32_t length);
  // Whether a word handler is set.
  bool HasWordHandler() const { return wordHandler_ != nullptr; }
  // The n-th load (1-based) and every later one fail.
  void SetLoadFailsFrom(int n);
  // The module handle LoadLibrary returns (below 32 means "not loaded" to a Windows program).
  void SetHandle(ModuleHandle handle);

 private:
  FakeUpctv(SimWorld& world, std::set<std::string> exportsToLeaveOut);
  void Register(ModuleHandle handle);
  void StartSpeaking(std::size_t characters);

  // The exports, declared by the library's own types.
  static UpctvRead Read;
  static UpctvStatus Status;
  static UpctvStop Stop;
  static UpctvSetSpeed SetSpeed;
  static UpctvSetLanguage SetLanguage;
  static UpctvSetSpeaker SetSpeaker;
  static UpctvAbout About;
  static UpctvReadFile ReadFile;
  static UpctvPause Pause;
  static UpctvResume Resume;
  static UpctvSetWordHandler SetWordHandler;

  static FakeUpctv* active_;

  SimWorld& world_;
  std::set<std::string> leftOut_;
  std::vector<std::string> calls_;
  std::string text_;
  std::uint64_t speakingUntil_ = 0;  // world time (Elapsed)
  bool paused_ = false;
  std::uint64_t remainingWhenPaused_ = 0;
  UpctvWordHandler* wordHandler_ = nullptr;
  void* wordContext_ = nullptr;
};

}  // namespace ressona::sim
