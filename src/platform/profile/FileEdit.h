#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ressona {

// Replaces `file` with edit(its current bytes) so that no reader ever sees half a file and a
// crash leaves either the old file or the new one. A missing file counts as empty and is
// created. Processes editing the same file through this function take turns, so none loses
// another's change. False, with the old file untouched, when the folder is missing, the file
// or folder is not writable, or anything fails on the way.
bool EditFileAtomically(const std::filesystem::path& file,
                        const std::function<std::string(std::string_view current)>& edit);

}  // namespace ressona
