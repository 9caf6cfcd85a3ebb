#pragma once
// How long a recording speaks, with the silence around the speech left out, and how long
// espeak-ng speaks a text with the voice and rate of the program's Catalan male voice: the
// yardstick for "the program said this text".
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

#include "Speech.h"

namespace ressona::e2e {

// From the first to the last sound among samples [from, to); 0 when all of it is silence.
double SpokenSeconds(const Recording& recording, std::size_t from = 0,
                     std::size_t to = std::numeric_limits<std::size_t>::max());

// What SpokenSeconds gives for `text` spoken by espeak-ng as the program speaks it: the
// voice "ca" at 175 words a minute, with the blank the program adds to every text.
// `wav` is where espeak-ng writes its speech.
double ReferenceSeconds(const std::string& text, const std::filesystem::path& wav);

}  // namespace ressona::e2e
