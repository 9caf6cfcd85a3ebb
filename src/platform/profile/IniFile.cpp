#include "platform/profile/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/profile/FileEdit.h"
#include "platform/profile/IniLine.h"
#include "platform/profile/UniqueFd.h"

namespace ressona {

namespace {

using ini::LineInfo;
using ini::LineKind;
using ini::LineScanner;
using ini::SectionWalk;

constexpr std::string_view kLineEnd = "\r\n";

std::string CutToBuffer(std::string_view text, std::size_t size) {
  return std::string(text.substr(0, size == 0 ? 0 : size - 1));
}

// Windows drops the default's trailing blanks before it hands the default back.
std::string DefaultAnswer(std::string_view defaultValue, std::size_t size) {
  while (!defaultValue.empty() && defaultValue.back() == ' ') defaultValue.remove_suffix(1);
  return CutToBuffer(defaultValue, size);
}

// Windows writes a line break inside a name or value as it is, which splits the line: the
// rest reads back as a line of its own. Deliberately unlike Windows, each line break (CR LF,
// CR or LF) is stored as one blank, so a write can never break the file's structure.
std::string WithoutLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!ini::IsLineBreak(text[i])) {
      out += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += ' ';
  }
  return out;
}

// Where a line's own bytes end, and where the next line starts, past its line break (CR LF,
// CR or LF; none at the end of the file).
struct LineSpan {
  std::size_t end;
  std::size_t next;
};

LineSpan SpanOfLine(std::string_view text, std::size_t begin) {
  std::size_t end = begin;
  while (end < text.size() && !ini::IsLineBreak(text[end])) ++end;
  std::size_t next = end;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  return {end, next};
}

// The file's bytes with the key set. A new key goes right after the section's last key line
// (after its header when it has none), so the blank lines and comments that close a section
// stay where they are, leading into the next one.
std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value) {
  const std::string line = std::string(key) + "=" + std::string(value);
  LineScanner scanner(section, key, 0);
  SectionWalk walk(scanner.WantsEmptySection());
  std::size_t insertAt = std::string_view::npos;
  bool insertNeedsLineEnd = false;
  for (std::size_t begin = 0; begin < text.size();) {
    const LineSpan span = SpanOfLine(text, begin);
    for (std::size_t i = begin; i < span.end; ++i) scanner.Feed(text[i]);
    const LineInfo info = scanner.EndLine();
    const SectionWalk::Place place = walk.Take(info);
    if (place == SectionWalk::Place::kPast) break;
    if (place == SectionWalk::Place::kInside && info.kind == LineKind::kKey && info.matches) {
      return std::string(text.substr(0, begin)) + line + std::string(text.substr(span.end));
    }
    if (place == SectionWalk::Place::kInside && info.kind != LineKind::kOther) {
      insertAt = span.next;
      insertNeedsLineEnd = span.next == span.end;
    }
    begin = span.next;
  }
  if (insertAt != std::string_view::npos) {
    return std::string(text.substr(0, insertAt)) + std::string(insertNeedsLineEnd ? kLineEnd : "") +
           line + std::string(kLineEnd) + std::string(text.substr(insertAt));
  }
  // Windows puts no blank line before a section it adds.
  std::string out(text);
  if (!out.empty() && !ini::IsLineBreak(out.back())) out += kLineEnd;
  return out + "[" + std::string(section) + "]" + std::string(kLineEnd) + line +
         std::string(kLineEnd);
}

}  // namespace

std::string ReadIniString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view defaultValue, std::size_t size) {
  // Not blocking lets a FIFO or device in the file's place fail instead of hanging.
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return DefaultAnswer(defaultValue, size);
  }
  LineScanner scanner(section, key, size);
  SectionWalk walk(scanner.WantsEmptySection());
  // The answer once a line settles it.
  auto endLine = [&]() -> std::optional<std::string> {
    const LineInfo line = scanner.EndLine();
    const SectionWalk::Place place = walk.Take(line);
    if (place == SectionWalk::Place::kPast) return DefaultAnswer(defaultValue, size);
    if (place == SectionWalk::Place::kInside && line.kind == LineKind::kKey && line.matches) {
      return scanner.Value(size);
    }
    return std::nullopt;
  };
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DefaultAnswer(defaultValue, size);
    // The end of the file ends its last line.
    if (n == 0) return endLine().value_or(DefaultAnswer(defaultValue, size));
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
      if (!ini::IsLineBreak(buffer[i])) {
        scanner.Feed(buffer[i]);
      } else if (std::optional<std::string> answer = endLine()) {
        return *answer;
      }
    }
  }
}

bool WriteIniString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view value) {
  const std::string cleanSection = WithoutLineBreaks(section);
  const std::string cleanKey = WithoutLineBreaks(key);
  const std::string cleanValue = WithoutLineBreaks(value);
  return EditFileAtomically(file, [&](std::string_view current) {
    return SetValue(current, cleanSection, cleanKey, cleanValue);
  });
}

}  // namespace ressona
