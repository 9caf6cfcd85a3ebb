#include "Samples.h"

#include <algorithm>

#include "../Statistics.h"

namespace ressona::latency {

double Samples::Median() const { return bench::Median(milliseconds_); }

double Samples::P95() const { return bench::Percentile95(milliseconds_); }

double Samples::Min() const {
  return *std::min_element(milliseconds_.begin(), milliseconds_.end());
}

double Samples::Max() const {
  return *std::max_element(milliseconds_.begin(), milliseconds_.end());
}

}  // namespace ressona::latency
