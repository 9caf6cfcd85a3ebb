#include "platform/sim/Journal.h"

namespace ressona::sim {

void Journal::Add(std::string_view copy, std::string line) {
  entries_.push_back({std::string(copy), std::move(line)});
}

std::vector<std::string> Journal::Entries() const {
  std::vector<std::string> lines;
  for (const Entry& entry : entries_) lines.push_back(entry.line);
  return lines;
}

std::vector<std::string> Journal::EntriesOf(std::string_view copy) const {
  std::vector<std::string> lines;
  for (const Entry& entry : entries_)
    if (entry.copy == copy) lines.push_back(entry.line);
  return lines;
}

std::vector<std::string> Journal::Matching(std::string_view prefix) const {
  std::vector<std::string> lines;
  for (const Entry& entry : entries_)
    if (std::string_view(entry.line).starts_with(prefix)) lines.push_back(entry.line);
  return lines;
}

void Journal::Clear() { entries_.clear(); }

}  // namespace ressona::sim
