/*
 * Routes the steps of a drag to overridable methods and reads album items from dragged data.
 * Entering, moving and dropping each store the pointer position before asking for the effect, so
 * an override of GetDropEffect can rely on GetDragPoint. The base accepts nothing until a subclass
 * overrides that method.
 */
#include "src/items/LumivaultDropTarget.h"

#include "platform/ole/GlobalMemory.h"
#include "src/items/ItemDragBlock.h"

DROPEFFECT LumivaultDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD, CPoint point)
{
    m_dragPoint = point;
    const DROPEFFECT effect = GetDropEffect(window, data);
    OwnerDragEnter(window, data);
    return effect;
}

DROPEFFECT LumivaultDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD, CPoint point)
{
    m_dragPoint = point;
    const DROPEFFECT effect = GetDropEffect(window, data);
    OwnerDragOver(window, data);
    return effect;
}

BOOL LumivaultDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    m_dragPoint = point;
    // The effect is worked out afresh at the drop position; if it differs from the one passed in,
    // the base class handles the drop and OnDropItems is not called.
    if (dropEffect == DROPEFFECT_NONE || GetDropEffect(window, data) != dropEffect)
        return COleDropTarget::OnDrop(window, data, dropEffect, point);
    OnDropItems(window, data);
    return TRUE;
}

void LumivaultDropTarget::OnDragLeave(CWnd* window)
{
    OwnerDragLeave(window);
    COleDropTarget::OnDragLeave(window);
}

void LumivaultDropTarget::OwnerDragEnter(CWnd*, COleDataObject*) {}

void LumivaultDropTarget::OwnerDragOver(CWnd*, COleDataObject*) {}

void LumivaultDropTarget::OwnerDragLeave(CWnd*) {}

void LumivaultDropTarget::OnDropItems(CWnd*, COleDataObject*) {}

DROPEFFECT LumivaultDropTarget::GetDropEffect(CWnd*, COleDataObject*)
{
    return DROPEFFECT_NONE;
}

CLIPFORMAT LumivaultDropTarget::GetItemFormat()
{
    // Registered once, on first use; the system gives the same number for the same name.
    static const auto format = static_cast<CLIPFORMAT>(RegisterClipboardFormat(LumivaultItemFormat));
    return format;
}

BOOL LumivaultDropTarget::HasItems(COleDataObject* data)
{
    return data != nullptr && data->IsDataAvailable(GetItemFormat()) ? TRUE : FALSE;
}

BOOL LumivaultDropTarget::ReadItems(COleDataObject* data, CPtrArray& items)
{
    items.RemoveAll();
    HGLOBAL block = data != nullptr ? data->GetGlobalData(GetItemFormat()) : nullptr;
    GUID guid{};
    const BOOL read = block != nullptr && ReadAlbumItemDragData(block, items, guid);
    // The block is freed whether or not it could be read. The items stay usable because they come
    // from the process's own list of written blocks, not from this memory.
    if (block != nullptr)
        GlobalFree(block);
    return read && !items.IsEmpty() ? TRUE : FALSE;
}
