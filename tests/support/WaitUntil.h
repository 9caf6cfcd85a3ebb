#pragma once
// Waiting for something another thread or process does, with a deadline, so that a test that
// goes wrong fails with a message instead of hanging until ctest's time-out. Any thread.
#include <chrono>
#include <functional>

namespace ressona::test {

// Asks `condition` every `step` until it holds (true) or `limit` has passed (false); it is asked
// once more at the deadline, so a condition that came true meanwhile is not missed. Callers fail
// the test on false, saying what they waited for.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
               std::chrono::milliseconds step = std::chrono::milliseconds(5));

}  // namespace ressona::test
