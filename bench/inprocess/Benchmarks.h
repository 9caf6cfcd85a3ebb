#pragma once

namespace ressona::bench {

// Each registers its benchmarks with their peers.
void RegisterTextBenchmarks();
void RegisterIniBenchmarks();
void RegisterRequestBenchmarks();

}  // namespace ressona::bench
