#pragma once
// EventHandleWrapper: merges several event handles into one manual-reset event, set as soon as
// any of them is signalled, so a long operation that takes one cancel event stops for all.
#include "src/settings/StoppableThread.h"

#include <vector>

class EventHandleWrapper : public StoppableThread {
public:
    EventHandleWrapper();
    ~EventHandleWrapper() override;

    // Watches the handles (not owned; they must outlive the watch) on a new worker thread.
    // Returns the result of setting its priority.
    virtual BOOL Start(const HANDLE* handles, int count);
    // Ends the watch and clears the merged event.
    virtual void Stop();

    HANDLE GetMergedEvent() const { return m_merged; }

protected:
    BOOL InitInstance() override;

private:
    CEvent m_merged{FALSE, TRUE};
    std::vector<HANDLE> m_watched;
};
