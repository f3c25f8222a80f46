#include "src/views/photowell/PhotowellModeDropTarget.h"

#include "platform/ole/GlobalMemory.h"
#include "src/items/ItemDragBlock.h"
#include "src/views/photowell/PhotowellMode.h"

CLIPFORMAT PhotowellModeDropTarget::GetItemFormat()
{
    static const auto format = static_cast<CLIPFORMAT>(RegisterClipboardFormat(LumivaultItemFormat));
    return format;
}

BOOL PhotowellModeDropTarget::ReadItems(COleDataObject* data, CPtrArray& items)
{
    items.RemoveAll();
    HGLOBAL block = data != nullptr ? data->GetGlobalData(GetItemFormat()) : nullptr;
    GUID guid{};
    const BOOL read = block != nullptr && ReadAlbumItemDragData(block, items, guid);
    if (block != nullptr)
        GlobalFree(block);
    return read && !items.IsEmpty() ? TRUE : FALSE;
}

DROPEFFECT PhotowellModeDropTarget::GetDropEffect(CWnd* window, COleDataObject* data)
{
    if (m_mode == nullptr || data == nullptr)
        return DROPEFFECT_NONE;
    if (data->IsDataAvailable(GetItemFormat())) {
        const BOOL ownView = window != nullptr && window == m_mode->GetView();
        return ownView && m_mode->CanReorderByDrag() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    return data->IsDataAvailable(CF_HDROP) && m_mode->AcceptsFileDrops() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT PhotowellModeDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD, CPoint)
{
    m_mode->OnDragEnter(window, data);
    return GetDropEffect(window, data);
}

DROPEFFECT PhotowellModeDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD, CPoint)
{
    m_mode->OnDragOver(window, data);
    return GetDropEffect(window, data);
}

BOOL PhotowellModeDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint)
{
    const DROPEFFECT effect = GetDropEffect(window, data);
    if (effect == DROPEFFECT_NONE || effect != dropEffect)
        return FALSE;
    m_mode->OnDrop(data);
    return TRUE;
}

void PhotowellModeDropTarget::OnDragLeave(CWnd* window)
{
    m_mode->OnDragLeave(window);
}
