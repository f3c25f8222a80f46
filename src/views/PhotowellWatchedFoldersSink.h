#pragma once
// PhotowellWatchedFoldersSink: where the album's watched folders send what arrived: to the
// photowell the main view shows, and only while no dialog or long operation holds the frame.
#include "src/archive/WatchedFoldersSink.h"

class PhotowellWatchedFoldersSink : public WatchedFoldersSink {
public:
    BOOL IsUserInterfaceBusy() override;
    void AddNewFiles(const CStringArray& paths, int mode) override;

    // The program's one sink, installed at start-up.
    static void Install();
};
