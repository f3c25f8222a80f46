#include "src/tags/CmdSetWatchedFolders.h"

#include "src/archive/WatchedFolders.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"

IMPLEMENT_DYNAMIC(CmdSetWatchedFolders, CmdAlbumDocument)

namespace {

template <class Doc>
WatchedFolders* WatchedFoldersOf(Doc* doc)
{
    if constexpr (requires(Doc* d) { d->GetWatchedFolders(); })
        return doc ? doc->GetWatchedFolders() : nullptr;
    else
        return nullptr;
}

} // namespace

CmdSetWatchedFolders::CmdSetWatchedFolders(UINT undoTextId, BOOL modifiesDocument, int notify,
                                           BOOL includeSubFolders, const CStringArray& folders)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_notify(notify), m_includeSubFolders(includeSubFolders)
{
    m_folders.Append(folders);
}

void CmdSetWatchedFolders::Do()
{
    CmdAlbumDocument::Do();
    WatchedFolders* service = WatchedFoldersOf(g_pAlbumDoc);
    if (!service)
        return;
    service->SetFolders(m_notify, m_includeSubFolders, m_folders);
    Hint hint(HintWatchedFolders, HintStepDo, HintReceiverFolderTree, 0);
    BroadcastToAlbum(hint);
}
