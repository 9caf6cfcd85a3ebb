#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "companions/synthesis/Sink.h"
#include "companions/synthesis/SynthesisService.h"

namespace {

using namespace ressona::linux_ground;

// Counts what it is given and plays nothing, at once: every speed is measured in the time
// synthesis takes.
class CountingSink : public Sink {
 public:
  explicit CountingSink(std::atomic<std::size_t>& heard) : heard_(heard) {}
  void Write(const std::int16_t*, std::size_t count) override { heard_ += count; }
  std::chrono::microseconds Pending() override { return std::chrono::microseconds(0); }
  void Flush() override {}

 private:
  std::atomic<std::size_t>& heard_;
};

// About 3.7 s long at the normal speed.
constexpr const char* kSentence = "Bon dia. Avui fa sol i anem a passejar pel parc de la ciutat.";
// espeak-ng's length for the same text and settings varies by about 15 samples between runs.
constexpr std::size_t kRunToRunNoise = 30;

class UpctvSpeedScaleTest : public testing::Test {
 protected:
  using CallWith = std::int32_t (*)(std::int32_t);
  using CallText = std::int32_t (*)(const char*);

  static void SetUpTestSuite() {
    SynthesisService::Instance().Start(std::make_unique<CountingSink>(heard_));
  }

  void SetUp() override {
    auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libupctv.so";
    library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    read_ = reinterpret_cast<CallText>(dlsym(library_, "upcTVRead"));
    status_ = reinterpret_cast<CallWith>(dlsym(library_, "upcTVStatus"));
    setSpeed_ = reinterpret_cast<CallWith>(dlsym(library_, "upcTVSetSpeed"));
  }
  void TearDown() override {
    if (library_) dlclose(library_);
  }

  std::size_t SpokenLength(int speed) {
    setSpeed_(speed);
    std::size_t before = heard_;
    read_(kSentence);
    while (status_(0) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return heard_ - before;
  }

  static inline std::atomic<std::size_t> heard_{0};
  void* library_ = nullptr;
  CallText read_ = nullptr;
  CallWith status_ = nullptr, setSpeed_ = nullptr;
};

// Every step up the whole scale speaks the sentence faster than the step before, by more
// than espeak-ng's own unsteadiness: both where espeak-ng's slowest rate is stretched by
// pauses and where its fast rates no longer tell neighbouring values apart.
TEST_F(UpctvSpeedScaleTest, EachStepUpTheScaleSpeaksFaster) {
  std::vector<std::size_t> length(256);
  for (int speed = 1; speed <= 255; ++speed) length[speed] = SpokenLength(speed);

  std::string notFaster;
  for (int speed = 2; speed <= 255; ++speed)
    if (length[speed] + kRunToRunNoise >= length[speed - 1])
      notFaster += " " + std::to_string(speed) + " (" + std::to_string(length[speed - 1]) +
                   " -> " + std::to_string(length[speed]) + ")";
  EXPECT_TRUE(notFaster.empty()) << "speeds not faster than the one below:" << notFaster;
}

}  // namespace
