#pragma once
// Errors that cross from the ground or the engines into the program. The program lets
// them reach the application's standard error box, as the form framework does.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace ressona {

// A failing COM-style call (SAPI 5, SAPI 4): carries the failure code and its text.
class ComError : public std::runtime_error {
 public:
  ComError(std::int32_t code, const std::string& text) : std::runtime_error(text), code_(code) {}
  std::int32_t Code() const { return code_; }

 private:
  std::int32_t code_;
};

// A text that should have been a decimal whole number.
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ressona
