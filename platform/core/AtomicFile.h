#pragma once
// Saving over an existing file without ever losing it: the new contents go to a temporary file in
// the same folder, are flushed to disk and only then renamed over the old file. A temporary is
// named ".<file>.lvsave-<process id>-<six characters>"; one that a save cut short left behind (its
// process ended, or unwritten for a minute, and not locked by a running save) is removed the next
// time a save writes into that folder.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <sys/types.h>

namespace AtomicFile {

// Keep the old file's permission bits, or take the usual ones (0666 less the umask) for a new file.
constexpr mode_t KeepMode = static_cast<mode_t>(-1);

inline constexpr std::string_view TemporaryMarker = ".lvsave-";

// Whether a file name is that of a temporary of these saves.
bool IsTemporaryName(std::string_view name);

// Removes from the folder the temporaries that saves cut short left behind: those nobody holds
// locked whose writer has ended or that were not written for a minute. Other files stay.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// Replaces target with bytes. Returns 0, or the errno of the step that failed; on failure the old
// file is as it was and no temporary file is left behind.
int Replace(const std::filesystem::path& target, std::string_view bytes, mode_t mode = KeepMode);

// How a streamed replacement treats the file it replaces.
struct ReplaceOptions {
    // Through a symbolic link the file it points to is replaced, not the link.
    bool followLinks = false;
    // The new file takes the old one's owner and group where the rights allow it.
    bool keepOwner = false;
    // The new file is locked exclusively before it takes the old one's place and stays open,
    // read and written through a stream at offset 0 that goes to the caller, who closes it.
    bool keepOpen = false;
};

// Replaces target with what fill writes to the temporary file's descriptor; fill answers false
// when it failed (with errno set, or EIO is reported). Returns 0 or an errno as Replace does;
// with options.keepOpen, *openFile receives the new file's stream on success, null otherwise (or
// when no stream could be made for the new file).
int ReplaceWith(const std::filesystem::path& target, const std::function<bool(int fd)>& fill, mode_t mode,
                const ReplaceOptions& options = {}, std::FILE** openFile = nullptr);

// Writes all bytes to the descriptor, again after an interruption. 0, or the errno (EIO when the
// descriptor took nothing).
int WriteAll(int fd, const void* data, std::size_t size);

// The permission bits of an existing file, or the usual ones for a new file.
mode_t ModeOf(const std::filesystem::path& file);

// Lets tests make the final rename fail, to show that a failed save keeps the old file.
using RenameFunction = int (*)(const char* from, const char* to);
void SetRenameFunctionForTesting(RenameFunction function);

} // namespace AtomicFile
