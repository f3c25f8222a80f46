#include "src/commands/CommandDocumentHost.h"

namespace {

CommandDocumentHost* g_host = nullptr;

constexpr UINT IDS_REFRESHING_PHOTO = 480;

void SendStatus(const StatusInfo& status)
{
    if (g_host)
        g_host->SetStatus(status);
}

} // namespace

CommandDocumentHost* GetCommandDocumentHost()
{
    return g_host;
}

CommandDocumentHost* SetCommandDocumentHost(CommandDocumentHost* host)
{
    CommandDocumentHost* previous = g_host;
    g_host = host;
    return previous;
}

ItemLoopProgress::ItemLoopProgress(const void* owner, int count)
    : m_status(owner, 1, 0, count, 0), m_count(count), m_step(GetProgressStep(count))
{
    m_format.LoadString(IDS_REFRESHING_PHOTO);
}

ItemLoopProgress::~ItemLoopProgress()
{
    SendStatus(MakeProgressEnd(m_status));
}

void ItemLoopProgress::Step(int index)
{
    if (!IsProgressDue(index, m_step))
        return;
    m_status = MakeProgressStatus(m_status.m_owner, m_format, index, m_count);
    SendStatus(m_status);
}
