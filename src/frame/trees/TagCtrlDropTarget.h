#pragma once
// TagCtrlDropTarget: the tag tree's drop target; it takes album items onto a tag the user made
// and hands every step of the drag to the tree.
#include "src/items/LumivaultDropTarget.h"

class AlbumItemTagCtrl;

class TagCtrlDropTarget : public LumivaultDropTarget {
public:
    explicit TagCtrlDropTarget(AlbumItemTagCtrl* control) : m_control(control) {}

    void OnDropItems(CWnd* window, COleDataObject* data) override;
    DROPEFFECT GetDropEffect(CWnd* window, COleDataObject* data) override;

    AlbumItemTagCtrl* GetControl() const { return m_control; }

protected:
    void OwnerDragEnter(CWnd* window, COleDataObject* data) override;
    void OwnerDragOver(CWnd* window, COleDataObject* data) override;
    void OwnerDragLeave(CWnd* window) override;

private:
    AlbumItemTagCtrl* m_control;
};
