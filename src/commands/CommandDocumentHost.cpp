#include "src/commands/CommandDocumentHost.h"

#include "resources/ResourceIds.h"
#include "src/document/LumivaultDoc.h"

namespace {

CommandDocumentHost* g_host = nullptr;

// The open album itself, which answers whenever no other host was registered.
class AlbumDocumentHost : public CommandDocumentHost {
public:
    void GetItemData(CPtrArray& out) override
    {
        out.RemoveAll();
        for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
            out.Add(g_pAlbumDoc->GetItemAt(i));
    }
    int PeekNextItemId() override { return g_pAlbumDoc->PeekNextItemId(); }
    void SetNextItemId(int nextId) override { g_pAlbumDoc->SetNextItemId(nextId); }
    void SetStatus(const StatusInfo& status) override { g_pAlbumDoc->ReportStatus(status); }
};


void SendStatus(const StatusInfo& status)
{
    if (CommandDocumentHost* host = GetCommandDocumentHost())
        host->SetStatus(status);
}

} // namespace

CommandDocumentHost* GetCommandDocumentHost()
{
    static AlbumDocumentHost album;
    if (g_host)
        return g_host;
    return g_pAlbumDoc ? &album : nullptr;
}

CommandDocumentHost* SetCommandDocumentHost(CommandDocumentHost* host)
{
    CommandDocumentHost* previous = g_host;
    g_host = host;
    return previous;
}

ItemLoopProgress::ItemLoopProgress(const void* owner, int count, UINT formatId)
    : m_status(owner, 1, 0, count, 0), m_count(count), m_step(GetProgressStep(count))
{
    m_format.LoadString(formatId);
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
