#include "platform/sim/FakeUpctv.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "common/Text.h"
#include "platform/sim/SimWorld.h"

namespace ressona::sim {

FakeUpctv* FakeUpctv::active_ = nullptr;

namespace {

std::uint64_t SpeakingTime(std::size_t characters) {
  return std::max<std::uint64_t>(50, 10 * static_cast<std::uint64_t>(characters));
}

}  // namespace

FakeUpctv& FakeUpctv::Install(SimWorld& world, std::set<std::string> exportsToLeaveOut) {
  world.upctv_.reset();
  world.upctv_.reset(new FakeUpctv(world, std::move(exportsToLeaveOut)));
  world.upctv_->Register(0);
  active_ = world.upctv_.get();
  return *world.upctv_;
}

FakeUpctv::FakeUpctv(SimWorld& world, std::set<std::string> exportsToLeaveOut)
    : world_(world), leftOut_(std::move(exportsToLeaveOut)) {}

FakeUpctv::~FakeUpctv() {
  if (active_ == this) active_ = nullptr;
}

void FakeUpctv::Register(ModuleHandle handle) {
  std::map<std::string, void*> exports = {
      {"upcTVRead", reinterpret_cast<void*>(&Read)},
      {"upcTVStatus", reinterpret_cast<void*>(&Status)},
      {"upcTVStop", reinterpret_cast<void*>(&Stop)},
      {"upcTVSetSpeed", reinterpret_cast<void*>(&SetSpeed)},
      {"upcTVSetLanguage", reinterpret_cast<void*>(&SetLanguage)},
      {"upcTVSetSpeaker", reinterpret_cast<void*>(&SetSpeaker)},
      {"upcTVAbout", reinterpret_cast<void*>(&About)},
      {"upcTVReadFile", reinterpret_cast<void*>(&ReadFile)},
      {"upcTVPause", reinterpret_cast<void*>(&Pause)},
      {"upcTVResume", reinterpret_cast<void*>(&Resume)},
      {"upcTVSetWordHandler", reinterpret_cast<void*>(&SetWordHandler)},
  };
  for (const std::string& name : leftOut_) exports.erase(name);
  world_.RegisterLibrary(kLibraryName, std::move(exports), handle);
}

void FakeUpctv::SetLoadFailsFrom(int n) { world_.SetLoadFailsFrom(kLibraryName, n); }

void FakeUpctv::SetHandle(ModuleHandle handle) { Register(handle); }

bool FakeUpctv::Speaking() const { return paused_ || world_.Elapsed() < speakingUntil_; }

void FakeUpctv::StartSpeaking(std::size_t characters) {
  paused_ = false;
  speakingUntil_ = world_.Elapsed() + SpeakingTime(characters);
}

std::int32_t FakeUpctv::Read(const char* text) {
  if (!active_) return 0;
  active_->text_ = text ? text : "";
  active_->calls_.push_back("upcTVRead(" + AnsiToUtf8(active_->text_) + ")");
  active_->StartSpeaking(active_->text_.size());
  return 0;
}

std::int32_t FakeUpctv::Status(std::int32_t which) {
  if (!active_) return 0;
  active_->calls_.push_back("upcTVStatus(" + std::to_string(which) + ")");
  return active_->Speaking() ? 1 : 0;
}

std::int32_t FakeUpctv::Stop() {
  if (!active_) return 0;
  active_->calls_.push_back("upcTVStop()");
  active_->paused_ = false;
  active_->speakingUntil_ = 0;
  return 0;
}

std::int32_t FakeUpctv::SetSpeed(std::int32_t speed) {
  if (!active_) return 0;
  active_->calls_.push_back("upcTVSetSpeed(" + std::to_string(speed) + ")");
  return 0;
}

std::int32_t FakeUpctv::SetLanguage(std::int32_t language) {
  if (!active_) return 0;
  active_->calls_.push_back("upcTVSetLanguage(" + std::to_string(language) + ")");
  return 0;
}

std::int32_t FakeUpctv::SetSpeaker(std::int32_t speaker) {
  if (!active_) return 0;
  active_->calls_.push_back("upcTVSetSpeaker(" + std::to_string(speaker) + ")");
  return 0;
}

std::int32_t FakeUpctv::About() {
  if (!active_) return 0;
  active_->calls_.push_back("upcTVAbout()");
  return 0;
}

std::int32_t FakeUpctv::ReadFile(const char* path) {
  if (!active_) return 0;
  std::string name = path ? path : "";
  active_->calls_.push_back("upcTVReadFile(" + AnsiToUtf8(name) + ")");
  std::ifstream in(AnsiToUtf8(name), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  active_->StartSpeaking(bytes.size());
  return 0;
}

std::int32_t FakeUpctv::Pause() {
  if (!active_) return 0;
  active_->calls_.push_back("upcTVPause()");
  FakeUpctv& engine = *active_;
  if (!engine.paused_ && engine.world_.Elapsed() < engine.speakingUntil_) {
    engine.remainingWhenPaused_ = engine.speakingUntil_ - engine.world_.Elapsed();
    engine.paused_ = true;
  }
  return 0;
}

std::int32_t FakeUpctv::Resume() {
  if (!active_) return 0;
  active_->calls_.push_back("upcTVResume()");
  FakeUpctv& engine = *active_;
  if (engine.paused_) {
    engine.paused_ = false;
    engine.speakingUntil_ = engine.world_.Elapsed() + engine.remainingWhenPaused_;
  }
  return 0;
}

}  // namespace ressona::sim

namespace ressona::sim {

void FakeUpctv::HearWord(std::int32_t offset, std::int32_t length) {
  if (wordHandler_) wordHandler_(wordContext_, offset, length);
}

// Left out of Calls(): the program sets it at every load, which the tests of the ten exports
// have no need to list.
std::int32_t FakeUpctv::SetWordHandler(UpctvWordHandler* handler, void* context) {
  if (!active_) return 0;
  active_->wordHandler_ = handler;
  active_->wordContext_ = context;
  return 1;
}

}  // namespace ressona::sim
