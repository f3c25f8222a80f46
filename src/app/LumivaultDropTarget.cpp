/*
 * Refuses drags by default: entering, moving and dropping all ask GetDropEffect, so the three
 * answers follow one rule.
 */
#include "src/app/LumivaultDropTarget.h"

DROPEFFECT LumivaultDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD, CPoint)
{
    return GetDropEffect(window, data);
}

DROPEFFECT LumivaultDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD, CPoint)
{
    return GetDropEffect(window, data);
}

BOOL LumivaultDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    // Works the effect out afresh; DROPEFFECT_COPY against the DROPEFFECT_NONE from below, for
    // example, skips OnDropItems.
    if (GetDropEffect(window, data) == dropEffect)
        OnDropItems(window, data);
    // The base class's result is returned whether or not OnDropItems ran.
    return COleDropTarget::OnDrop(window, data, dropEffect, point);
}

void LumivaultDropTarget::OnDragLeave(CWnd* window)
{
    COleDropTarget::OnDragLeave(window);
}

void LumivaultDropTarget::OnDropItems(CWnd*, COleDataObject*) {}

DROPEFFECT LumivaultDropTarget::GetDropEffect(CWnd*, COleDataObject*)
{
    return DROPEFFECT_NONE;
}
