#pragma once
#include <cstdint>
#include <vector>

#include "platform/KeyGrab.h"

namespace ressona::sim {

// The keys one copy takes from the focused application. Not journaled: Windows has no such
// call, and the journal shows what the program does there.
class SimKeyGrab : public KeyGrab {
 public:
  void TakeCombinations(const std::vector<KeyCombination>& combinations) override {
    taken_ = combinations;
  }
  // The keys taken under any modifiers, in the order given.
  std::vector<std::uint8_t> Taken() const {
    std::vector<std::uint8_t> keys;
    for (const KeyCombination& combination : taken_)
      if (combination.modifiers == 0) keys.push_back(combination.key);
    return keys;
  }
  // Everything taken, in the order given.
  const std::vector<KeyCombination>& TakenCombinations() const { return taken_; }

 private:
  std::vector<KeyCombination> taken_;
};

}  // namespace ressona::sim
