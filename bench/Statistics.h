#pragma once
// The figures every benchmark gives of its runs, in one place so that they all mean the same.
#include <algorithm>
#include <chrono>
#include <vector>

namespace ressona::bench {

inline double Milliseconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

// Of at least one value.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The nearest-rank 95th percentile, of at least one value: the value at rank ceil(0.95 n), so
// with fewer than 20 runs the slowest.
inline double Percentile95(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t rank = (values.size() * 95 + 99) / 100;
  return values[rank - 1];
}

}  // namespace ressona::bench
