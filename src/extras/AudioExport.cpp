#include "extras/AudioExport.h"


namespace ressona {

namespace {

// The user's texts, Windows-1252: Catalan, then Castilian.
struct Texts {
  const char* busy;
  const char* noVoice;
  const char* unknownVoice;  // then the voice's name
  const char* cannotWrite;   // then the path, ": " and the reason
  const char* engineFailed;  // then ": " and the reason
  const char* cancelled;
  const char* saved;  // then the path
};
constexpr Texts kCatala{
    "Ja s'est\xE0 desant un \xE0udio.",
    "No hi ha cap veu triada.",
    "Aquesta veu no pot desar \xE0udio: ",
    "No s'ha pogut escriure el fitxer ",
    "La s\xEDntesi de veu ha fallat",
    "S'ha cancel\xB7lat el desament de l'\xE0udio.",
    "L'\xE0udio s'ha desat a ",
};
constexpr Texts kCastellano{
    "Ya se est\xE1 guardando un audio.",
    "No hay ninguna voz elegida.",
    "Esta voz no puede guardar audio: ",
    "No se ha podido escribir el archivo ",
    "La s\xEDntesis de voz ha fallado",
    "Se ha cancelado el guardado del audio.",
    "El audio se ha guardado en ",
};

std::string WithReason(std::string text, const std::string& reason) {
  return reason.empty() ? text + "." : text + ": " + reason;
}

}  // namespace

AudioExport::AudioExport(const Seam& seam) : seam_(seam) {}

bool AudioExport::CurrentVoice(SpeechFileVoice& voice, std::string& error) const {
  const Texts& texts = seam_.language.Castellano() ? kCastellano : kCatala;
  if (seam_.reading.FileVoice(voice)) return true;
  const std::string& name = seam_.reading.voiceName;
  error = name.empty() ? texts.noVoice : texts.unknownVoice + name;
  return false;
}

bool AudioExport::Start(const std::string& text, const std::string& path, AudioFormat format,
                        std::string& error) {
  const Texts& texts = seam_.language.Castellano() ? kCastellano : kCatala;
  if (running_) {
    error = texts.busy;
    return false;
  }
  SpeechFileJob job;
  if (!CurrentVoice(job.voice, error)) return false;
  auto saved = seam_.preferences.voices.find(seam_.reading.voiceName);
  if (saved != seam_.preferences.voices.end()) {
    job.voice.rate = saved->second.rate;
    job.voice.pitch = saved->second.pitch;
    job.voice.volume = saved->second.volume;
  }
  job.text = text;
  job.path = path;
  job.format = format == AudioFormat::OggVorbis ? SoundFileFormat::OggVorbis : SoundFileFormat::Wav;

  std::weak_ptr<AudioExport*> self = self_;
  // UI thread, through the loop.
  auto progress = [self](int permille) {
    if (auto alive = self.lock(); alive && (*alive)->OnProgress) (*alive)->OnProgress(permille);
  };
  auto done = [self](SpeechFileProblem problem, const std::string& detail) {
    if (auto alive = self.lock()) (*alive)->Ended(problem, detail);
  };
  std::string detail;
  switch (seam_.platform.speechFile().Start(job, progress, done, detail)) {
    case SpeechFileProblem::None:
      running_ = true;
      path_ = path;
      return true;
    case SpeechFileProblem::Busy:
      error = texts.busy;
      break;
    case SpeechFileProblem::UnknownVoice:
      error = texts.unknownVoice + seam_.reading.voiceName;
      break;
    case SpeechFileProblem::CannotWrite:
      error = WithReason(texts.cannotWrite + path, detail);
      break;
    case SpeechFileProblem::EngineFailed:
    case SpeechFileProblem::Cancelled:
      error = WithReason(texts.engineFailed, detail);
      break;
  }
  return false;
}

void AudioExport::Cancel() {
  if (running_) seam_.platform.speechFile().Cancel();
}

void AudioExport::Ended(SpeechFileProblem problem, const std::string& detail) {
  const Texts& texts = seam_.language.Castellano() ? kCastellano : kCatala;
  running_ = false;
  std::string message;
  switch (problem) {
    case SpeechFileProblem::None:
      message = texts.saved + path_;
      break;
    case SpeechFileProblem::Cancelled:
      message = texts.cancelled;
      break;
    case SpeechFileProblem::CannotWrite:
      message = WithReason(texts.cannotWrite + path_, detail);
      break;
    default:
      message = WithReason(texts.engineFailed, detail);
      break;
  }
  if (OnDone) OnDone(problem == SpeechFileProblem::None, message);
}

}  // namespace ressona
