#include "extras/FollowReading.h"

namespace ressona {

FollowReading::FollowReading(const Seam& seam) : seam_(seam) { seam_.reading.AddObserver(*this); }

FollowReading::~FollowReading() { seam_.reading.RemoveObserver(*this); }

void FollowReading::WordReached(std::size_t offset, std::size_t length) {
  MainWindowView& window = seam_.window;
  const std::string text = window.MemoText();
  if (!seam_.preferences.followReading) {
    // Turned off while a reading was followed: its mark goes.
    if (following_) {
      if (followed_ == text) window.ClearMemoHighlight();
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
  }
  lastOffset_ = offset;
  // The memo was given another text while this one was read: its words mean nothing there.
  if (followed_ != text || !fits) return;
  window.SetMemoHighlight(offset, length);
}

void FollowReading::ReadingEnded() {
  if (!following_) return;
  if (followed_ == seam_.window.MemoText()) seam_.window.ClearMemoHighlight();
  Forget();
}

void FollowReading::Forget() {
  following_ = false;
  followed_.reset();
  lastOffset_ = 0;
}

}  // namespace ressona
