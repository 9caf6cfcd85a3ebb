#pragma once
// A request as its command line gave it, beside its Windows-1252 text. A start whose
// arguments hold characters that Windows-1252 has no form for (a file named in Cyrillic or
// Chinese) stores the request as the family's programs read it, with '?' in their place, and
// the arguments' own bytes in a key of their own, so that the running copy can still open the
// file the request names.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Profile.h"

namespace ressona {

// Whether ansi, the Windows-1252 form of given, lost any of given's characters.
bool LostInConversion(std::string_view ansi, std::string_view given);

// Bytes as pure ASCII with no blank or quote, which the settings files keep as they are:
// letters, digits and "/:._-" stand for themselves, every other byte is "%" and two
// upper-case hex digits.
std::string EscapeBytes(std::string_view bytes);
// nullopt for a text that EscapeBytes cannot have made.
std::optional<std::string> UnescapeBytes(std::string_view escaped);

// Stores the request's own bytes beside the request. Called by a start, after it has stored
// the request's Windows-1252 text, only when the conversion lost something.
void StoreGivenRequest(Profile& profile, std::string_view given);

// The request's own bytes, when the stored ones belong to `request`, the request as just read
// from the shared settings file: their Windows-1252 form reads back as exactly that. A peer
// that stored a request of its own since left them behind unchanged, so they are taken only
// then. Empties the stored bytes once read, so that they serve one request only.
std::optional<std::string> TakeGivenRequest(Profile& profile, const std::string& request);

// The file name that a request's first "/F:" names, in its given bytes: the name after a "/F:"
// of given whose Windows-1252 form is ansiName. nullopt when none is.
std::optional<std::string> GivenFileName(std::string_view given, std::string_view ansiName);

}  // namespace ressona
