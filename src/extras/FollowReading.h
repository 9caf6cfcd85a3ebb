#pragma once
// Following the reading in the main window's memo: while the preference is on, the word the
// voice is speaking is marked there and kept in view. UI thread.
#include <cstddef>
#include <optional>
#include <string>

#include "ui/Timer.h"

namespace ressona {

struct Program;

class FollowReading {
 public:
  // Listens to the voice's words from now on.
  explicit FollowReading(Program& program);
  // Stops listening.
  ~FollowReading();
  FollowReading(const FollowReading&) = delete;
  FollowReading& operator=(const FollowReading&) = delete;

 private:
  void Word(std::size_t offset, std::size_t length);
  // The timer's tick: once the stop button goes grey, or the voice has nothing more to say,
  // the reading has ended or was stopped.
  void WatchReading();
  void Forget();

  Program& program_;
  // Runs while a word is marked.
  ui::Timer watch_;
  // The memo's text when the first word of the text being read came; its words are marked
  // only while the memo still shows it. None: that word did not fit the memo's text, so the
  // voice reads a text the memo no longer shows.
  std::optional<std::string> followed_;
  std::size_t lastOffset_ = 0;
  bool following_ = false;
};

}  // namespace ressona
