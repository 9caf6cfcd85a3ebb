#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ressona {

// Each expected line occurs in the journal, after the one before it (other lines may come
// between them).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& journal,
                                          const std::vector<std::string>& expected) {
  std::size_t at = 0;
  for (const std::string& line : expected) {
    while (at < journal.size() && journal[at] != line) ++at;
    if (at == journal.size()) {
      std::string all;
      for (const std::string& entry : journal) all += "\n  " + entry;
      return ::testing::AssertionFailure() << "\"" << line << "\" missing or out of order in:" << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace ressona
