#include "speech/SoundFileWriter.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

namespace ressona::linux_ground {

namespace {

constexpr int kNameAttempts = 16;
// libsndfile's scale, 0 (smallest) to 1 (best): speech needs little.
constexpr double kVorbisQuality = 0.4;

// A hidden name beside the file, that no other file has: made with O_EXCL, so the file is ours.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  std::random_device random;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(random()));
    temporary = path.parent_path() / ("." + path.filename().string() + suffix);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

SoundFileWriter::SoundFileWriter(const std::filesystem::path& path, SoundFileFormat format,
                                 int sampleRate)
    : path_(std::filesystem::absolute(path)) {
  if (path_.filename().empty()) throw SoundFileError(std::strerror(EISDIR));
  int fd = CreateTemporary(path_, temporary_);
  if (fd < 0) throw SoundFileError(std::strerror(errno));
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = format == SoundFileFormat::OggVorbis ? SF_FORMAT_OGG | SF_FORMAT_VORBIS
                                                      : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  file_ = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
  if (!file_) {
    std::string reason = sf_strerror(nullptr);
    ::close(fd);
    Discard();
    throw SoundFileError(reason);
  }
  if (format == SoundFileFormat::OggVorbis) {
    double quality = kVorbisQuality;
    sf_command(file_, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  }
}

SoundFileWriter::~SoundFileWriter() { Discard(); }

void SoundFileWriter::Write(const std::int16_t* samples, std::size_t count) {
  if (count == 0) return;
  if (sf_write_short(file_, samples, static_cast<sf_count_t>(count)) !=
      static_cast<sf_count_t>(count))
    throw SoundFileError(sf_strerror(file_));
}

void SoundFileWriter::Complete() {
  sf_write_sync(file_);
  int closed = sf_close(file_);
  file_ = nullptr;
  if (closed != 0) {
    std::string reason = sf_error_number(closed);
    Discard();
    throw SoundFileError(reason);
  }
}

void SoundFileWriter::TakeName() {
  std::error_code error;
  std::filesystem::rename(temporary_, path_, error);
  if (error) {
    Discard();
    throw SoundFileError(error.message());
  }
  temporary_.clear();
}

void SoundFileWriter::Discard() {
  if (file_) sf_close(file_);
  file_ = nullptr;
  if (temporary_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
  temporary_.clear();
}

}  // namespace ressona::linux_ground
