#pragma once
#include <cstdint>
#include <vector>

#include "platform/KeyGrab.h"

namespace ressona::sim {

// The keys one copy takes from the focused application. Not journaled: Windows has no such
// call, and the journal shows what the program does there.
class SimKeyGrab : public KeyGrab {
 public:
  void Take(const std::vector<std::uint8_t>& keys) override { taken_ = keys; }
  const std::vector<std::uint8_t>& Taken() const { return taken_; }

 private:
  std::vector<std::uint8_t> taken_;
};

}  // namespace ressona::sim
