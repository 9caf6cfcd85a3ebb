#include "PeerReporter.h"

#include <unistd.h>

#include <cstdio>
#include <ostream>

#include "Peers.h"

namespace ressona::bench {

PeerReporter::PeerReporter()
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void PeerReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
    medianSeconds_[run.run_name.str()] =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
}

void PeerReporter::Finalize() {
  std::ostream& out = GetOutputStream();
  out << "\nMedian real time against the peer measured in the same run (ratio = ours / peer):\n";
  bool any = false;
  for (const Pairing& pairing : Pairings()) {
    auto subject = medianSeconds_.find(pairing.subject);
    auto peer = medianSeconds_.find(pairing.peer);
    if (subject == medianSeconds_.end() || peer == medianSeconds_.end()) continue;
    char line[256];
    std::snprintf(line, sizeof line, "  %-34s %9.1f us   %-40s %9.1f us   %6.2f\n",
                  pairing.subject.c_str(), subject->second * 1e6, pairing.peer.c_str(),
                  peer->second * 1e6, subject->second / peer->second);
    out << line;
    any = true;
  }
  if (!any)
    out << "  none: run with repetitions (the default) and without a filter that splits a pair\n";
  ConsoleReporter::Finalize();
}

}  // namespace ressona::bench
