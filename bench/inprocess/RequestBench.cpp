// The request grammar as the running copy applies it to a request of the biggest size, with
// the switches first as the family's programs write them. Every switch search that misses
// scans the whole text and every switch taken out moves it, so the peer is one copy of the
// request: the least any handling of it costs.
#include <string>

#include "Benchmarks.h"
#include "Peers.h"
#include "SampleText.h"
#include "shell/RequestSwitches.h"

namespace ressona::bench {

namespace {

std::string LongRequest() {
  const std::string switches = "/I:C /L:1 /S:U /V:120 ";
  return switches + CatalanProse(kRequestChars - 1 - switches.size());
}

}  // namespace

void RegisterRequestBenchmarks() {
  auto grammar = [](benchmark::State& state) {
    const std::string original = LongRequest();
    for (auto _ : state) {
      std::string request = original;
      std::string language = TakeFlagSwitch(request, "/I:", "/I:E", "E", "C");
      std::string speaker = TakeFlagSwitch(request, "/L:", "/L:2", "2", "1");
      std::string engine = TakeFlagSwitch(request, "/S:", "/S:V", "V", "U");
      benchmark::DoNotOptimize(VoiceFromSwitches(language, speaker, engine).size());
      benchmark::DoNotOptimize(TakeValueSwitch(request, "/F:").has_value());
      benchmark::DoNotOptimize(ParseWholeNumber(TakeValueSwitch(request, "/V:").value_or("")));
      benchmark::DoNotOptimize(request.data());
    }
  };
  auto copy = [](benchmark::State& state) {
    const std::string original = LongRequest();
    for (auto _ : state) {
      std::string request = original;
      benchmark::DoNotOptimize(request.data());
    }
  };
  RegisterWithPeer("RequestGrammar/64000chars", grammar, "CopyRequest/64000chars", copy);
}

}  // namespace ressona::bench
