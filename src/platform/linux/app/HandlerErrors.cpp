#include "HandlerErrors.h"

#include <exception>
#include <utility>

namespace ressona::linux_ground {

namespace {
thread_local std::exception_ptr caught;
}  // namespace

void RunCatching(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    if (!caught) caught = std::current_exception();
  }
}

void RethrowCaught() {
  if (!caught) return;
  std::exception_ptr error = std::exchange(caught, nullptr);
  std::rethrow_exception(error);
}

}  // namespace ressona::linux_ground
