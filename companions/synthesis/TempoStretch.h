#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct sonicStreamStruct;

namespace ressona::linux_ground {

// Makes 16-bit mono speech faster or slower without changing its pitch (libsonic). The
// synthesis worker thread owns one for each utterance heard at a tempo other than 1.
class TempoStretch {
 public:
  // tempo: how many times faster than synthesised the speech is heard.
  TempoStretch(int sampleRate, double tempo);
  ~TempoStretch();
  TempoStretch(const TempoStretch&) = delete;
  TempoStretch& operator=(const TempoStretch&) = delete;

  // Takes more of the speech and returns what is ready of the stretched speech, valid until
  // the next call. The stretch holds back a few pitch periods until Finish.
  const std::vector<std::int16_t>& Push(const std::int16_t* samples, std::size_t count);
  // After the last Push: the rest of the stretched speech.
  const std::vector<std::int16_t>& Finish();

 private:
  const std::vector<std::int16_t>& TakeReady();

  sonicStreamStruct* stream_;
  std::vector<std::int16_t> ready_;
};

}  // namespace ressona::linux_ground
