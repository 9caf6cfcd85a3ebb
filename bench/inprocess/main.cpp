// In-process costs on the paths a request takes, each against a peer run beside it.
// Prints Google Benchmark's table of medians, then every pairing's ratio.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "Benchmarks.h"
#include "PeerReporter.h"

int main(int argc, char** argv) {
  ressona::bench::RegisterTextBenchmarks();
  ressona::bench::RegisterIniBenchmarks();
  ressona::bench::RegisterRequestBenchmarks();

  // Unless the command line says otherwise: medians of 15 repetitions, whose order is shuffled
  // across all benchmarks so that a change in the machine's load meets ours and the peers alike.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=15";
  char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  for (char* flag : {repetitions, aggregatesOnly, interleaving}) {
    std::string_view name = std::string_view(flag).substr(0, std::string_view(flag).find('='));
    bool given = false;
    for (char* arg : args) given = given || std::string_view(arg).starts_with(name);
    if (!given) args.insert(args.begin() + 1, flag);
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);

  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  ressona::bench::PeerReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
