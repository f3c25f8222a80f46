#pragma once
// Opens only regular files. A named pipe, socket or device put where a file is expected would
// block the open or its reads for ever, on whatever thread asked, so each is refused before a
// byte is read: the open itself never waits for a writer, and what it opened is checked.
#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/types.h>

namespace RegularFile {

// open(2) with the flags and mode; -1 with errno EISDIR for a folder and EINVAL for anything
// else that is not a regular file. The descriptor blocks as usual.
int Open(const std::string& native, int flags, mode_t mode = 0666);
// fopen(3) of a regular file only; "r", "r+", "w", "a" and their "b" forms.
std::FILE* OpenStream(const std::string& native, const char* mode);
// The file's first bytes, at most limit of them; false when it cannot be opened or read.
bool ReadStart(const std::string& native, std::size_t limit, std::string& bytes);

} // namespace RegularFile
