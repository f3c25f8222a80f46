/*
 * Rotates, flips or sets the display transform of album items with undo. Each concrete constructor
 * filters its inputs through AcceptWithEntries, which saves the transform of an accepted item and
 * keeps its entry at the same index. Do and Redo run ApplyTo on each held item, while Undo writes
 * the saved transforms back instead of computing an inverse. All of them collect the transforms in
 * force just before the change and send them with the hint once the items are updated.
 */
#include "src/commands/CmdAlbumItemTransform.h"

#include "src/commands/ItemCommandHints.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CmdAlbumItemTransformBase, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdAlbumItemRotate, CmdAlbumItemTransformBase)
IMPLEMENT_DYNAMIC(CmdAlbumItemFlip, CmdAlbumItemTransformBase)
IMPLEMENT_DYNAMIC(CmdAlbumItemTransform, CmdAlbumItemTransformBase)

BOOL IsTransformableItem(AlbumItem* item)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status)
        return FALSE;
    const DWORD kind = status->GetKind();
    // Photo must match exactly, while any Video bit is enough: a photo kind with extra non-video
    // bits is refused, a video kind with extra bits is taken.
    return kind == AlbumItemKind::Photo || (kind & AlbumItemKind::Video) != 0;
}

CmdAlbumItemTransformBase::CmdAlbumItemTransformBase(UINT undoTextId, BOOL modifies, int hintId, BOOL animate)
    : CmdAlbumDocument(undoTextId, modifies), m_animate(animate), m_hintId(hintId)
{
}

CmdAlbumItemTransformBase::~CmdAlbumItemTransformBase() = default;

BOOL CmdAlbumItemTransformBase::Accepts(AlbumItem* item, BOOL includeLocked)
{
    return item && (includeLocked || item->GetLockFlags() == 0) && IsTransformableItem(item);
}

void CmdAlbumItemTransformBase::Accept(AlbumItem* item)
{
    m_items.Add(item);
    m_saved.push_back(item->GetDisplayTransform());
}

void CmdAlbumItemTransformBase::CurrentTransforms(std::vector<O2DLtGeneral>& out) const
{
    out.clear();
    for (void* item : m_items.Items())
        out.push_back(static_cast<AlbumItem*>(item)->GetDisplayTransform());
}

void CmdAlbumItemTransformBase::Apply(int step)
{
    // Read before the loop overwrites them. These are not m_saved, which dates from construction
    // and may differ by the time of Do or a later Redo.
    std::vector<O2DLtGeneral> previous;
    CurrentTransforms(previous);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        ApplyTo(static_cast<AlbumItem*>(m_items[i]), static_cast<std::size_t>(i));
    SendTransformHint(m_hintId, step, m_items.Items(), m_animate, previous);
}

void CmdAlbumItemTransformBase::Do()
{
    CmdAlbumDocument::Do();
    Apply(HintStepDo);
}

void CmdAlbumItemTransformBase::Undo()
{
    std::vector<O2DLtGeneral> previous;
    CurrentTransforms(previous);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        static_cast<AlbumItem*>(m_items[i])->SetDisplayTransform(m_saved[static_cast<std::size_t>(i)]);
    SendTransformHint(m_hintId, HintStepUndo, m_items.Items(), m_animate, previous);
}

void CmdAlbumItemTransformBase::Redo()
{
    Apply(HintStepRedo);
}

BOOL CmdAlbumItemTransformBase::CanUndo()
{
    // A transform command built with includeLocked may hold locked items, and its undo is then
    // refused until they are unlocked.
    return AreItemsUnlocked(m_items.Items());
}

BOOL CmdAlbumItemTransformBase::CanRedo()
{
    return AreItemsUnlocked(m_items.Items());
}

CmdAlbumItemRotate::CmdAlbumItemRotate(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                                       const CArray<int, int>& angles, BOOL animate)
    : CmdAlbumItemTransformBase(undoTextId, modifies, HintItemRotate, animate)
{
    // FALSE leaves locked items out together with their angles: {photo, locked photo, video} with
    // {90, 180, 270} holds two items and m_angles {90, 270}.
    AcceptWithEntries(items, angles, FALSE, m_angles);
}

void CmdAlbumItemRotate::ApplyTo(AlbumItem* item, std::size_t index)
{
    item->Rotate(m_angles[index]);
}

CmdAlbumItemFlip::CmdAlbumItemFlip(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                                   const CArray<int, int>& directions, BOOL animate)
    : CmdAlbumItemTransformBase(undoTextId, modifies, HintItemFlip, animate)
{
    AcceptWithEntries(items, directions, FALSE, m_horizontal);
}

void CmdAlbumItemFlip::ApplyTo(AlbumItem* item, std::size_t index)
{
    if (m_horizontal[index])
        item->FlipHorizontal();
    else
        item->FlipVertical();
}

CmdAlbumItemTransform::CmdAlbumItemTransform(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                                             const CArray<O2DLtGeneral, O2DLtGeneral>& transforms,
                                             BOOL includeLocked, BOOL animate)
    : CmdAlbumItemTransformBase(undoTextId, modifies, HintItemTransform, animate)
{
    AcceptWithEntries(items, transforms, includeLocked, m_transforms);
}

void CmdAlbumItemTransform::ApplyTo(AlbumItem* item, std::size_t index)
{
    // Replaces the transform outright, so the result does not depend on the one the item had
    // before.
    item->SetDisplayTransform(m_transforms[index]);
}
