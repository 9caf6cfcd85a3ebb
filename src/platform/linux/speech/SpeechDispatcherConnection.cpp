#include "speech/SpeechDispatcherConnection.h"

#include <libspeechd.h>

#include <pthread.h>
#include <sys/socket.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

namespace ressona::linux_ground {

namespace {

using Clock = std::chrono::steady_clock;

// speech-dispatcher's placeholder module, which plays a recorded notice in place of speech.
constexpr const char* kPlaceholderModule = "dummy";
// A kept list this old is made again even when the modules have not changed, so that voices
// added to an installed module show up.
constexpr auto kListLifetime = std::chrono::hours(24);
// How long closing waits for the connection thread, which only waits longer on a server that
// stopped answering in the middle of a command.
constexpr auto kCloseWait = std::chrono::milliseconds(500);

SPDConnection* Open(const char* connectionName, SPDConnectionMode mode, bool spawn) {
  char* error = nullptr;
  SPDConnection* spd = spd_open2("ressona", connectionName, nullptr, mode, nullptr,
                                 spawn ? 1 : 0, &error);
  std::free(error);
  return spd;
}

// libspeechd may hand back a connection whose greeting went unanswered because the server
// closed it, and some of its calls then read a reply that is not there: such a connection is
// dropped before any of them.
bool StillOpen(const SPDConnection& spd) {
  char byte;
  const ssize_t got = recv(spd.socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return got > 0 || (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

// Writing to a server that has gone must fail, not end the process. Blocked for the calling
// thread, and so for libspeechd's event thread, which it starts.
void IgnoreBrokenPipes() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

std::set<std::string> ModulesOf(const std::vector<SpeechDispatcherVoice>& voices) {
  std::set<std::string> modules;
  for (const SpeechDispatcherVoice& voice : voices) modules.insert(voice.module);
  return modules;
}

bool FreshEnough(const std::filesystem::path& file) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  return !error && std::filesystem::file_time_type::clock::now() - written < kListLifetime;
}

}  // namespace

struct SpeechDispatcherConnection::State : SpeechDispatcherSession {
  enum class Phase { Connecting, Connected, Failed };

  State(std::filesystem::path file, EventHandler handler)
      : listFile(std::move(file)), onEvent(std::move(handler)) {}

  // Connection thread: connects, starts the listing, then runs the commands until closing.
  static void Run(std::shared_ptr<State> state);
  // Listing thread: lists the voices on a connection of its own when the kept list is stale.
  static void List(std::shared_ptr<State> state);
  // libspeechd's event thread.
  static void Notified(std::size_t message, std::size_t client, SPDNotificationType type);
  static void Marked(std::size_t message, std::size_t client, SPDNotificationType type,
                     char* mark);

  std::size_t Say(const SpeechDispatcherSettings& settings, const std::string& utf8) override;
  bool Cancel() override { return Check(spd_cancel(spd)); }
  bool Check(int result);

  const std::filesystem::path listFile;
  const EventHandler onEvent;

  std::mutex mutex;
  std::condition_variable changed;
  Phase phase = Phase::Connecting;
  bool closing = false;
  bool finished = false;
  bool gone = false;
  bool listed = false;
  std::vector<SpeechDispatcherVoice> voices;  // as this run listed them
  std::deque<std::function<void(SpeechDispatcherSession&)>> commands;

  // Connection thread only: the connection and what it was last set to.
  SPDConnection* spd = nullptr;
  SpeechDispatcherSettings applied{.module = {}, .voice = {}, .rate = INT_MIN, .pitch = INT_MIN,
                                   .volume = INT_MIN};
};

namespace {

// libspeechd's callbacks carry no pointer of ours, only the client's id. Never destroyed: a
// connection thread still waiting on a server may reach them while the process exits.
std::mutex& registryMutex = *new std::mutex;
auto& registry = *new std::map<std::size_t, std::shared_ptr<SpeechDispatcherConnection::State>>;

}  // namespace

void SpeechDispatcherConnection::State::Marked(std::size_t message, std::size_t client,
                                               SPDNotificationType, char* mark) {
  std::lock_guard lock(registryMutex);
  const auto found = registry.find(client);
  if (found != registry.end()) found->second->onEvent(message, Event::Mark, mark ? mark : "");
}

void SpeechDispatcherConnection::State::Notified(std::size_t message, std::size_t client,
                                                 SPDNotificationType type) {
  std::lock_guard lock(registryMutex);
  const auto found = registry.find(client);
  if (found == registry.end()) return;
  Event event;
  switch (type) {
    case SPD_EVENT_BEGIN: event = Event::Begin; break;
    case SPD_EVENT_END: event = Event::End; break;
    case SPD_EVENT_CANCEL: event = Event::Cancel; break;
    default: return;
  }
  found->second->onEvent(message, event, {});
}

bool SpeechDispatcherConnection::State::Check(int result) {
  if (result == 0) return true;
  std::lock_guard lock(mutex);
  gone = true;
  return false;
}

std::size_t SpeechDispatcherConnection::State::Say(const SpeechDispatcherSettings& settings,
                                                   const std::string& ssml) {
  // Each setting costs a round trip: only what changed is sent.
  bool ok = true;
  if (settings.module != applied.module || settings.voice != applied.voice) {
    ok = ok && spd_set_output_module(spd, settings.module.c_str()) == 0 &&
         spd_set_synthesis_voice(spd, settings.voice.c_str()) == 0;
    applied.module = ok ? settings.module : std::string();
    applied.voice = ok ? settings.voice : std::string();
  }
  if (ok && settings.rate != applied.rate) {
    ok = spd_set_voice_rate(spd, settings.rate) == 0;
    applied.rate = ok ? settings.rate : INT_MIN;
  }
  if (ok && settings.pitch != applied.pitch) {
    ok = spd_set_voice_pitch(spd, settings.pitch) == 0;
    applied.pitch = ok ? settings.pitch : INT_MIN;
  }
  if (ok && settings.volume != applied.volume) {
    ok = spd_set_volume(spd, settings.volume) == 0;
    applied.volume = ok ? settings.volume : INT_MIN;
  }
  const int message = ok ? spd_say(spd, SPD_MESSAGE, ssml.c_str()) : -1;
  if (message > 0) return static_cast<std::size_t>(message);
  std::lock_guard lock(mutex);
  gone = true;
  return 0;
}

void SpeechDispatcherConnection::State::Run(std::shared_ptr<State> state) {
  IgnoreBrokenPipes();
  SPDConnection* spd = Open("speech", SPD_MODE_THREADED, true);
  bool ready = spd != nullptr && StillOpen(*spd);
  std::size_t client = 0;
  if (ready) {
    for (SPDCallback* callback : {&spd->callback_begin, &spd->callback_end, &spd->callback_cancel})
      *callback = &State::Notified;
    spd->callback_im = &State::Marked;
    const int id = spd_get_client_id(spd);
    ready = id > 0;
    client = static_cast<std::size_t>(id);
  }
  if (ready) {
    std::lock_guard lock(registryMutex);
    registry[client] = state;
  }
  for (SPDNotification kind : {SPD_BEGIN, SPD_END, SPD_CANCEL, SPD_INDEX_MARKS})
    ready = ready && spd_set_notification_on(spd, kind) == 0;
  ready = ready && spd_set_data_mode(spd, SPD_DATA_SSML) == 0;
  state->spd = spd;

  std::unique_lock lock(state->mutex);
  state->phase = ready ? Phase::Connected : Phase::Failed;
  state->gone = !ready;
  state->changed.notify_all();
  if (ready && !state->closing) std::thread(&State::List, state).detach();
  while (ready) {
    state->changed.wait(lock, [&] { return state->closing || !state->commands.empty(); });
    if (state->closing) break;
    auto command = std::move(state->commands.front());
    state->commands.pop_front();
    lock.unlock();
    command(*state);
    lock.lock();
  }
  state->commands.clear();
  lock.unlock();
  {
    std::lock_guard registryLock(registryMutex);
    registry.erase(client);
  }
  if (spd) spd_close(spd);
  state->spd = nullptr;
  lock.lock();
  state->finished = true;
  state->changed.notify_all();
}

void SpeechDispatcherConnection::State::List(std::shared_ptr<State> state) {
  IgnoreBrokenPipes();
  SPDConnection* spd = Open("voices", SPD_MODE_SINGLE, false);
  if (!spd) return;
  if (!StillOpen(*spd)) {
    spd_close(spd);
    return;
  }
  std::vector<std::string> modules;
  if (char** names = spd_list_modules(spd)) {
    for (char** name = names; *name; ++name)
      if (std::string(*name) != kPlaceholderModule) modules.emplace_back(*name);
    free_spd_modules(names);
  }
  const std::vector<SpeechDispatcherVoice> kept = ReadVoiceList(state->listFile);
  const bool stale = !FreshEnough(state->listFile) ||
                     ModulesOf(kept) != std::set<std::string>(modules.begin(), modules.end());
  std::vector<SpeechDispatcherVoice> voices;
  for (const std::string& module : stale ? modules : std::vector<std::string>()) {
    if (spd_set_output_module(spd, module.c_str()) != 0) continue;
    SPDVoice** listed = spd_list_synthesis_voices(spd);
    if (!listed) continue;
    for (SPDVoice** voice = listed; *voice; ++voice) {
      const std::string variant = (*voice)->variant ? (*voice)->variant : "";
      if (!(*voice)->name || (!variant.empty() && variant != "none")) continue;
      voices.push_back({module, (*voice)->name, (*voice)->language ? (*voice)->language : ""});
    }
    free_spd_voices(listed);
  }
  spd_close(spd);
  if (stale) WriteVoiceList(state->listFile, voices);
  std::lock_guard lock(state->mutex);
  state->voices = stale ? std::move(voices) : kept;
  state->listed = true;
  state->changed.notify_all();
}

SpeechDispatcherConnection::SpeechDispatcherConnection(std::filesystem::path listFile,
                                                       EventHandler onEvent)
    : state_(std::make_shared<State>(std::move(listFile), std::move(onEvent))) {
  std::thread(&State::Run, state_).detach();
}

SpeechDispatcherConnection::~SpeechDispatcherConnection() {
  std::unique_lock lock(state_->mutex);
  state_->closing = true;
  state_->changed.notify_all();
  // Still connecting: the thread closes what it opens when it sees `closing`.
  if (state_->phase == State::Phase::Connected)
    state_->changed.wait_for(lock, kCloseWait, [&] { return state_->finished; });
}

std::vector<SpeechDispatcherVoice> SpeechDispatcherConnection::Voices(
    std::chrono::milliseconds bound) {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait_until(lock, Clock::now() + bound,
                             [&] { return state_->phase != State::Phase::Connecting; });
  if (state_->phase != State::Phase::Connected) return {};
  if (state_->listed) return state_->voices;
  lock.unlock();
  return ReadVoiceList(state_->listFile);
}

void SpeechDispatcherConnection::Post(std::function<void(SpeechDispatcherSession&)> command) {
  std::lock_guard lock(state_->mutex);
  if (state_->closing || state_->phase == State::Phase::Failed) return;
  state_->commands.push_back(std::move(command));
  state_->changed.notify_all();
}

bool SpeechDispatcherConnection::Gone() {
  std::lock_guard lock(state_->mutex);
  return state_->gone;
}

std::vector<SpeechDispatcherVoice> ReadVoiceList(const std::filesystem::path& file) {
  std::vector<SpeechDispatcherVoice> voices;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    SpeechDispatcherVoice voice;
    if (std::getline(fields, voice.module, '\t') && std::getline(fields, voice.name, '\t') &&
        std::getline(fields, voice.language) && !voice.module.empty() && !voice.name.empty())
      voices.push_back(std::move(voice));
  }
  return voices;
}

void WriteVoiceList(const std::filesystem::path& file,
                    const std::vector<SpeechDispatcherVoice>& voices) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // Written beside and renamed over, so that a start reading it meanwhile sees a whole list.
  std::filesystem::path written = file;
  written += ".new";
  {
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    for (const SpeechDispatcherVoice& voice : voices)
      out << voice.module << '\t' << voice.name << '\t' << voice.language << '\n';
    if (!out) return;
  }
  std::filesystem::rename(written, file, error);
}

}  // namespace ressona::linux_ground
