#pragma once
// RevertHistoryOwner: what the revert-history commands need of the window that shows the kept
// copies of a photo: it takes the loaded items and the progress reports for its status bar. The
// window holds a reference on each command it runs and, before it goes, calls the command's
// ReleaseWorker and then Release, so that no worker reports to it afterwards.
#include "platform/core/Collections.h"

class StatusInfo;

class RevertHistoryOwner {
public:
    virtual ~RevertHistoryOwner() = default;
    // On the UI thread: the kept copies, as AlbumItem pointers; the owner takes its own references.
    virtual void ReceiveItems(const CPtrArray& items) = 0;
    // From any thread: the owner queues a copy under its own lock and shows it on its timer.
    virtual void PostStatus(const StatusInfo& status) = 0;
};
