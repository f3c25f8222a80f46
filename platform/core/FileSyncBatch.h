#pragma once
// FileSyncBatch: files copied one after another without waiting for the disk after each, every
// one already on its way there, and waited for together once the last is written.
#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

class FileSyncBatch {
public:
    // Starts writing the open file's data to the disk without waiting for it.
    static void StartWriting(int fd);
    // The file now at path (native) is waited for in Finish.
    void Add(const std::string& path);
    // Waits until every added file, its data and its name in its folder, is on the disk; FALSE,
    // with the last error set, when one of them cannot be.
    BOOL Finish();

private:
    std::vector<std::string> m_files;
};
