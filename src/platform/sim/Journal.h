#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ressona::sim {

// An ordered record of what the copies of the program did on the simulated ground, one line
// per event ("form show FormPrincipal", "voice speak Hola"). Each line remembers which copy
// wrote it; lines written by the world itself carry an empty copy name.
class Journal {
 public:
  void Add(std::string_view copy, std::string line);
  // Every line, in order.
  std::vector<std::string> Entries() const;
  // The lines written by one copy, in order.
  std::vector<std::string> EntriesOf(std::string_view copy) const;
  // The lines that start with prefix, in order.
  std::vector<std::string> Matching(std::string_view prefix) const;
  void Clear();

 private:
  struct Entry {
    std::string copy;
    std::string line;
  };
  std::vector<Entry> entries_;
};

}  // namespace ressona::sim
