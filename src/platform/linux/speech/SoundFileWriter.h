#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "platform/SpeechFile.h"

struct sf_private_tag;

namespace ressona::linux_ground {

// The reason a sound file could not be made or written, in libsndfile's or the system's words.
class SoundFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A new sound file of 16-bit mono samples (libsndfile): WAV holds them as they are, Ogg
// Vorbis compresses them. It is made under a temporary name beside the file it stands for,
// and takes that name only at TakeName: until then a file of that name stays as it was, and a
// writer dropped before TakeName removes what it wrote. One thread at a time.
class SoundFileWriter {
 public:
  // Throws SoundFileError when the folder cannot take the file or the format cannot be made.
  SoundFileWriter(const std::filesystem::path& path, SoundFileFormat format, int sampleRate);
  ~SoundFileWriter();
  SoundFileWriter(const SoundFileWriter&) = delete;
  SoundFileWriter& operator=(const SoundFileWriter&) = delete;

  // Throws SoundFileError.
  void Write(const std::int16_t* samples, std::size_t count);
  // Completes the file under its temporary name. Throws SoundFileError, and the temporary
  // file is then gone.
  void Complete();
  // After Complete: gives the file its name. Throws SoundFileError, and the temporary file is
  // then gone.
  void TakeName();
  const std::filesystem::path& TemporaryPath() const { return temporary_; }

 private:
  void Discard();

  std::filesystem::path path_;
  std::filesystem::path temporary_;
  sf_private_tag* file_ = nullptr;
};

}  // namespace ressona::linux_ground
