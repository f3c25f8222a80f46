#include "src/views/commands/CmdSwatchMode.h"

#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/views/ViewHints.h"
#include "src/views/swatch/PhotowellSwatchMode.h"
#include "src/views/swatch/USBThumbnailMode.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CmdUSBThumbnailModeCheckSelectionSet, CmdUSBThumbnailMode)
IMPLEMENT_DYNAMIC(CmdPhotowellSwatchModeItemAdd, CmdPhotowellSwatchMode)
IMPLEMENT_DYNAMIC(CmdPhotowellSwatchModeItemDelete, CmdPhotowellSwatchMode)
IMPLEMENT_DYNAMIC(CmdPhotowellSwatchModeItemIndex, CmdPhotowellSwatchMode)

namespace {

template <class Array>
CPtrArray AsPointers(const Array& items)
{
    CPtrArray out;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        out.Add(items[i]);
    return out;
}

void SortByAddress(PhotowellModeItemArray& items)
{
    PhotowellModeItemPtrSort sort;
    sort.Sort(TRUE, items.GetData(), static_cast<int>(items.GetSize()));
}

BOOL ContainsCell(const PhotowellModeItemArray& sorted, PhotowellModeItem* item)
{
    PhotowellModeItemPtrSearch search;
    return search.Find(TRUE, sorted.GetData(), item, static_cast<int>(sorted.GetSize()), nullptr);
}

} // namespace

CmdUSBThumbnailModeCheckSelectionSet::CmdUSBThumbnailModeCheckSelectionSet(USBThumbnailMode* mode, UINT undoTextId,
                                                                           BOOL modifiesDocument,
                                                                           const USBThumbnailModeItemArray& checked)
    : CmdUSBThumbnailMode(mode, undoTextId, modifiesDocument)
{
    m_checked.Copy(checked);
}

void CmdUSBThumbnailModeCheckSelectionSet::Do()
{
    CmdUSBThumbnailMode::Do();
    if (m_usbMode == nullptr)
        return;
    m_usbMode->GetCheckSelection()->SetItems(m_checked);
    USBThumbnailModeItemHint hint(m_usbMode, HintUSBThumbnailSelectionSet, HintStepDo, HintReceiverAlbumView,
                                  HintModesUSBThumbnail);
    hint.SetItems(AsPointers(m_checked));
    BroadcastToAlbum(hint);
}

CmdPhotowellSwatchModeItemAdd::CmdPhotowellSwatchModeItemAdd(PhotowellSwatchMode* mode, UINT undoTextId,
                                                             BOOL modifiesDocument,
                                                             const CTypedPtrArray<CPtrArray, AlbumItem*>& albumItems)
    : CmdPhotowellSwatchMode(mode, undoTextId, modifiesDocument)
{
    m_albumItems.Copy(albumItems);
    for (INT_PTR i = 0; i < m_albumItems.GetSize(); ++i)
        m_albumItems[i]->AddRef();
}

CmdPhotowellSwatchModeItemAdd::~CmdPhotowellSwatchModeItemAdd()
{
    for (INT_PTR i = 0; i < m_albumItems.GetSize(); ++i)
        m_albumItems[i]->Release();
}

void CmdPhotowellSwatchModeItemAdd::Do()
{
    CmdPhotowellSwatchMode::Do();
    if (m_swatchMode == nullptr)
        return;
    const CPtrArray albumItems = AsPointers(m_albumItems);
    m_swatchMode->AddAlbumItems(albumItems);
    AlbumItemHint hint(HintSwatchItemAdd, HintStepDo, HintReceiverAlbumView, HintModesPhotowellSwatch);
    hint.SetItems(albumItems);
    BroadcastToAlbum(hint);
}

CmdPhotowellSwatchModeItemDelete::CmdPhotowellSwatchModeItemDelete(PhotowellSwatchMode* mode, UINT undoTextId,
                                                                   BOOL modifiesDocument,
                                                                   const PhotowellSwatchModeItemArray& items)
    : CmdPhotowellSwatchMode(mode, undoTextId, modifiesDocument)
{
    m_items.Copy(items);
}

void CmdPhotowellSwatchModeItemDelete::Do()
{
    CmdPhotowellSwatchMode::Do();
    if (m_swatchMode == nullptr)
        return;
    CPtrArray albumItems;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        albumItems.Add(m_items[i]->GetAlbumItem());
    PhotowellModeItemArray removed;
    m_swatchMode->RemoveAlbumItemsKeepingCells(albumItems, removed);
    // The receivers of the hint may still look at the cells it names; they go only after it.
    PhotowellSwatchModeItemHint hint(m_swatchMode, HintSwatchItemDelete, HintStepDo, HintReceiverAlbumView,
                                     HintModesPhotowellSwatch);
    hint.SetItems(AsPointers(m_items));
    BroadcastToAlbum(hint);
    for (INT_PTR i = 0; i < removed.GetSize(); ++i)
        delete removed[i];
}

CmdPhotowellSwatchModeItemIndex::CmdPhotowellSwatchModeItemIndex(PhotowellSwatchMode* mode, UINT undoTextId,
                                                                 BOOL modifiesDocument,
                                                                 const PhotowellSwatchModeItemArray& items,
                                                                 int position)
    : CmdPhotowellSwatchMode(mode, undoTextId, modifiesDocument)
{
    if (mode == nullptr)
        return;
    PhotowellModeItemArray wanted;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        wanted.Add(items[i]);
    SortByAddress(wanted);
    const int count = mode->GetItemCount();
    // The moved cells keep their display order; cells the swatch does not hold are dropped.
    for (int i = 0; i < count && m_moved.GetSize() < items.GetSize(); ++i)
        if (ContainsCell(wanted, mode->GetItem(i)))
            m_moved.Add(mode->GetItem(i));
    PhotowellModeItemArray moved;
    moved.Copy(m_moved);
    SortByAddress(moved);
    const int insertAt = std::clamp(position, 0, count);
    for (int i = 0; i < insertAt; ++i)
        if (!ContainsCell(moved, mode->GetItem(i)))
            m_newOrder.Add(mode->GetItem(i));
    m_newOrder.Append(m_moved);
    for (int i = insertAt; i < count; ++i)
        if (!ContainsCell(moved, mode->GetItem(i)))
            m_newOrder.Add(mode->GetItem(i));
    m_moved.Copy(moved);
}

void CmdPhotowellSwatchModeItemIndex::Do()
{
    CmdPhotowellSwatchMode::Do();
    if (m_swatchMode == nullptr)
        return;
    m_swatchMode->SetItemOrder(m_newOrder);
    PhotowellSwatchModeItemHint hint(m_swatchMode, HintSwatchItemIndex, HintStepDo, HintReceiverAlbumView,
                                     HintModesPhotowellSwatch);
    hint.SetItems(AsPointers(m_moved));
    BroadcastToAlbum(hint);
}
