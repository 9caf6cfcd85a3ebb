#include "extras/FollowReading.h"

#include "shell/UnitRessona.h"

namespace ressona {

namespace {
// As often as the main window asks the engines whether they still speak.
constexpr std::uint32_t kWatchIntervalMs = 100;
}  // namespace

FollowReading::FollowReading(Program& program)
    : program_(program), watch_(program.platform.loop(), kWatchIntervalMs, false) {
  program_.Voice.OnWord = [this](std::size_t offset, std::size_t length) { Word(offset, length); };
  watch_.OnTimer = [this] { WatchReading(); };
}

FollowReading::~FollowReading() { program_.Voice.OnWord = nullptr; }

void FollowReading::Word(std::size_t offset, std::size_t length) {
  TFormPrincipal* main = program_.FormPrincipal.get();
  if (!main) return;
  ui::Memo& memo = main->MemoTextARessona;
  const std::string text = memo.Text();
  if (!program_.Preferencies.followReading) {
    // Turned off while a reading was followed: its mark goes.
    if (following_) {
      if (followed_ == text) memo.ClearHighlight();
      Forget();
    }
    return;
  }
  const bool fits = offset <= text.size() && length <= text.size() - offset;
  // Words of one text come in order, so a word that does not move forward starts the next
  // text (a queued one, or the same text read again).
  if (!following_ || offset <= lastOffset_) {
    following_ = true;
    followed_ = fits ? std::optional(text) : std::nullopt;
    watch_.SetEnabled(true);
  }
  lastOffset_ = offset;
  // The memo was given another text while this one was read: its words mean nothing there.
  if (followed_ != text || !fits) return;
  memo.SetHighlight(offset, length);
}

void FollowReading::WatchReading() {
  TFormPrincipal* main = program_.FormPrincipal.get();
  // The stop button stays lit after a SAPI 4 text: the voice tells when it has ended.
  if (main && main->ButtonParar.Enabled() && program_.Voice.Speaking()) return;
  if (main && followed_ == main->MemoTextARessona.Text()) main->MemoTextARessona.ClearHighlight();
  Forget();
}

void FollowReading::Forget() {
  watch_.SetEnabled(false);
  following_ = false;
  followed_.reset();
  lastOffset_ = 0;
}

}  // namespace ressona
