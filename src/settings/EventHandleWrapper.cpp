#include "src/settings/EventHandleWrapper.h"

EventHandleWrapper::EventHandleWrapper() = default;

EventHandleWrapper::~EventHandleWrapper()
{
    Stop();
}

BOOL EventHandleWrapper::Start(const HANDLE* handles, int count)
{
    Stop();
    for (int i = 0; handles && i < count; ++i)
        m_watched.push_back(handles[i]);
    return StartWorker();
}

void EventHandleWrapper::Stop()
{
    EndWorker();
    m_merged.ResetEvent();
    m_watched.clear();
}

BOOL EventHandleWrapper::InitInstance()
{
    std::vector<HANDLE> handles;
    handles.push_back(m_stop);
    handles.insert(handles.end(), m_watched.begin(), m_watched.end());
    // More handles than a wait takes make the wait fail, which sets the merged event at once.
    const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE);
    if (result != WAIT_OBJECT_0)
        m_merged.SetEvent();
    return FALSE;
}
