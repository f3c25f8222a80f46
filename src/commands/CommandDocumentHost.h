#pragma once
// CommandDocumentHost: what the item commands ask of the open album beyond its hints: its item
// list, its item-number counter and its status bar. The open album document answers unless
// another host is registered; with neither the album has no items and progress goes nowhere.
#include "platform/core/Collections.h"
#include "platform/uihost/host/WaitCursor.h"
#include "resources/ResourceIds.h"
#include "src/base/StatusInfo.h"

class CommandDocumentHost {
public:
    virtual ~CommandDocumentHost() = default;
    // Replaces out with the album's items in document order (no references).
    virtual void GetItemData(CPtrArray& out) = 0;
    // The counter that numbers the next item added, unchanged.
    virtual int PeekNextItemId() = 0;
    virtual void SetNextItemId(int nextId) = 0;
    // The main frame's status bar, when there is one.
    virtual void SetStatus(const StatusInfo& status) = 0;
};

// The registered host, else the open album document, else null.
CommandDocumentHost* GetCommandDocumentHost();
// The previous host is returned; pass null to unregister.
CommandDocumentHost* SetCommandDocumentHost(CommandDocumentHost* host);

// Reports the progress of a loop over items to the status bar, at most about
// GetProgressSteps() times, shows the wait cursor meanwhile, and ends both when it is destroyed.
class ItemLoopProgress {
public:
    // formatId names the text of each report: "...: %li of %li".
    ItemLoopProgress(const void* owner, int count, UINT formatId = IDS_REFRESHING_PHOTO);
    ~ItemLoopProgress();
    ItemLoopProgress(const ItemLoopProgress&) = delete;
    ItemLoopProgress& operator=(const ItemLoopProgress&) = delete;

    // Call before processing item index (from 0).
    void Step(int index);

private:
    CWaitCursor m_wait;
    StatusInfo m_status;
    CString m_format;
    int m_count;
    int m_step;
};
