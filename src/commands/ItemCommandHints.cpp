#include "src/commands/ItemCommandHints.h"

IMPLEMENT_DYNCREATE(TransformAlbumItemHint, AlbumItemHint)
IMPLEMENT_DYNCREATE(FolderHint, Hint)
IMPLEMENT_DYNCREATE(SubFolderHint, FolderHint)
IMPLEMENT_DYNCREATE(RenameFolderHint, SubFolderHint)
IMPLEMENT_DYNCREATE(RevertHistoryAlbumItemHint, Hint)
IMPLEMENT_DYNCREATE(USBThumbnailItemHint, Hint)

void TransformAlbumItemHint::CopyFrom(const TransformAlbumItemHint& other)
{
    if (this == &other)
        return;
    AlbumItemHint::CopyFrom(other);
    m_reLayout = other.m_reLayout;
    m_transforms = other.m_transforms;
}

void FolderHint::CopyFrom(const FolderHint& other)
{
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    m_folders.Copy(other.m_folders);
}

void SubFolderHint::CopyFrom(const SubFolderHint& other)
{
    if (this == &other)
        return;
    FolderHint::CopyFrom(other);
    m_first = other.m_first;
    m_second = other.m_second;
}

void SendTransformHint(int id, int step, const CPtrArray& items, BOOL animate,
                       const std::vector<O2DLtGeneral>& previous)
{
    TransformAlbumItemHint hint(id, step, HintReceiverAll, HintModesAny);
    hint.SetItems(items);
    hint.SetReLayout(animate);
    hint.SetTransforms(previous);
    BroadcastToAlbum(hint);
}
