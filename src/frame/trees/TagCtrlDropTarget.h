#pragma once
// TagCtrlDropTarget: the tag tree's drop target; it hands every drag over the tree to the tree.
#include "platform/ole/DropTarget.h"

class AlbumItemTagCtrl;

class TagCtrlDropTarget : public COleDropTarget {
public:
    explicit TagCtrlDropTarget(AlbumItemTagCtrl* control) : m_control(control) {}

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

    AlbumItemTagCtrl* GetControl() const { return m_control; }

private:
    AlbumItemTagCtrl* m_control;
};
