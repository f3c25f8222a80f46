#pragma once
// SyncPhotoListCtrl: the owner-drawn list of "Sync Photos". A row is a photo: a box that says
// whether it will be written, its path, and per column a red cross where a change is pending
// or a green tick where there is none. A click on a box turns the marks of every selected row.
#include "src/dialogs/OwnerDrawnRowListCtrl.h"

class SyncItem;

class SyncPhotoListCtrl : public OwnerDrawnRowListCtrl {
public:
    static constexpr int RowPadding = 4;

    // Loads the pictures of the marks and the boxes.
    SyncPhotoListCtrl();
    ~SyncPhotoListCtrl() override;

    Kernel::CPtr<LtUserMemBitmap> ComposeRow(int row, const CRect& rowRect, UINT state) override;

    int GetCheckWidth() const { return m_checkWidth; }
    SyncItem* GetRowItem(int row) const;
    // The visible row whose box lies under the point, or -1.
    int HitTestCheck(const CPoint& point) const;
    // Gives every selected row the opposite of that row's mark.
    void ToggleFrom(int row);

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    Kernel::CPtr<LtUserMemBitmap> m_pending, m_inSync, m_unmarked, m_marked, m_boxWidth;
    int m_checkWidth = 0;
};
