#pragma once
// Each benchmark of ours runs beside a peer: the plainest other way to do the same job on
// this machine. Only the ratio of their medians, measured in the same run, means anything.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace ressona::bench {

using BenchmarkBody = std::function<void(benchmark::State&)>;

struct Pairing {
  std::string subject;
  std::string peer;
};

// Registers `subject` and, unless a pairing registered it already, `peer`.
void RegisterWithPeer(const std::string& subjectName, BenchmarkBody subject,
                      const std::string& peerName, BenchmarkBody peer);

const std::vector<Pairing>& Pairings();

}  // namespace ressona::bench
