#pragma once
// The commands of the swatch modes: add, remove and reorder a plain swatch's items, and set the
// USB mode's checked cells. They act on their mode only, run Do alone (their undo and redo do
// nothing) and announce the change with a hint. PhotowellModeItemPtrSort and
// PhotowellModeItemPtrSearch order and find cells by address.
#include "src/document/AlbumSorts.h"
#include "src/views/commands/CmdAlbumMode.h"

class AlbumItem;
class PhotowellModeItem;
class PhotowellSwatchModeItem;
class USBThumbnailModeItem;

using PhotowellModeItemPtrSort = PtrSort<PhotowellModeItem>;
using PhotowellModeItemPtrSearch = PtrSearch<PhotowellModeItem>;
using PhotowellSwatchModeItemArray = CTypedPtrArray<CPtrArray, PhotowellSwatchModeItem*>;
using USBThumbnailModeItemArray = CTypedPtrArray<CPtrArray, USBThumbnailModeItem*>;

class CmdUSBThumbnailModeCheckSelectionSet : public CmdUSBThumbnailMode {
    DECLARE_DYNAMIC(CmdUSBThumbnailModeCheckSelectionSet)
public:
    CmdUSBThumbnailModeCheckSelectionSet(USBThumbnailMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                         const USBThumbnailModeItemArray& checked);
    void Do() override;

private:
    USBThumbnailModeItemArray m_checked;
};

// Holds a reference on each album item from construction to destruction.
class CmdPhotowellSwatchModeItemAdd : public CmdPhotowellSwatchMode {
    DECLARE_DYNAMIC(CmdPhotowellSwatchModeItemAdd)
public:
    CmdPhotowellSwatchModeItemAdd(PhotowellSwatchMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                  const CTypedPtrArray<CPtrArray, AlbumItem*>& albumItems);
    ~CmdPhotowellSwatchModeItemAdd() override;
    void Do() override;

private:
    CTypedPtrArray<CPtrArray, AlbumItem*> m_albumItems;
};

// Hint 280 names the removed cells while they still exist; they are freed after it.
class CmdPhotowellSwatchModeItemDelete : public CmdPhotowellSwatchMode {
    DECLARE_DYNAMIC(CmdPhotowellSwatchModeItemDelete)
public:
    CmdPhotowellSwatchModeItemDelete(PhotowellSwatchMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                     const PhotowellSwatchModeItemArray& items);
    void Do() override;

private:
    PhotowellSwatchModeItemArray m_items;
};

// Moves cells to a position of the old order (0 to the item count); cells the swatch does not
// hold are dropped, so the order keeps its length. The new order is computed when it is made.
class CmdPhotowellSwatchModeItemIndex : public CmdPhotowellSwatchMode {
    DECLARE_DYNAMIC(CmdPhotowellSwatchModeItemIndex)
public:
    CmdPhotowellSwatchModeItemIndex(PhotowellSwatchMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                    const PhotowellSwatchModeItemArray& items, int position);
    void Do() override;

    const PhotowellModeItemArray& GetNewOrder() const { return m_newOrder; }
    const PhotowellModeItemArray& GetMovedItems() const { return m_moved; }

private:
    PhotowellModeItemArray m_moved;
    PhotowellModeItemArray m_newOrder;
};
