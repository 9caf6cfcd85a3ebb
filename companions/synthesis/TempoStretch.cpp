#include "TempoStretch.h"

#include <sonic.h>

#include <new>

namespace ressona::linux_ground {

TempoStretch::TempoStretch(int sampleRate, double tempo)
    : stream_(sonicCreateStream(sampleRate, 1)) {
  if (!stream_) throw std::bad_alloc();
  sonicSetSpeed(stream_, static_cast<float>(tempo));
}

TempoStretch::~TempoStretch() { sonicDestroyStream(stream_); }

const std::vector<std::int16_t>& TempoStretch::Push(const std::int16_t* samples,
                                                    std::size_t count) {
  // libsonic copies the samples in; it only lacks the const. It fails only when out of
  // memory, and then loses this piece: Push runs inside espeak-ng, which cannot unwind.
  sonicWriteShortToStream(stream_, const_cast<short*>(samples), static_cast<int>(count));
  return TakeReady();
}

const std::vector<std::int16_t>& TempoStretch::Finish() {
  sonicFlushStream(stream_);
  return TakeReady();
}

const std::vector<std::int16_t>& TempoStretch::TakeReady() {
  ready_.resize(static_cast<std::size_t>(sonicSamplesAvailable(stream_)));
  if (ready_.empty()) return ready_;
  int read = sonicReadShortFromStream(stream_, ready_.data(), static_cast<int>(ready_.size()));
  ready_.resize(static_cast<std::size_t>(read));
  return ready_;
}

}  // namespace ressona::linux_ground
