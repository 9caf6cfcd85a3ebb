#pragma once
// The text of a selection at each change of its owner, fetched without making the UI thread
// wait and handed over through the loop once it is in hand (or the patience has passed, as
// empty). One fetch at a time: the changes that come while one is pending, however many,
// make one more fetch, so an owner that takes the selection again and again and never answers
// costs one pending fetch and one more. UI thread.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/EventLoop.h"
#include "x11/SelectionFetch.h"

namespace ressona::linux_ground {

class ChangeFetcher {
 public:
  using Deliver = std::function<void(const std::string& ansi)>;

  // fetch is used by this fetcher alone; deliver runs from the loop, never inside Changed
  // or inside the fetch's event handling.
  ChangeFetcher(SelectionFetch& fetch, EventLoop& loop, std::chrono::milliseconds patience,
                Deliver deliver);
  ChangeFetcher(const ChangeFetcher&) = delete;
  ChangeFetcher& operator=(const ChangeFetcher&) = delete;

  // The selection has a new owner.
  void Changed();

 private:
  void Fetch();
  void Fetched(const std::string& ansi);

  SelectionFetch& fetch_;
  EventLoop& loop_;
  std::chrono::milliseconds patience_;
  Deliver deliver_;
  // From a fetch's start until its text has been handed over.
  bool busy_ = false;
  // A change came while busy.
  bool again_ = false;
  // Tasks still queued on the loop hold it weakly: they do nothing once the fetcher is gone.
  std::shared_ptr<ChangeFetcher*> self_ = std::make_shared<ChangeFetcher*>(this);
};

}  // namespace ressona::linux_ground
