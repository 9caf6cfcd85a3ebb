#pragma once
// The binding to the UPCTV engine library, loaded at run time by its Windows name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/Messages.h"
#include "common/UpctvExports.h"
#include "platform/EventLoop.h"
#include "platform/Library.h"

namespace ressona {

// The library's exports; null when the library lacks one.
struct UpctvEntries {
  UpctvRead* upcTVRead = nullptr;
  UpctvStatus* upcTVStatus = nullptr;
  UpctvStop* upcTVStop = nullptr;
  UpctvSetSpeed* upcTVSetSpeed = nullptr;
  UpctvSetLanguage* upcTVSetLanguage = nullptr;
  UpctvSetSpeaker* upcTVSetSpeaker = nullptr;
  UpctvAbout* upcTVAbout = nullptr;
  UpctvReadFile* upcTVReadFile = nullptr;
  UpctvPause* upcTVPause = nullptr;
  UpctvResume* upcTVResume = nullptr;
  // Beyond the ten: our library's own.
  UpctvSetWordHandler* upcTVSetWordHandler = nullptr;
};

class UnitUPCTV {
 public:
  static constexpr const char* kLibraryName = "UPCTV.DLL";
  static constexpr std::int32_t kCatala = 99;       // 'c'
  static constexpr std::int32_t kCastellano = 101;  // 'e'

  explicit UnitUPCTV(Library& library) : library_(library) {}
  // Stops the word reports of a library still loaded.
  ~UnitUPCTV();
  UnitUPCTV(const UnitUPCTV&) = delete;
  UnitUPCTV& operator=(const UnitUPCTV&) = delete;

  ModuleHandle HandleUPCTV = 0;
  std::int32_t VelocitatActualUPCTV = 100;

  // The library counts as loaded when its handle is 32 or more.
  bool Loaded() const { return HandleUPCTV >= 32; }

  bool CarregaUPCTV();
  bool RecarregaUPCTV();
  void UPCTVCatalaHome() { SelectVoice(kCatala, 0); }
  void UPCTVCatalaDona() { SelectVoice(kCatala, 2); }
  void UPCTVCastellanoHombre() { SelectVoice(kCastellano, 1); }
  void UPCTVCastellanoMujer() { SelectVoice(kCastellano, 0); }
  void VelocitatUPCTV(std::int32_t speed);
  // At program end: frees a loaded library without stopping its speech.
  void Allibera();

  // The language and speaker the last voice selection gave the library.
  std::int32_t Language() const { return language_; }
  std::int32_t Speaker() const { return speaker_; }

  // Entries a library may lack are skipped rather than called through a null pointer.
  std::int32_t Status();
  void Stop();
  void Read(const char* text);
  void SetSpeed(std::int32_t speed);
  void Pause();
  void Resume();

  // What the loaded library offers beyond speaking and stopping.
  bool CanSetSpeed() const { return entries_.upcTVSetSpeed != nullptr; }
  // Without its status the program cannot tell that there is something to pause.
  bool CanPause() const {
    return entries_.upcTVPause && entries_.upcTVResume && entries_.upcTVStatus;
  }
  bool ReportsWords() const { return entries_.upcTVSetWordHandler != nullptr; }

  // From now on, and in every library loaded later that has upcTVSetWordHandler, each word
  // of a text given to Read is told to onWord on the UI thread, through the loop: where it
  // starts in the text and its length.
  void FollowWords(EventLoop& loop, std::function<void(std::size_t, std::size_t)> onWord);

 private:
  struct WordRelay;
  void LookUpEntries();
  // Gives a loaded library that can report words the relay, if there is one.
  void StartWordReports();
  // Before the library is freed: no word report may reach the relay from it afterwards.
  void StopWordReports();
  void StopIfSpeaking();
  void SelectVoice(std::int32_t language, std::int32_t speaker);

  Library& library_;
  UpctvEntries entries_;
  std::int32_t language_ = kCatala;
  std::int32_t speaker_ = 0;
  std::shared_ptr<WordRelay> words_;  // set by FollowWords
  bool wordsReported_ = false;        // the loaded library has the relay as its word handler
};

}  // namespace ressona
