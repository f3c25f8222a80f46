#include "src/settings/StringCompThread.h"

StringCompThread::StringCompThread() = default;

StringCompThread::~StringCompThread()
{
    Stop();
}

BOOL StringCompThread::Start(const std::vector<CString>& strings)
{
    Stop();
    m_strings = strings;
    return StartWorker();
}

BOOL StringCompThread::Start(std::vector<CString>&& strings)
{
    Stop();
    m_strings = std::move(strings);
    return StartWorker();
}

void StringCompThread::Stop()
{
    EndWorker();
    m_result.Empty();
}

BOOL StringCompThread::GetResult(CString& result)
{
    if (m_hThread && WaitForSingleObject(m_hThread, 0) != WAIT_OBJECT_0)
        return FALSE;
    result = m_result;
    return TRUE;
}

BOOL StringCompThread::InitInstance()
{
    CString common;
    std::size_t i = 0;
    for (; i < m_strings.size() && !IsStopRequested(); ++i) {
        if (i == 0)
            common = m_strings[i];
        else if (m_strings[i] != common)
            break;
    }
    if (i < m_strings.size())
        common.Empty();
    m_result = common;
    return FALSE;
}
