#pragma once
// The COM result codes the speech engines answer with, and the text the system gives each.
#include <cstdint>
#include <cstdio>
#include <string>

namespace ressona {

using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// The system's words for a code, as the form framework shows them (no closing full stop);
// "Error 0x80070005" for a code without words of its own.
inline std::string ComResultText(HRESULT code) {
  switch (code) {
    case S_OK:
      return "The operation completed successfully";
    case E_NOTIMPL:
      return "Not implemented";
    case E_POINTER:
      return "Invalid pointer";
    case E_FAIL:
      return "Unspecified error";
    case REGDB_E_CLASSNOTREG:
      return "Class not registered";
    case E_INVALIDARG:
      return "The parameter is incorrect";
    default: {
      char text[32];
      std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<unsigned>(code));
      return text;
    }
  }
}

}  // namespace ressona
