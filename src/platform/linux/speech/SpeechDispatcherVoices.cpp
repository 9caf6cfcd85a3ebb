#include "speech/SpeechDispatcherVoices.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "common/Text.h"

namespace ressona::linux_ground {

namespace {

// 49 characters of the setting, less the chooser's "SAPI 5 - ".
constexpr std::size_t kLongest = 40;

std::u16string Trimmed(std::u16string text) {
  constexpr std::u16string_view kBlanks = u" \t";
  text.erase(0, text.find_first_not_of(kBlanks));
  text.erase(text.find_last_not_of(kBlanks) + 1);
  return text;
}

}  // namespace

std::vector<std::u16string> SpeechDispatcherDescriptions(
    const std::vector<SpeechDispatcherVoice>& voices) {
  std::vector<std::u16string> descriptions;
  std::set<std::string> taken;  // in Windows-1252, as the chooser lists them
  const auto free = [&](const std::u16string& shown) {
    return shown.size() <= kLongest && !taken.count(Utf16ToAnsi(shown));
  };
  for (const SpeechDispatcherVoice& voice : voices) {
    const std::u16string brand = u"Speech Dispatcher " + Utf8ToUtf16(voice.module) + u" ";
    const std::u16string language = Trimmed(Utf8ToUtf16(voice.language));
    std::u16string name = Trimmed(Utf8ToUtf16(voice.name));
    if (name.empty()) name = language;
    const std::u16string words = Trimmed(name.substr(0, name.find(u" (")));
    std::u16string chosen;
    for (const std::u16string& shown :
         {brand + name, brand + words + u" (" + language + u")", brand + language}) {
      if (free(Trimmed(shown))) {
        chosen = Trimmed(shown);
        break;
      }
    }
    for (int number = 2; chosen.empty(); ++number) {
      const std::u16string suffix = u" " + Utf8ToUtf16(std::to_string(number));
      const std::u16string shown =
          Trimmed((brand + name).substr(0, kLongest - suffix.size())) + suffix;
      if (free(shown)) chosen = shown;
    }
    taken.insert(Utf16ToAnsi(chosen));
    descriptions.push_back(std::move(chosen));
  }
  return descriptions;
}

std::string SpeechDispatcherSsml(const std::u16string& text, std::size_t from) {
  const auto blank = [](char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0';
  };
  const auto escaped = [](std::u16string_view piece) {
    std::string out;
    for (char c : Utf16ToUtf8(piece)) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
          // XML has no place for the other control characters.
          out += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r'
                     ? ' '
                     : c;
      }
    }
    return out;
  };
  std::string ssml = "<speak>";
  for (std::size_t at = from; at < text.size();) {
    std::size_t end = at;
    while (end < text.size() && !blank(text[end])) ++end;
    if (end == at) {
      ssml += escaped(std::u16string_view(text).substr(at, 1));
      ++at;
      continue;
    }
    ssml += "<mark name=\"" + std::to_string(at) + ":" + std::to_string(end - at) + "\"/>" +
            escaped(std::u16string_view(text).substr(at, end - at));
    at = end;
  }
  return ssml + "<mark name=\"end\"/></speak>";
}

namespace {

struct Text {
  std::int32_t stream = 0;
  SpeechDispatcherSettings settings;
  std::u16string text;
  std::size_t from = 0;  // where speaking starts (again, after a pause)
};

}  // namespace

// Shared by the UI thread, the connection thread (commands) and libspeechd's event thread.
// Lock order: this mutex, then the connection's. Nothing here calls the server with it held:
// libspeechd's event thread, which reads the server's replies, may be waiting for it.
struct SpeechDispatcherVoices::Speech {
  Speech(EventLoop& eventLoop, EndHandler endHandler, WordHandler wordHandler)
      : loop(eventLoop), onEnd(std::move(endHandler)), onWord(std::move(wordHandler)) {}

  void PostEnd(std::int32_t stream) {
    loop.Post([onEnd = onEnd, stream] { onEnd(stream); });
  }
  void EndCurrent() {
    if (current) PostEnd(current->stream);
    current.reset();
    message = 0;
    held = false;
  }
  // The current text's cancel for a pause took effect: it waits first, to go on from its word.
  void HoldCurrent() {
    current->from = reached;
    waiting.push_front(std::move(*current));
    current.reset();
    message = 0;
    held = false;
  }
  void EndAll() {
    EndCurrent();
    for (const Text& text : waiting) PostEnd(text.stream);
    waiting.clear();
  }
  static void SendNext(const std::shared_ptr<Speech>& self);
  static void OnEvent(const std::weak_ptr<Speech>& weak, std::size_t id,
                      SpeechDispatcherConnection::Event event, const std::string& mark);

  EventLoop& loop;
  const EndHandler onEnd;
  const WordHandler onWord;
  std::mutex mutex;
  std::shared_ptr<SpeechDispatcherConnection> connection;  // null once closing
  std::deque<Text> waiting;
  std::optional<Text> current;  // given to speech-dispatcher, not yet ended
  std::size_t message = 0;      // the current text's message id, once Say returned it
  bool sending = false;         // Say of the current text runs on the connection thread
  bool held = false;            // the current text is being cancelled for a pause
  std::size_t reached = 0;      // where the word that the current text's speech reached starts
  std::set<std::size_t> endedEarly;  // ends seen while Say had not returned yet
  bool paused = false;
};

// Lock held.
void SpeechDispatcherVoices::Speech::SendNext(const std::shared_ptr<Speech>& self) {
  if (self->current || self->paused || self->waiting.empty()) return;
  if (!self->connection || self->connection->Gone()) {
    self->EndAll();
    return;
  }
  self->current = std::move(self->waiting.front());
  self->waiting.pop_front();
  self->sending = true;
  self->reached = self->current->from;
  // Connection thread.
  self->connection->Post([self, stream = self->current->stream,
                          settings = self->current->settings,
                          ssml = SpeechDispatcherSsml(self->current->text, self->current->from)](
                             SpeechDispatcherSession& session) {
    const std::size_t id = session.Say(settings, ssml);
    std::lock_guard lock(self->mutex);
    self->sending = false;
    const bool ended = id == 0 || self->endedEarly.count(id);
    self->endedEarly.clear();
    if (!self->current || self->current->stream != stream) return;
    self->message = id;
    if (ended) {
      // Held for a pause, whose cancel came before Say returned: it goes on after Resume.
      if (self->held && id != 0)
        self->HoldCurrent();
      else
        self->EndCurrent();
      SendNext(self);
    }
  });
}

// libspeechd's event thread.
void SpeechDispatcherVoices::Speech::OnEvent(const std::weak_ptr<Speech>& weak, std::size_t id,
                                             SpeechDispatcherConnection::Event event,
                                             const std::string& mark) {
  using Event = SpeechDispatcherConnection::Event;
  if (event != Event::End && event != Event::Cancel && event != Event::Mark) return;
  const std::shared_ptr<Speech> self = weak.lock();
  if (!self) return;
  std::lock_guard lock(self->mutex);
  if (event == Event::Mark) {
    int position = 0;
    int length = 0;
    if (self->current && self->message == id && !self->held &&
        std::sscanf(mark.c_str(), "%d:%d", &position, &length) == 2) {
      self->reached = static_cast<std::size_t>(position);
      self->loop.Post([onWord = self->onWord, stream = self->current->stream, position, length] {
        onWord(stream, position, length);
      });
    }
    return;
  }
  if (self->current && self->message == id) {
    if (self->held && event == Event::Cancel)
      self->HoldCurrent();
    else
      self->EndCurrent();
    SendNext(self);
  } else if (self->sending) {
    self->endedEarly.insert(id);
  }
}

namespace {

// Lock held. The cancel's answer comes as the current text's Cancel event (or End, when it
// ended first); when the server has gone, nothing more will come, and every text ends here.
void PostCancel(const std::shared_ptr<SpeechDispatcherVoices::Speech>& speech) {
  // Connection thread.
  speech->connection->Post([speech](SpeechDispatcherSession& session) {
    if (session.Cancel()) return;
    std::lock_guard lock(speech->mutex);
    speech->EndAll();
  });
}

}  // namespace

SpeechDispatcherVoices::SpeechDispatcherVoices(EventLoop& loop, EndHandler onEnd,
                                               WordHandler onWord)
    : speech_(std::make_shared<Speech>(loop, std::move(onEnd), std::move(onWord))) {
  std::weak_ptr<Speech> weak = speech_;
  speech_->connection = std::make_shared<SpeechDispatcherConnection>(
      ListFile(),
      [weak](std::size_t id, SpeechDispatcherConnection::Event event, const std::string& mark) {
        Speech::OnEvent(weak, id, event, mark);
      });
}

SpeechDispatcherVoices::~SpeechDispatcherVoices() {
  std::shared_ptr<SpeechDispatcherConnection> closing;
  {
    std::lock_guard lock(speech_->mutex);
    closing = std::move(speech_->connection);
  }
}

std::vector<std::shared_ptr<VoiceToken>> SpeechDispatcherVoices::Tokens(
    std::chrono::milliseconds bound) {
  std::shared_ptr<SpeechDispatcherConnection> connection;
  {
    std::lock_guard lock(speech_->mutex);
    connection = speech_->connection;
  }
  const std::vector<SpeechDispatcherVoice> voices = connection->Voices(bound);
  const std::vector<std::u16string> descriptions = SpeechDispatcherDescriptions(voices);
  std::vector<std::shared_ptr<VoiceToken>> tokens;
  for (std::size_t i = 0; i < voices.size(); ++i)
    tokens.push_back(std::make_shared<SpeechDispatcherVoiceToken>(voices[i], descriptions[i]));
  return tokens;
}

void SpeechDispatcherVoices::Speak(std::int32_t stream, const SpeechDispatcherSettings& settings,
                                   const std::u16string& text) {
  std::lock_guard lock(speech_->mutex);
  speech_->waiting.push_back({stream, settings, text});
  Speech::SendNext(speech_);
}

int SpeechDispatcherVoices::Skip() {
  std::lock_guard lock(speech_->mutex);
  Speech& speech = *speech_;
  const int skipped = static_cast<int>(speech.waiting.size()) + (speech.current ? 1 : 0);
  for (const Text& text : speech.waiting) speech.PostEnd(text.stream);
  speech.waiting.clear();
  if (!speech.current) return skipped;
  if (!speech.connection || speech.connection->Gone()) {
    speech.EndCurrent();
    return skipped;
  }
  // Held for a pause, it is already being cancelled and silent: it ends now.
  if (speech.held) {
    speech.EndCurrent();
    return skipped;
  }
  PostCancel(speech_);
  return skipped;
}

void SpeechDispatcherVoices::Pause() {
  std::lock_guard lock(speech_->mutex);
  speech_->paused = true;
  if (!speech_->current || speech_->held) return;
  if (!speech_->connection || speech_->connection->Gone()) return;
  speech_->held = true;
  PostCancel(speech_);
}

void SpeechDispatcherVoices::Resume() {
  std::lock_guard lock(speech_->mutex);
  if (!speech_->paused) return;
  speech_->paused = false;
  Speech::SendNext(speech_);
}

std::filesystem::path SpeechDispatcherVoices::ListFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path folder = cache && *cache ? std::filesystem::path(cache)
                                 : home && *home ? std::filesystem::path(home) / ".cache"
                                                 : std::filesystem::temp_directory_path();
  return folder / "ressona" / "speech-dispatcher-voices";
}

}  // namespace ressona::linux_ground
