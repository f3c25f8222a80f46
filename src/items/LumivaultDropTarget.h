#pragma once
// LumivaultDropTarget: the base of the program's drop targets. A subclass says what it accepts
// (GetDropEffect) and takes the drop (OnDropItems); the base answers every step of the drag
// with that effect and hands over only a drop with the very effect it accepts. The desktop's
// drag draws the dragged image itself, so there is no image helper to feed.
#include "platform/core/Collections.h"
#include "platform/ole/DropTarget.h"

class LumivaultDropTarget : public COleDropTarget {
public:
    LumivaultDropTarget() = default;

    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    // TRUE when the drop was handed to OnDropItems, so that the drag's source learns its effect.
    BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* window) override;

    virtual void OnDropItems(CWnd* window, COleDataObject* data);
    virtual DROPEFFECT GetDropEffect(CWnd* window, COleDataObject* data);

    // The number the process gave the program's item format.
    static CLIPFORMAT GetItemFormat();
    // Whether the data carries album items in that format.
    static BOOL HasItems(COleDataObject* data);
    // The album items the data carries in that format; FALSE, with none, when it carries none
    // this process wrote.
    static BOOL ReadItems(COleDataObject* data, CPtrArray& items);

protected:
    // The owner's reactions: after the effect is known on entering and moving, before the base
    // on leaving.
    virtual void OwnerDragEnter(CWnd* window, COleDataObject* data);
    virtual void OwnerDragOver(CWnd* window, COleDataObject* data);
    virtual void OwnerDragLeave(CWnd* window);
    // Where the pointer is in the window's client coordinates at the drag's current step.
    CPoint GetDragPoint() const { return m_dragPoint; }

private:
    CPoint m_dragPoint{0, 0};
};
