#pragma once
// Saving over an existing file without ever losing it: the new contents go to a temporary file in
// the same folder, are flushed to disk and only then renamed over the old file.
#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace AtomicFile {

// Keep the old file's permission bits, or take the usual ones (0666 less the umask) for a new file.
constexpr mode_t KeepMode = static_cast<mode_t>(-1);

// Replaces target with bytes. Returns 0, or the errno of the step that failed; on failure the old
// file is as it was and no temporary file is left behind.
int Replace(const std::filesystem::path& target, std::string_view bytes, mode_t mode = KeepMode);

// Lets tests make the final rename fail, to show that a failed save keeps the old file.
using RenameFunction = int (*)(const char* from, const char* to);
void SetRenameFunctionForTesting(RenameFunction function);

} // namespace AtomicFile
