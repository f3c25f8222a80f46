#pragma once
// AlbumItemTagCtrlHitTestTracker: which row of the tag tree lies under the pointer and which of
// its parts: the check image, the icon, the name, the meter area or a triangle.
#include "src/views/tools/HitTestTracker.h"

class AlbumItemTagCtrl;
class AlbumItemTagCtrlItem;

class AlbumItemTagCtrlHitTestTracker : public HitTestTracker {
    DECLARE_DYNAMIC(AlbumItemTagCtrlHitTestTracker)
public:
    explicit AlbumItemTagCtrlHitTestTracker(AlbumItemTagCtrl* control) : m_control(control) {}

    // Follows the pointer over the control's window.
    void Attach(UINT intervalMs);
    int HitTest(const CPoint& point, int& kind) override;
    void OnHitChanged() override;
    CPoint GetPointerPosition() override { return GetMessagePointInOwner(); }

    AlbumItemTagCtrlItem* GetNode() const { return m_node; }
    AlbumItemTagCtrlItem* GetPreviousNode() const { return m_previousNode; }
    // The row is about to go: neither the current nor the previous row may name it.
    void ForgetNode(const AlbumItemTagCtrlItem* node);

private:
    AlbumItemTagCtrl* m_control;
    AlbumItemTagCtrlItem* m_node = nullptr;
    AlbumItemTagCtrlItem* m_previousNode = nullptr;
};
