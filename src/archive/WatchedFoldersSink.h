#pragma once
// WatchedFoldersSink: what the watched folders ask of the program above the album model when
// they collect: whether the user interface is held by a dialog or a long operation, and who
// takes the new files. The application installs one at start-up.
#include "platform/core/Collections.h"
#include "platform/core/WinTypes.h"

class WatchedFoldersSink {
public:
    virtual ~WatchedFoldersSink() = default;
    virtual BOOL IsUserInterfaceBusy() = 0;
    // mode 1 lets the user choose among the files first, 0 adds them at once.
    virtual void AddNewFiles(const CStringArray& paths, int mode) = 0;
};
