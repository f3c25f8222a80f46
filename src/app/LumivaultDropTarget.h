#pragma once
// LumivaultDropTarget: the base of the program's drop targets. A subclass says what it accepts
// (GetDropEffect) and takes the drop (OnDropItems); the base answers every step of the drag
// with that effect and hands over only a drop with the very effect it accepts. The desktop's
// drag draws the dragged image itself, so there is no image helper to feed.
#include "platform/ole/DropTarget.h"

class LumivaultDropTarget : public COleDropTarget {
public:
    LumivaultDropTarget() = default;

    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* window) override;

    virtual void OnDropItems(CWnd* window, COleDataObject* data);
    virtual DROPEFFECT GetDropEffect(CWnd* window, COleDataObject* data);
};
