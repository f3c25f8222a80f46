#pragma once
// SyncPhotoDlg: "Sync Photos". It lists those of the given photos that differ from their files
// and in what (rating, tags, transform, other metadata), with a box marking each photo to be
// written; the columns sort by name or by whether their change is pending. The command takes
// the marked photos after OK and runs the sync action on them.
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "resources/ResourceIds.h"
#include "src/base/RefCount.h"
#include "src/dialogs/SyncPhotoListCtrl.h"

#include <vector>

class SyncItem;

class SyncPhotoDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_SYNC_PHOTO;
    static constexpr int ColumnCount = 5;

    // The album items stay the caller's while the dialog lives.
    explicit SyncPhotoDlg(const CPtrArray& items, CWnd* parent = nullptr);
    ~SyncPhotoDlg() override;

    // IDCANCEL without a window when every photo is in step with its file.
    INT_PTR DoModal() override;
    // Every listed photo, or only the marked ones; the number of listed photos.
    int GetItems(CPtrArray& out, BOOL markedOnly) const;

    // The listed photos in their order.
    const std::vector<Kernel::CPtr<SyncItem>>& GetSyncItems() const { return m_syncItems; }
    SyncPhotoListCtrl& GetList() { return m_list; }
    // A click on a column's heading: the same column turns its direction, another sorts ascending.
    void OnColumnClick(int column);
    void Sort();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnHeaderClick(NMHDR* header, LRESULT* result);
    void OnSelectAll();
    void OnDeselectAll();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    void Layout();
    void SelectEveryRow(BOOL selected);

    SyncPhotoListCtrl m_list;
    int m_sortColumn = 0;
    BOOL m_sortAscending[ColumnCount] = {TRUE, TRUE, TRUE, TRUE, TRUE};
    std::vector<Kernel::CPtr<SyncItem>> m_syncItems;
    int m_totalCount = 0, m_ratingCount = 0, m_tagsCount = 0, m_transformCount = 0, m_metadataCount = 0;
    CRect m_minTrackRect;
};
