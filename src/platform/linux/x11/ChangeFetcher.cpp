#include "x11/ChangeFetcher.h"

#include <utility>

namespace ressona::linux_ground {

ChangeFetcher::ChangeFetcher(SelectionFetch& fetch, EventLoop& loop,
                             std::chrono::milliseconds patience, Deliver deliver)
    : fetch_(fetch), loop_(loop), patience_(patience), deliver_(std::move(deliver)) {}

void ChangeFetcher::Changed() {
  if (busy_) {
    again_ = true;
    return;
  }
  Fetch();
}

void ChangeFetcher::Fetch() {
  busy_ = true;
  // UI thread, from the connection's event handling (perhaps inside another reading's wait)
  // or from the patience timer: the text goes through the loop, so the program never hears of
  // the change from inside a call of its own.
  fetch_.Start(patience_, [this](std::string ansi) {
    std::weak_ptr<ChangeFetcher*> self = self_;
    loop_.Post([self, ansi = std::move(ansi)] {
      if (auto alive = self.lock()) (*alive)->Fetched(ansi);
    });
  });
}

void ChangeFetcher::Fetched(const std::string& ansi) {
  busy_ = false;
  // The next fetch goes out before the program takes this text: it only sends a request, and
  // the program's handling, however it ends, cannot leave the fetcher busy for good.
  if (std::exchange(again_, false)) Fetch();
  deliver_(ansi);
}

}  // namespace ressona::linux_ground
