#include "speech/EspeakSpeechFile.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "common/Text.h"
#include "companions/synthesis/SynthesisService.h"
#include "companions/synthesis/TempoStretch.h"
#include "companions/upctv/UpctvVoice.h"
#include "speech/FestivalEngine.h"
#include "speech/FestivalText.h"
#include "speech/Sapi4Modes.h"
#include "speech/SoundFileWriter.h"
#include "speech/SystemSpeechVoice.h"
#include "speech/VoiceScales.h"

namespace ressona::linux_ground {

namespace {

// A piece takes espeak-ng a few tens of ms: what is read aloud meanwhile waits no longer.
constexpr std::size_t kLongestPiece = 600;
// Samples stretched and written at a time, between two looks at a cancel: a fifth of a second
// of speech, a few milliseconds' work for the Ogg Vorbis encoder at most.
constexpr std::size_t kWriteBlock = 4096;
constexpr int kNormalRate = 175;

struct EspeakVoice {
  std::string name;
  int rate = kNormalRate;
  int wordGap = 0;
  double tempo = 1.0;
  bool ona = false;  // Festival's Ona rather than an espeak-ng voice
};

std::optional<EspeakVoice> Resolve(const SpeechFileVoice& voice,
                                   const std::filesystem::path& modesFile) {
  SynthesisService& service = SynthesisService::Instance();
  switch (voice.engine) {
    case SpeechFileVoice::Engine::Upctv: {
      upctv::Pace pace = upctv::PaceFor(std::clamp(voice.upctvSpeed, 1, 255));
      return EspeakVoice{upctv::VoiceFor(voice.upctvLanguage, voice.upctvSpeaker), pace.rate,
                         pace.wordGap, pace.tempo};
    }
    case SpeechFileVoice::Engine::Sapi5:
      if (voice.name == Utf16ToAnsi(kOnaDescription) && FestivalEngine::OnaInstalled())
        return EspeakVoice{.ona = true};
      for (const SynthesisVoice& listed : service.Voices())
        if (Utf16ToAnsi(VoiceDescription(listed)) == voice.name)
          return EspeakVoice{listed.identifier};
      break;
    case SpeechFileVoice::Engine::Sapi4: {
      std::ostringstream warnings;  // the live engine has said them already
      for (const Sapi4Mode& mode :
           ReadSapi4Modes(modesFile, service.Voices(), service.Variants(), warnings))
        if (mode.name == voice.name) return EspeakVoice{mode.voice};
      break;
    }
  }
  return std::nullopt;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where a piece may end, best first: after a line or a sentence, after a clause, at a blank.
int CutRank(const std::string& text, std::size_t end) {
  const char last = text[end - 1];
  if (last == '\n' || last == '\r') return 3;
  const bool blankFollows = end == text.size() || Blank(text[end]);
  if (blankFollows && (last == '.' || last == '!' || last == '?')) return 3;
  if (blankFollows && (last == ';' || last == ':' || last == ',')) return 2;
  return Blank(last) ? 1 : 0;
}

// The text in pieces of at most kLongestPiece characters, cut at the best place each can be.
std::vector<std::pair<std::size_t, std::size_t>> Pieces(const std::string& text) {
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.size(), start + kLongestPiece);
    if (end < text.size()) {
      std::size_t best = end;
      int bestRank = 0;
      for (std::size_t cut = end; cut > start + kLongestPiece / 4; --cut) {
        int rank = CutRank(text, cut);
        if (rank > bestRank) {
          best = cut;
          bestRank = rank;
          if (rank == 3) break;
        }
      }
      end = best;
    }
    pieces.emplace_back(start, end - start);
    start = end;
  }
  return pieces;
}

}  // namespace

// What the worker thread needs; it owns it.
struct EspeakSpeechFile::Job {
  std::string text;  // Windows-1252
  EspeakVoice voice;
  int pitch = 50;
  int volume = 100;
  double onaPitch = 1.0;  // as FestivalEngine::Speak takes it
  int sampleRate = 0;
  std::unique_ptr<SoundFileWriter> writer;
};

// One job's callbacks and state, shared with the tasks the worker posts: UI thread only.
struct EspeakSpeechFile::Reports {
  Progress onProgress;
  Done onDone;
  bool running = true;
  bool wanted = true;  // false once the object is gone
};

// Whether one job's file is still wanted, shared by the UI thread and the worker. The lock is
// held only to decide the file's end, never while sound is made or written.
struct EspeakSpeechFile::Fate {
  std::mutex mutex;
  std::atomic<bool> cancelled{false};
  bool named = false;               // the file has taken its name: too late to cancel
  std::filesystem::path temporary;  // where it is written until then
};

EspeakSpeechFile::EspeakSpeechFile(EventLoop& loop, std::filesystem::path sapi4ModesFile)
    : loop_(loop), modesFile_(std::move(sapi4ModesFile)) {}

// The worker looks at the cancel between blocks of a few milliseconds' work, so the join is
// that short.
EspeakSpeechFile::~EspeakSpeechFile() {
  if (reports_) reports_->wanted = false;
  Abandon();
  if (worker_.joinable()) worker_.join();
}

SpeechFileProblem EspeakSpeechFile::Start(const SpeechFileJob& job, Progress onProgress,
                                          Done onDone, std::string& detail) {
  if (Running()) return SpeechFileProblem::Busy;
  SynthesisService& service = SynthesisService::Instance();
  try {
    service.Start();
  } catch (const std::runtime_error& error) {
    detail = Utf8ToAnsi(error.what());
    return SpeechFileProblem::EngineFailed;
  }
  std::optional<EspeakVoice> voice = Resolve(job.voice, modesFile_);
  if (!voice) return SpeechFileProblem::UnknownVoice;

  auto work = std::make_unique<Job>();
  work->text = job.text;
  work->voice = *voice;
  work->voice.tempo *= RateTempo(job.voice.rate);
  work->pitch = EspeakPitch(job.voice.pitch);
  work->volume = std::clamp(job.voice.volume, 0, 100);
  if (work->voice.ona) {
    // Ona's pitch comes sped up; the stretch gives it back its pace.
    work->onaPitch = FestivalPitch(job.voice.pitch);
    work->voice.tempo /= work->onaPitch;
  }
  work->sampleRate = service.SampleRate();
  try {
    work->writer = std::make_unique<SoundFileWriter>(std::filesystem::path(AnsiToUtf8(job.path)),
                                                     job.format, work->sampleRate);
  } catch (const SoundFileError& error) {
    detail = Utf8ToAnsi(error.what());
    return SpeechFileProblem::CannotWrite;
  }

  // The worker before has reported its end, the last thing it does.
  if (worker_.joinable()) worker_.join();
  fate_ = std::make_shared<Fate>();
  fate_->temporary = work->writer->TemporaryPath();
  reports_ = std::make_shared<Reports>();
  reports_->onProgress = std::move(onProgress);
  reports_->onDone = std::move(onDone);
  worker_ = std::thread(WriteSpeech, std::ref(loop_), reports_, fate_, std::move(work));
  return SpeechFileProblem::None;
}

void EspeakSpeechFile::Cancel() {
  if (Running()) Abandon();
}

// The worker is not waited for: it sees the cancel at its next block and reports the end.
void EspeakSpeechFile::Abandon() {
  if (!fate_) return;
  {
    std::lock_guard lock(fate_->mutex);
    fate_->cancelled = true;
    if (!fate_->named) {
      std::error_code ignored;
      std::filesystem::remove(fate_->temporary, ignored);
    }
  }
  SynthesisService::Instance().WakeRenderers();
}

bool EspeakSpeechFile::Running() const { return reports_ && reports_->running; }

void EspeakSpeechFile::WriteSpeech(EventLoop& loop, std::shared_ptr<Reports> reports,
                                   std::shared_ptr<Fate> fate, std::unique_ptr<Job> job) {
  const std::atomic<bool>& cancelled = fate->cancelled;
  // UI thread, through the loop.
  auto end = [&loop, reports](SpeechFileProblem problem, std::string detail) {
    loop.Post([reports, problem, detail] {
      if (!reports->wanted) return;
      reports->running = false;
      EspeakSpeechFile::Progress progress = std::move(reports->onProgress);
      EspeakSpeechFile::Done done = std::move(reports->onDone);
      if (problem == SpeechFileProblem::None && progress) progress(1000);
      if (done) done(problem, detail);
    });
  };
  // This thread, or the synthesis service's while this one waits in Render: posts the share
  // done when it has grown, never the whole before the end.
  const std::size_t total = std::max<std::size_t>(job->text.size(), 1);
  int reported = 0;
  auto progress = [&loop, reports, &reported, total](std::size_t done) {
    int permille = static_cast<int>(std::min<std::size_t>(done * 1000 / total, 999));
    if (permille <= reported) return;
    reported = permille;
    loop.Post([reports, permille] {
      if (reports->wanted && reports->running && reports->onProgress)
        reports->onProgress(permille);
    });
  };

  SynthesisService& service = SynthesisService::Instance();
  std::optional<TempoStretch> stretch;
  if (job->voice.tempo != 1.0) stretch.emplace(job->sampleRate, job->voice.tempo);
  try {
    std::vector<std::int16_t> samples;
    for (const auto& [start, length] : Pieces(job->text)) {
      const std::string piece = job->text.substr(start, length);
      if (std::all_of(piece.begin(), piece.end(), Blank)) continue;
      samples.clear();
      if (job->voice.ona) {
        // Festival's thread makes it a sentence at a time; a cancel is seen between them.
        auto speech = FestivalEngine::Instance().Speak(FestivalSentences(AnsiToUtf16(piece)),
                                                       job->sampleRate, job->onaPitch,
                                                       job->volume);
        for (SpeechPiece sentence; !cancelled && speech->Next(sentence);)
          samples.insert(samples.end(), sentence.samples.begin(), sentence.samples.end());
        speech->Cancel();
      }
      SynthesisService::Rendering rendering;
      rendering.text = AnsiToUtf8(piece);
      rendering.voice = job->voice.name;
      rendering.rate = job->voice.rate;
      rendering.wordGap = job->voice.wordGap;
      rendering.pitch = job->pitch;
      rendering.volume = job->volume;
      // The synthesis service's worker thread: it only gathers, so it is soon free again.
      rendering.onSamples = [&](const std::int16_t* data, std::size_t count, int position) {
        if (cancelled) return false;
        samples.insert(samples.end(), data, data + count);
        if (position > 0) progress(start + static_cast<std::size_t>(position) - 1);
        return true;
      };
      if (!job->voice.ona && !service.Render(rendering, cancelled) && !cancelled) {
        job->writer.reset();
        end(SpeechFileProblem::EngineFailed, "");
        return;
      }
      for (std::size_t done = 0; done < samples.size() && !cancelled; done += kWriteBlock) {
        const std::size_t count = std::min(kWriteBlock, samples.size() - done);
        if (stretch) {
          const std::vector<std::int16_t>& ready = stretch->Push(samples.data() + done, count);
          job->writer->Write(ready.data(), ready.size());
        } else {
          job->writer->Write(samples.data() + done, count);
        }
      }
      if (cancelled) break;
      progress(start + length);
    }
    if (!cancelled && stretch) {
      const std::vector<std::int16_t>& rest = stretch->Finish();
      job->writer->Write(rest.data(), rest.size());
    }
    if (!cancelled) job->writer->Complete();
    {
      std::lock_guard lock(fate->mutex);
      if (!fate->cancelled) {
        job->writer->TakeName();
        fate->named = true;
      }
    }
    if (!fate->named) {
      job->writer.reset();
      end(SpeechFileProblem::Cancelled, "");
      return;
    }
    end(SpeechFileProblem::None, "");
  } catch (const SoundFileError& error) {
    job->writer.reset();
    end(SpeechFileProblem::CannotWrite, Utf8ToAnsi(error.what()));
  }
}

}  // namespace ressona::linux_ground
