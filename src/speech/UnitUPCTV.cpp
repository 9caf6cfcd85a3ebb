#include "speech/UnitUPCTV.h"

#include <utility>

namespace ressona {

namespace {
template <typename F>
void LookUp(Library& library, ModuleHandle module, const char* name, F& entry) {
  entry = reinterpret_cast<F>(library.GetProcAddress(module, name));
}
}  // namespace

// Hands the library's word reports to the UI thread.
struct UnitUPCTV::WordRelay : std::enable_shared_from_this<WordRelay> {
  WordRelay(EventLoop& loop, std::function<void(std::size_t, std::size_t)> onWord)
      : loop(loop), onWord(std::move(onWord)) {}

  // The library's thread: only posts.
  static void UPCTV_CALL Heard(void* context, std::int32_t offset, std::int32_t length) {
    if (offset < 0 || length < 0) return;
    auto* relay = static_cast<WordRelay*>(context);
    relay->loop.Post([alive = relay->weak_from_this(), offset, length] {
      if (const std::shared_ptr<WordRelay> relay = alive.lock(); relay && relay->onWord)
        relay->onWord(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    });
  }

  EventLoop& loop;
  const std::function<void(std::size_t, std::size_t)> onWord;  // UI thread
};

UnitUPCTV::~UnitUPCTV() { StopWordReports(); }

void UnitUPCTV::FollowWords(EventLoop& loop,
                            std::function<void(std::size_t, std::size_t)> onWord) {
  StopWordReports();
  words_ = std::make_shared<WordRelay>(loop, std::move(onWord));
  StartWordReports();
}

void UnitUPCTV::StartWordReports() {
  if (!words_ || !Loaded() || !entries_.upcTVSetWordHandler) return;
  entries_.upcTVSetWordHandler(&WordRelay::Heard, words_.get());
  wordsReported_ = true;
}

void UnitUPCTV::StopWordReports() {
  if (wordsReported_ && entries_.upcTVSetWordHandler) entries_.upcTVSetWordHandler(nullptr, nullptr);
  wordsReported_ = false;
}

void UnitUPCTV::LookUpEntries() {
  LookUp(library_, HandleUPCTV, "upcTVRead", entries_.upcTVRead);
  LookUp(library_, HandleUPCTV, "upcTVStatus", entries_.upcTVStatus);
  LookUp(library_, HandleUPCTV, "upcTVStop", entries_.upcTVStop);
  LookUp(library_, HandleUPCTV, "upcTVSetSpeed", entries_.upcTVSetSpeed);
  LookUp(library_, HandleUPCTV, "upcTVSetLanguage", entries_.upcTVSetLanguage);
  LookUp(library_, HandleUPCTV, "upcTVSetSpeaker", entries_.upcTVSetSpeaker);
  LookUp(library_, HandleUPCTV, "upcTVAbout", entries_.upcTVAbout);
  LookUp(library_, HandleUPCTV, "upcTVReadFile", entries_.upcTVReadFile);
  LookUp(library_, HandleUPCTV, "upcTVPause", entries_.upcTVPause);
  LookUp(library_, HandleUPCTV, "upcTVResume", entries_.upcTVResume);
  LookUp(library_, HandleUPCTV, "upcTVSetWordHandler", entries_.upcTVSetWordHandler);
  StartWordReports();
}

bool UnitUPCTV::CarregaUPCTV() {
  HandleUPCTV = library_.Load(kLibraryName);
  if (!Loaded()) return false;
  LookUpEntries();
  SetSpeed(100);
  return true;
}

bool UnitUPCTV::RecarregaUPCTV() {
  if (!Loaded()) return false;
  StopIfSpeaking();
  StopWordReports();
  entries_ = UpctvEntries{};
  library_.Free(HandleUPCTV);
  HandleUPCTV = library_.Load(kLibraryName);
  if (!Loaded()) return false;
  LookUpEntries();
  bool storedInRange = VelocitatActualUPCTV >= 1 && VelocitatActualUPCTV <= 255;
  SetSpeed(storedInRange ? VelocitatActualUPCTV : 100);
  return true;
}

void UnitUPCTV::SelectVoice(std::int32_t language, std::int32_t speaker) {
  language_ = language;
  speaker_ = speaker;
  if (!Loaded()) return;
  StopIfSpeaking();
  if (!RecarregaUPCTV()) return;
  if (entries_.upcTVSetLanguage) entries_.upcTVSetLanguage(language);
  if (entries_.upcTVSetSpeaker) entries_.upcTVSetSpeaker(speaker);
}

void UnitUPCTV::VelocitatUPCTV(std::int32_t speed) {
  if (!Loaded()) return;
  StopIfSpeaking();
  if (speed >= 1 && speed <= 255) {
    SetSpeed(speed);
    VelocitatActualUPCTV = speed;
  } else {
    SetSpeed(100);
    VelocitatActualUPCTV = 100;
  }
}

void UnitUPCTV::Allibera() {
  if (!Loaded()) return;
  StopWordReports();
  library_.Free(HandleUPCTV);
}

std::int32_t UnitUPCTV::Status() { return entries_.upcTVStatus ? entries_.upcTVStatus(0) : 0; }

void UnitUPCTV::Stop() {
  if (entries_.upcTVStop) entries_.upcTVStop();
}

void UnitUPCTV::Read(const char* text) {
  if (entries_.upcTVRead) entries_.upcTVRead(text);
}

void UnitUPCTV::SetSpeed(std::int32_t speed) {
  if (entries_.upcTVSetSpeed) entries_.upcTVSetSpeed(speed);
}

void UnitUPCTV::Pause() {
  if (entries_.upcTVPause) entries_.upcTVPause();
}

void UnitUPCTV::Resume() {
  if (entries_.upcTVResume) entries_.upcTVResume();
}

void UnitUPCTV::StopIfSpeaking() {
  if (Status() != 0) Stop();
}

}  // namespace ressona
