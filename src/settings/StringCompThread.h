#pragma once
// StringCompThread: finds on a worker thread the value a list of strings has in common (the
// string when all are equal, else empty), as the properties of several items show it.
#include "platform/core/CString.h"
#include "src/settings/StoppableThread.h"

#include <vector>

class StringCompThread : public StoppableThread {
public:
    StringCompThread();
    ~StringCompThread() override;

    // Returns the result of setting the worker's priority.
    virtual BOOL Start(const std::vector<CString>& strings);
    // The same, taking the strings over instead of copying them.
    BOOL Start(std::vector<CString>&& strings);
    virtual void Stop();
    // FALSE, leaving result as it is, while the comparison still runs.
    BOOL GetResult(CString& result);

protected:
    BOOL InitInstance() override;

private:
    std::vector<CString> m_strings;
    CString m_result;
};
