#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ressona {

// How long an edit waits for another process's edit of the same file to end.
inline constexpr std::chrono::milliseconds kLockWait{200};

// Replaces `file` with edit(its current bytes) so that no reader ever sees half a file and a
// crash leaves either the old file or the new one. A missing file counts as empty and is
// created. Processes editing the same file through this function take turns, so none loses
// another's change. False, with the old file untouched, when the folder is missing, the file
// or folder is not writable, another process's edit has not ended within kLockWait (said on
// standard error, because the program does not check its writes), or anything fails on the way.
// Runs on the caller's thread, the user-interface thread included, which is why the wait for
// another process's edit is bounded.
bool EditFileAtomically(const std::filesystem::path& file,
                        const std::function<std::string(std::string_view current)>& edit);

}  // namespace ressona
