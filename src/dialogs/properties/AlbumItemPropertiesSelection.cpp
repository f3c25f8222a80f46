/*
 * Works out what the properties pages are about: the selection of the active photowell mode, in
 * that mode's sort order, first as mode items and then as album items. Nothing is cached, so each
 * call reads the selection and the main frame again. The arrays hold untyped pointers, and the
 * casts rely on which function filled the array: mode items from GetPropertiesSelection, album
 * items from GetPropertiesAlbumItems.
 */
#include "src/dialogs/properties/AlbumItemPropertiesSelection.h"

#include "src/document/AlbumSorts.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/dialogs/properties/AlbumItemPropertiesBar.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

void GetPropertiesSelection(CPtrArray& modeItems)
{
    // Emptied before the mode is checked, so without an active mode the caller gets an empty array
    // and not its previous contents.
    modeItems.RemoveAll();
    PhotowellMode* mode = GetActivePhotowellMode();
    if (mode == nullptr)
        return;
    PhotowellModeItemArray sorted;
    mode->GetSelection().GetItems(sorted);
    mode->SortItemArray(sorted, mode->GetSortKey());
    for (INT_PTR i = 0; i < sorted.GetSize(); ++i)
        modeItems.Add(sorted.GetAt(i));
}

void GetPropertiesAlbumItems(CPtrArray& albumItems)
{
    CPtrArray modeItems;
    GetPropertiesSelection(modeItems);
    albumItems.RemoveAll();
    // Mode items without an album item are dropped, so the result can be shorter than the
    // selection and its indexes need not match.
    for (INT_PTR i = 0; i < modeItems.GetSize(); ++i)
        if (AlbumItem* item = static_cast<PhotowellModeItem*>(modeItems.GetAt(i))->GetAlbumItem())
            albumItems.Add(item);
}

// The focus item is the first selected one in sort order, so changing the sort key can change it.
PhotowellModeItem* GetPropertiesFocusItem()
{
    CPtrArray modeItems;
    GetPropertiesSelection(modeItems);
    return modeItems.IsEmpty() ? nullptr : static_cast<PhotowellModeItem*>(modeItems.GetAt(0));
}

AlbumItemPropertiesBar* GetPropertiesBar()
{
    MainFrame* frame = MainFrame::GetMainFrame();
    // The cast gives null both for a missing bar and for a bar of another type.
    return frame != nullptr ? dynamic_cast<AlbumItemPropertiesBar*>(frame->GetItemPropertiesBar()) : nullptr;
}

AlbumItemPropertiesDlg* GetPropertiesDialog()
{
    AlbumItemPropertiesBar* bar = GetPropertiesBar();
    return bar != nullptr ? bar->GetDialog() : nullptr;
}

BOOL IsPropertiesBarVisible()
{
    MainFrame* frame = MainFrame::GetMainFrame();
    return frame != nullptr && frame->IsPropertiesBarShown() ? TRUE : FALSE;
}

// Tells whether the given items touch what the bar shows. With two photos selected and only the
// second one in albumItems, the answer is FALSE when anySelected is FALSE, since only the first
// counts then, and TRUE otherwise. A hidden bar is never concerned.
BOOL PropertiesConcernsSelection(const CPtrArray& albumItems, BOOL anySelected)
{
    if (!IsPropertiesBarVisible())
        return FALSE;
    if (!anySelected) {
        PhotowellModeItem* focus = GetPropertiesFocusItem();
        AlbumItem* item = focus != nullptr ? focus->GetAlbumItem() : nullptr;
        if (item == nullptr)
            return FALSE;
        for (INT_PTR i = 0; i < albumItems.GetSize(); ++i)
            if (albumItems.GetAt(i) == item)
                return TRUE;
        return FALSE;
    }
    CPtrArray selected;
    GetPropertiesAlbumItems(selected);
    CTypedPtrArray<CPtrArray, AlbumItem*> sorted;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        sorted.Add(static_cast<AlbumItem*>(selected.GetAt(i)));
    const int count = static_cast<int>(sorted.GetSize());
    // The search below relies on this order; Sort and Find get the same TRUE and have to stay in
    // agreement. Sorting a typed copy leaves the selection's own order untouched.
    AlbumItemPtrSort().Sort(TRUE, sorted.GetData(), count);
    PtrSearch<AlbumItem> search;
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i)
        if (search.Find(TRUE, sorted.GetData(), static_cast<AlbumItem*>(albumItems.GetAt(i)), count, nullptr))
            return TRUE;
    return FALSE;
}
