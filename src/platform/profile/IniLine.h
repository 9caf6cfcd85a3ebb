#pragma once
// The grammar of one INI line, shared by the reader and the writer so both see the same
// sections and keys. Lines arrive a byte at a time; nothing here holds more than the wanted
// names and the part of a value a caller can receive, however long the line is.
#include <cstddef>
#include <string>
#include <string_view>

namespace ressona::ini {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Windows also trims vertical tab, form feed and Ctrl-Z (the old end-of-file mark) from a value.
inline bool IsValueBlank(char c) { return IsBlank(c) || c == '\v' || c == '\f' || c == '\x1A'; }
inline bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Compares a name arriving a byte at a time with the wanted one: blanks around either do not
// count, ASCII letters compare without regard to case, other bytes must be equal.
class NameMatcher {
 public:
  explicit NameMatcher(std::string_view wanted);
  bool WantsEmpty() const { return wanted_.empty(); }
  void Reset();
  void Feed(char c);
  bool Matches() const { return !mismatch_ && matched_ == wanted_.size(); }

 private:
  std::string_view wanted_;
  std::size_t matched_ = 0;
  bool started_ = false;
  bool mismatch_ = false;
  // Blanks after the last other byte: they count only when another byte follows them.
  std::size_t blanks_ = 0;
  bool blanksMatch_ = true;
};

// A value as Windows returns it: value blanks trimmed from both ends, then one pair of equal
// quotes around it removed, then cut to fit the caller's buffer. Only the first `keep`
// bytes are held; the last non-blank byte is tracked so the end can be settled without the rest.
class ValueCollector {
 public:
  explicit ValueCollector(std::size_t keep) : keep_(keep) {}
  void Reset();
  void Feed(char c);
  // The value cut to size - 1 bytes, as a buffer of `size` bytes holds it; `size` is at most
  // `keep`.
  std::string Result(std::size_t size) const;

 private:
  std::size_t keep_;
  std::string head_;
  std::size_t length_ = 0;   // bytes from the first non-blank on
  std::size_t trimmed_ = 0;  // bytes up to and including the last non-blank
  char last_ = 0;
};

enum class LineKind { kOther, kSection, kKey };

struct LineInfo {
  LineKind kind;
  bool matches;  // the section is the wanted section, or the key the wanted key
};

// `[section]` lines (the name ends at the last `]`; text after it is ignored), `key=value` lines
// (split at the first `=`; a leading `;` is part of the key, as Windows has it); lines without
// `=` and unclosed section lines are kOther.
class LineScanner {
 public:
  // `valueKeep` bytes of a wanted key's value are held (0 when the value is not needed).
  LineScanner(std::string_view section, std::string_view key, std::size_t valueKeep)
      : section_(section), key_(key), value_(valueKeep) {}
  // A byte of the current line; never CR or LF.
  void Feed(char c);
  // Ends the current line; the value of a matching key line stays readable until the next one.
  LineInfo EndLine();
  std::string Value(std::size_t size) const { return value_.Result(size); }
  bool WantsEmptySection() const { return section_.WantsEmpty(); }

 private:
  enum class State { kStart, kSection, kKey, kValue };
  State state_ = State::kStart;
  NameMatcher section_;
  // Whether the section line has had a `]` yet, and whether the name up to the latest one matched.
  bool sectionClosed_ = false;
  bool sectionMatches_ = false;
  NameMatcher key_;
  bool keyMatches_ = false;
  ValueCollector value_;
};

// Where the lines stand against the wanted section, for the reader and the writer alike. Lines
// before any section line belong to the section with the empty name, which exists only once it
// holds a key; only the first section of the wanted name is searched.
class SectionWalk {
 public:
  enum class Place { kOutside, kInside, kPast };
  explicit SectionWalk(bool wantsEmptySection) : inside_(wantsEmptySection) {}
  // Takes the next line, in file order.
  Place Take(const LineInfo& line);

 private:
  bool inside_;
  bool found_ = false;
};

}  // namespace ressona::ini
