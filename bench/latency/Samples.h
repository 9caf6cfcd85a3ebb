#pragma once
#include <vector>

#include "Moment.h"

namespace ressona::latency {

// The durations one kind of measurement gave, and how many of its runs gave none (the
// awaited event did not come in time).
class Samples {
 public:
  void Add(Duration span) { milliseconds_.push_back(Milliseconds(span)); }
  void Miss() { ++missed_; }

  bool Empty() const { return milliseconds_.empty(); }
  int Count() const { return static_cast<int>(milliseconds_.size()); }
  int Missed() const { return missed_; }
  // In milliseconds; only when not Empty.
  double Median() const;
  // The nearest-rank 95th percentile (bench/Statistics.h): with fewer than 20 runs, the slowest.
  double P95() const;
  double Min() const;
  double Max() const;

 private:
  std::vector<double> milliseconds_;
  int missed_ = 0;
};

}  // namespace ressona::latency
