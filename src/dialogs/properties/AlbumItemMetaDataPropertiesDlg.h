#pragma once
// AlbumItemMetaDataPropertiesDlg: the "Iptc/Exif Metadata" page of the item properties bar: the
// IPTC and EXIF records of one selected photo's file, read-only, on two tabs. The records are
// read on a worker thread, which the page polls with a timer.
#include <memory>

#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "src/dialogs/properties/AlbumItemPropertyTypeDlg.h"
#include "src/dialogs/properties/MetaDataTabCtrl.h"

class AlbumItemMetaDataComposer;

class AlbumItemMetaDataPropertiesDlg : public AlbumItemPropertyTypeDlg {
public:
    static constexpr int PageId = 3;
    static constexpr UINT TabCtrlId = 1463;
    static constexpr UINT PollTimerId = 377;

    AlbumItemMetaDataPropertiesDlg();
    ~AlbumItemMetaDataPropertiesDlg() override;

    BOOL OnInitDialog() override;
    void Refresh() override;

    // Takes AlbumItem pointers; records are shown for exactly one photo.
    void UpdateMetaData(const CPtrArray& items);

    // A composer reads records.
    BOOL IsComposing() const;
    // The item whose records are read or shown; GUID_NULL when none.
    GUID GetShownItemId() const;

    MetaDataTabCtrl& GetTabCtrl() { return m_tabCtrl; }
    AlbumItemMetaDataComposer* GetComposer() const { return m_composer.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ClearLists();
    void StopComposer();
    void LayoutControls();

    MetaDataTabCtrl m_tabCtrl;
    std::unique_ptr<AlbumItemMetaDataComposer> m_composer;
    GUID m_shownItem = GUID_NULL;
    UINT_PTR m_pollTimer = 0;
    UINT m_pollInterval = 500;
};
