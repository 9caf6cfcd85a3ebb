#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace ressona::bench {

// The console report, followed by each pairing's medians and their ratio (ours / peer).
// Colours only when writing to a terminal.
class PeerReporter : public benchmark::ConsoleReporter {
 public:
  PeerReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::map<std::string, double> medianSeconds_;
};

}  // namespace ressona::bench
