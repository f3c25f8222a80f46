#pragma once
// COleDropTarget: a window's answers to drags over it. The host's widgets report the drag's
// progress through DragEnter, DragOver, DragLeave and Drop; the virtuals give the answers.
#include "platform/ole/DataObject.h"
#include "platform/ui/Wnd.h"

class COleDropTarget : public CCmdTarget {
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Makes this the window's drop target; FALSE for no window or one that already has one.
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();
    // The target registered for the window, or nullptr.
    static COleDropTarget* FromHandle(HWND hwnd);

    // Points are in the window's client coordinates.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1 lets OnDrop handle the drop.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // DROPEFFECT_SCROLL in the answer takes the place of OnDragOver for this move.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // What the host calls. allowed is what the drag source permits; the answers are one
    // effect among them (plus DROPEFFECT_SCROLL), chosen by the keys when several remain.
    DROPEFFECT DragEnter(COleDataObject* data, DWORD keyState, POINT point, DROPEFFECT allowed);
    DROPEFFECT DragOver(COleDataObject* data, DWORD keyState, POINT point, DROPEFFECT allowed);
    void DragLeave();
    // The effect of the drop; DROPEFFECT_NONE when it was refused (the target then also
    // hears OnDragLeave).
    DROPEFFECT Drop(COleDataObject* data, DWORD keyState, POINT point, DROPEFFECT allowed);

    CWnd* GetWindow() const;

private:
    DROPEFFECT Answer(COleDataObject* data, DWORD keyState, POINT point, DROPEFFECT allowed, BOOL entering);

    HWND m_hWnd = nullptr;
};

// One effect from the proposed ones that the source allows: with Ctrl and Shift a link, with
// Ctrl a copy, with Shift a move, else move, copy, link in that order of preference.
DROPEFFECT ChooseDropEffect(DROPEFFECT proposed, DROPEFFECT allowed, DWORD keyState);
