#pragma once
// CWaitCursor: the hourglass for as long as the object lives. Waits nest; the cursor that was
// shown before the outermost one comes back when it ends.
#include "platform/uihost/host/SystemInfo.h"

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the wait cursor again after something changed the cursor meanwhile.
    void Restore();
};
