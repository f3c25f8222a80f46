#include "src/commands/CmdItemPath.h"

#include "src/commands/CommandDocumentHost.h"
#include "src/document/CmdItemLock.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/items/TempAlbumItem.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CmdItemRefreshPath, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemRefreshStatus, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemSetLinkPath, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemSetPath, CmdAlbumDocument)

namespace {

constexpr DWORD RefreshPathAllButRename = 0x37;

// A write lock on the items that hold none, given back when the scope ends.
class TemporaryWriteLock {
public:
    TemporaryWriteLock(const CPtrArray& items, bool take) : m_lock(take ? LockItemsForWrite(items) : nullptr) {}
    ~TemporaryWriteLock()
    {
        if (!m_lock)
            return;
        m_lock->Undo();
        m_lock->Release();
    }
    TemporaryWriteLock(const TemporaryWriteLock&) = delete;
    TemporaryWriteLock& operator=(const TemporaryWriteLock&) = delete;

private:
    CmdItemLock* m_lock;
};

TempAlbumItem* LinkAt(const CPtrArray& links, INT_PTR index)
{
    return static_cast<TempAlbumItem*>(links[index]);
}

} // namespace

CmdItemRefreshPath::CmdItemRefreshPath(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                       const CStringArray& newPaths, const TransformList& newTransforms,
                                       BOOL includeLocked)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_flags(RefreshPathAllButRename), m_includeLocked(includeLocked)
{
    TakeItems(items, newPaths, &newTransforms);
}

CmdItemRefreshPath::CmdItemRefreshPath(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                       const CStringArray& newPaths, DWORD flags, BOOL includeLocked)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_flags(flags), m_includeLocked(includeLocked)
{
    TakeItems(items, newPaths, nullptr);
}

void CmdItemRefreshPath::TakeItems(const CPtrArray& items, const CStringArray& newPaths,
                                   const TransformList* newTransforms)
{
    // Positions without a path (or, with transforms, without a transform) cannot be repointed.
    INT_PTR count = std::min(items.GetSize(), newPaths.GetSize());
    if (newTransforms)
        count = std::min(count, newTransforms->GetSize());
    for (INT_PTR i = 0; i < count; ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (!item || !item->GetStatus() || (!m_includeLocked && item->GetLockFlags() != 0))
            continue;
        m_newPaths.Add(newPaths[i]);
        m_items.Add(item);
        m_oldStatuses.Add(*item->GetStatus());
        m_oldTransforms.Add(item->GetDisplayTransform());
        m_oldPosterFrames.push_back(RecordPosterFrame(*item));
        if (newTransforms)
            m_newTransforms.Add(newTransforms->GetAt(i));
    }
}

BOOL CmdItemRefreshPath::CanUndo()
{
    return m_includeLocked ? TRUE : AreItemsUnlocked(m_items.Items());
}

BOOL CmdItemRefreshPath::CanRedo()
{
    return CanUndo();
}

void CmdItemRefreshPath::Run(void (CmdItemRefreshPath::*work)(), int step)
{
    if (m_items.IsEmpty())
        return;
    {
        TemporaryWriteLock lock(m_items.Items(), !m_includeLocked);
        (this->*work)();
    }
    BroadcastItemsHint(HintItemRefreshPath, step, HintReceiverAll, 0, m_items.Items());
}

void CmdItemRefreshPath::Do()
{
    CmdAlbumDocument::Do();
    Run(&CmdItemRefreshPath::ApplyPaths, HintStepDo);
}

void CmdItemRefreshPath::Undo()
{
    CmdAlbumDocument::Undo();
    Run(&CmdItemRefreshPath::RestoreStatuses, HintStepUndo);
}

void CmdItemRefreshPath::Redo()
{
    CmdAlbumDocument::Redo();
    Run(&CmdItemRefreshPath::ReapplyPaths, HintStepRedo);
}

void CmdItemRefreshPath::ApplyPaths()
{
    const int count = static_cast<int>(m_items.GetSize());
    ItemLoopProgress progress(this, count);
    for (int i = 0; i < count; ++i) {
        progress.Step(i);
        AlbumItemTransformHolder holder;
        holder.hasTransform = m_newTransforms.IsEmpty() ? FALSE : TRUE;
        if (holder.hasTransform)
            holder.transform = m_newTransforms[i];
        // An item whose new file cannot be read keeps its old status.
        AlbumItem* item = m_items.GetAt(i);
        item->Relocate(m_newPaths[i], 0, 1, m_flags, holder);
        // A file found again under a new name gets back a thumbnail lost while it was missing.
        const AlbumItemPosterFrame* frame = item->GetPosterFrame();
        if ((m_flags & RefreshPathFlags::RebuildPosterFrame) == 0 && !(frame && frame->HasThumbnail()) &&
            item->GetStatus() && !item->GetStatus()->IsMissing())
            RebuildPosterFrameOrKeep(*item, RecordPosterFrame(*item));
    }
}

void CmdItemRefreshPath::ReapplyPaths()
{
    ApplyPaths();
}

void CmdItemRefreshPath::RestoreStatuses()
{
    const int count = static_cast<int>(m_items.GetSize());
    ItemLoopProgress progress(this, count);
    for (int i = 0; i < count; ++i) {
        progress.Step(i);
        AlbumItem* item = m_items.GetAt(i);
        if (AlbumItemStatus* status = item->GetStatus())
            status->CopyFrom(m_oldStatuses[i]);
        item->SetDisplayTransform(m_oldTransforms[i]);
        // An old file that is missing again shows the thumbnail it had, not a placeholder.
        RebuildPosterFrameOrKeep(*item, m_oldPosterFrames[static_cast<std::size_t>(i)]);
    }
}

CmdItemRefreshPath::PosterFrameRecord CmdItemRefreshPath::RecordPosterFrame(const AlbumItem& item)
{
    PosterFrameRecord record;
    if (const AlbumItemPosterFrame* frame = item.GetPosterFrame()) {
        record.present = TRUE;
        record.key = frame->GetThumbnailKey();
        record.crc = frame->GetCRC();
    }
    return record;
}

void CmdItemRefreshPath::RebuildPosterFrameOrKeep(AlbumItem& item, const PosterFrameRecord& kept)
{
    if (item.RefreshPosterFrame(1, TRUE) || !kept.present)
        return;
    AlbumItemPosterFrame* frame = item.GetPosterFrame();
    frame->SetThumbnailKey(kept.key);
    frame->SetCRC(kept.crc);
}

CmdItemRefreshStatus::CmdItemRefreshStatus(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                           BOOL refreshAll, BOOL includeLocked)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_includeLocked(includeLocked), m_refreshAll(refreshAll)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (!item || (!includeLocked && item->GetLockFlags() != 0))
            continue;
        m_items.Add(item);
        m_transforms.Add(item->GetDisplayTransform());
    }
}

CmdItemRefreshStatus::CmdItemRefreshStatus(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                           const TransformList& transforms, BOOL refreshAll, BOOL includeLocked)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_includeLocked(includeLocked), m_refreshAll(refreshAll)
{
    const INT_PTR count = std::min(items.GetSize(), transforms.GetSize());
    for (INT_PTR i = 0; i < count; ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (!item || (!includeLocked && item->GetLockFlags() != 0))
            continue;
        m_items.Add(item);
        m_transforms.Add(transforms[i]);
    }
}

void CmdItemRefreshStatus::Do()
{
    CmdAlbumDocument::Do();
    CPtrArray selected;
    CArray<int, int> transformIndex;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        AlbumItem* item = m_items.GetAt(i);
        const AlbumItemStatus* status = item->GetStatus();
        if (!status)
            continue;
        const bool select = m_refreshAll ? status->GetCDLabel().IsEmpty() : item->NeedsRefresh() != FALSE;
        if (!select)
            continue;
        selected.Add(item);
        transformIndex.Add(static_cast<int>(i));
    }
    if (selected.IsEmpty())
        return;

    CPtrArray changed;
    {
        TemporaryWriteLock lock(selected, !m_includeLocked);
        const int count = static_cast<int>(selected.GetSize());
        ItemLoopProgress progress(this, count);
        for (int i = 0; i < count; ++i) {
            progress.Step(i);
            auto* item = static_cast<AlbumItem*>(selected[i]);
            if (item->RefreshStatus(1, TRUE, m_refreshAll, m_transforms[transformIndex[i]]))
                changed.Add(item);
        }
    }
    if (!changed.IsEmpty())
        BroadcastItemsHint(HintItemRefreshStatus, HintStepDo, HintReceiverAll, 0, changed);
}

CmdItemSetLinkPath::CmdItemSetLinkPath(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                       const CPtrArray& links)
    : CmdAlbumDocument(undoTextId, modifiesDocument)
{
    const INT_PTR count = std::min(items.GetSize(), links.GetSize());
    for (INT_PTR i = 0; i < count; ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        TempAlbumItem* link = LinkAt(links, i);
        if (!item || !link || (item->GetLockFlags() & AlbumItem::WriteLock) != 0)
            continue;
        m_items.Add(item);
        link->AddRef();
        m_links.Add(link);
    }
}

CmdItemSetLinkPath::~CmdItemSetLinkPath()
{
    if (m_applied)
        ReleaseLinks();
    for (INT_PTR i = 0; i < m_links.GetSize(); ++i)
        LinkAt(m_links, i)->Release();
}

void CmdItemSetLinkPath::ReleaseLinks()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items.GetAt(i)->ReleaseLink();
}

void CmdItemSetLinkPath::Do()
{
    CmdAlbumDocument::Do();
    if (m_items.IsEmpty())
        return;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        AlbumItem* item = m_items.GetAt(i);
        item->SetLink(LinkAt(m_links, i));
        item->AddLinkRef();
    }
    m_applied = TRUE;
    BroadcastItemsHint(HintItemSetLinkPath, HintStepDo, HintReceiverAll, 0, m_items.Items());
}

void CmdItemSetLinkPath::Undo()
{
    CmdAlbumDocument::Undo();
    if (m_items.IsEmpty())
        return;
    ReleaseLinks();
    m_applied = FALSE;
    BroadcastItemsHint(HintItemSetLinkPath, HintStepUndo, HintReceiverAll, 0, m_items.Items());
}

void CmdItemSetLinkPath::Redo()
{
    CmdAlbumDocument::Redo();
    if (m_items.IsEmpty())
        return;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items.GetAt(i)->AddLinkRef();
    m_applied = TRUE;
    BroadcastItemsHint(HintItemSetLinkPath, HintStepRedo, HintReceiverAll, 0, m_items.Items());
}

CmdItemSetPath::CmdItemSetPath(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                               const CStringArray& newPaths)
    : CmdAlbumDocument(undoTextId, modifiesDocument)
{
    const INT_PTR count = std::min(items.GetSize(), newPaths.GetSize());
    for (INT_PTR i = 0; i < count; ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (!item || item->GetLockFlags() != 0 || !item->GetLinkPath().IsEmpty())
            continue;
        m_items.Add(item);
        m_newPaths.Add(newPaths[i]);
    }
}

void CmdItemSetPath::Do()
{
    CmdAlbumDocument::Do();
    if (m_items.IsEmpty())
        return;
    {
        TemporaryWriteLock lock(m_items.Items(), true);
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
            AlbumItem* item = m_items.GetAt(i);
            item->SetFilePath(m_newPaths[i]);
            if (AlbumItemStatus* status = item->GetStatus())
                status->SetCDLabel(CString());
        }
    }
    BroadcastItemsHint(HintItemSetPath, HintStepDo, HintReceiverAll, 0, m_items.Items());
}
