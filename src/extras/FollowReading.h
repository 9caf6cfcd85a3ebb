#pragma once
// Following the reading in the main window's memo: while the preference is on, the word the
// voice is speaking is marked there and kept in view. UI thread.
#include <cstddef>
#include <optional>
#include <string>

#include "core/Seam.h"

namespace ressona {

class FollowReading : public ReadingObserver {
 public:
  // Listens to the reading from now on.
  explicit FollowReading(const Seam& seam);
  // Stops listening.
  ~FollowReading();
  FollowReading(const FollowReading&) = delete;
  FollowReading& operator=(const FollowReading&) = delete;

  void WordReached(std::size_t offset, std::size_t length) override;
  // The reading ended or was stopped: its mark goes.
  void ReadingEnded() override;

 private:
  void Forget();

  Seam seam_;
  // The memo's text when the first word of the text being read came; its words are marked
  // only while the memo still shows it. None: that word did not fit the memo's text, so the
  // voice reads a text the memo no longer shows.
  std::optional<std::string> followed_;
  std::size_t lastOffset_ = 0;
  bool following_ = false;
};

}  // namespace ressona
