#include "Samples.h"

#include <algorithm>

namespace ressona::latency {

double Samples::Median() const {
  std::vector<double> sorted = milliseconds_;
  std::sort(sorted.begin(), sorted.end());
  std::size_t middle = sorted.size() / 2;
  return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Samples::P95() const {
  std::vector<double> sorted = milliseconds_;
  std::sort(sorted.begin(), sorted.end());
  std::size_t rank = (sorted.size() * 95 + 99) / 100;
  return sorted[rank - 1];
}

double Samples::Min() const {
  return *std::min_element(milliseconds_.begin(), milliseconds_.end());
}

double Samples::Max() const {
  return *std::max_element(milliseconds_.begin(), milliseconds_.end());
}

}  // namespace ressona::latency
