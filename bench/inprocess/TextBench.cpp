// The conversions at the ground's edges, on a request of the biggest size, against glibc's
// iconv doing the same conversion.
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Benchmarks.h"
#include "Peers.h"
#include "SampleText.h"
#include "common/Text.h"

namespace ressona::bench {

namespace {

class Iconv {
 public:
  Iconv(const char* from, const char* to) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv has no ") + from + " -> " + to);
  }
  ~Iconv() { iconv_close(handle_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // The whole of `input` converted; valid until the next call. The output buffer is kept
  // between calls, a head start over our functions, which build a fresh string each time.
  std::string_view Convert(std::string_view input) {
    buffer_.resize(input.size() * 4);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = buffer_.data();
    std::size_t outLeft = buffer_.size();
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1))
      throw std::runtime_error(std::string("iconv: ") + std::strerror(errno));
    return {buffer_.data(), buffer_.size() - outLeft};
  }

 private:
  iconv_t handle_;
  std::string buffer_;
};

// The prose in iconv's encoding `code`.
std::string Prose(const char* code) {
  const std::string ansi = CatalanProse(kRequestChars);
  if (std::string_view(code) == "CP1252") return ansi;
  return std::string(Iconv("CP1252", code).Convert(ansi));
}

struct Conversion {
  const char* name;
  std::function<std::size_t(std::string_view)> ours;  // returns the output's length
  const char* from;
  const char* to;
};

}  // namespace

void RegisterTextBenchmarks() {
  const Conversion conversions[] = {
      {"AnsiToUtf8", [](std::string_view in) { return AnsiToUtf8(in).size(); }, "CP1252", "UTF-8"},
      {"Utf8ToAnsi", [](std::string_view in) { return Utf8ToAnsi(in).size(); }, "UTF-8", "CP1252"},
      {"AnsiToUtf16", [](std::string_view in) { return AnsiToUtf16(in).size(); }, "CP1252",
       "UTF-16LE"},
  };
  const std::string size = "/" + std::to_string(kRequestChars) + "chars";
  for (const Conversion& conversion : conversions) {
    auto ours = [conversion](benchmark::State& state) {
      const std::string input = Prose(conversion.from);
      for (auto _ : state) benchmark::DoNotOptimize(conversion.ours(input));
      state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRequestChars));
    };
    auto iconv = [conversion](benchmark::State& state) {
      const std::string input = Prose(conversion.from);
      Iconv converter(conversion.from, conversion.to);
      for (auto _ : state) benchmark::DoNotOptimize(converter.Convert(input).size());
      state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRequestChars));
    };
    RegisterWithPeer(conversion.name + size, ours,
                     std::string("iconv_") + conversion.from + "_to_" + conversion.to + size,
                     iconv);
  }
}

}  // namespace ressona::bench
