#include "Peers.h"

#include <algorithm>

namespace ressona::bench {

namespace {

std::vector<Pairing>& AllPairings() {
  static std::vector<Pairing> pairings;
  return pairings;
}

bool Registered(const std::string& name) {
  return std::any_of(AllPairings().begin(), AllPairings().end(), [&](const Pairing& pairing) {
    return pairing.subject == name || pairing.peer == name;
  });
}

void Register(const std::string& name, BenchmarkBody body) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(body))->Unit(benchmark::kMicrosecond);
}

}  // namespace

void RegisterWithPeer(const std::string& subjectName, BenchmarkBody subject,
                      const std::string& peerName, BenchmarkBody peer) {
  if (!Registered(peerName)) Register(peerName, std::move(peer));
  Register(subjectName, std::move(subject));
  AllPairings().push_back({subjectName, peerName});
}

const std::vector<Pairing>& Pairings() { return AllPairings(); }

}  // namespace ressona::bench
