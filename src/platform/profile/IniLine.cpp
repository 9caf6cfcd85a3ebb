#include "platform/profile/IniLine.h"

#include <algorithm>

namespace ressona::ini {

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

NameMatcher::NameMatcher(std::string_view wanted) : wanted_(wanted) {
  while (!wanted_.empty() && IsBlank(wanted_.front())) wanted_.remove_prefix(1);
  while (!wanted_.empty() && IsBlank(wanted_.back())) wanted_.remove_suffix(1);
}

void NameMatcher::Reset() {
  matched_ = 0;
  started_ = false;
  mismatch_ = false;
  blanks_ = 0;
  blanksMatch_ = true;
}

void NameMatcher::Feed(char c) {
  if (mismatch_) return;
  if (IsBlank(c)) {
    if (!started_) return;
    const std::size_t at = matched_ + blanks_;
    blanksMatch_ = blanksMatch_ && at < wanted_.size() && wanted_[at] == c;
    ++blanks_;
    return;
  }
  started_ = true;
  if (!blanksMatch_) {
    mismatch_ = true;
    return;
  }
  matched_ += blanks_;
  blanks_ = 0;
  if (matched_ >= wanted_.size() || FoldCase(wanted_[matched_]) != FoldCase(c)) {
    mismatch_ = true;
    return;
  }
  ++matched_;
}

void ValueCollector::Reset() {
  head_.clear();
  length_ = 0;
  trimmed_ = 0;
  last_ = 0;
}

void ValueCollector::Feed(char c) {
  if (length_ == 0 && IsValueBlank(c)) return;
  if (head_.size() < keep_) head_ += c;
  ++length_;
  if (!IsValueBlank(c)) {
    trimmed_ = length_;
    last_ = c;
  }
}

std::string ValueCollector::Result(std::size_t size) const {
  if (size == 0) return {};
  std::size_t begin = 0;
  std::size_t length = trimmed_;
  if (length >= 2 && IsQuote(head_[0]) && head_[0] == last_) {
    begin = 1;
    length -= 2;
  }
  return head_.substr(begin, std::min(length, size - 1));
}

void LineScanner::Feed(char c) {
  switch (state_) {
    case State::kStart:
      if (IsBlank(c)) return;
      if (c == '[') {
        state_ = State::kSection;
      } else {
        state_ = State::kKey;
        Feed(c);
      }
      return;
    case State::kSection:
      // A `]` may still turn out to be part of the name: only the line's last one closes it.
      if (c == ']') {
        sectionClosed_ = true;
        sectionMatches_ = section_.Matches();
      }
      section_.Feed(c);
      return;
    case State::kKey:
      if (c == '=') {
        state_ = State::kValue;
        keyMatches_ = key_.Matches();
        if (keyMatches_) value_.Reset();
      } else {
        key_.Feed(c);
      }
      return;
    case State::kValue:
      if (keyMatches_) value_.Feed(c);
      return;
  }
}

LineInfo LineScanner::EndLine() {
  LineInfo info{LineKind::kOther, false};
  if (state_ == State::kSection && sectionClosed_) info = {LineKind::kSection, sectionMatches_};
  if (state_ == State::kValue) info = {LineKind::kKey, keyMatches_};
  state_ = State::kStart;
  section_.Reset();
  sectionClosed_ = false;
  sectionMatches_ = false;
  key_.Reset();
  keyMatches_ = false;
  return info;
}

SectionWalk::Place SectionWalk::Take(const LineInfo& line) {
  if (line.kind == LineKind::kSection) {
    if (found_) return Place::kPast;
    inside_ = line.matches;
    found_ = line.matches;
  } else if (line.kind == LineKind::kKey && inside_) {
    found_ = true;
  }
  return inside_ ? Place::kInside : Place::kOutside;
}

}  // namespace ressona::ini
