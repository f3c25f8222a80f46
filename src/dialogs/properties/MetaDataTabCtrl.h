#pragma once
// MetaDataTabCtrl: the tabs "Iptc" and "Exif" of the metadata page, each over a read-only report
// list of one kind of records (name and value), sorted by name.
#include <memory>

#include "platform/uihost/controls/ListCtrl.h"
#include "platform/uihost/controls/TabCtrl.h"

namespace ImageMetaData {
class ExifMetaData;
class IptcMetaData;
} // namespace ImageMetaData

class MetaDataTabCtrl : public CTabCtrl {
public:
    enum Tab { IptcTab = 0, ExifTab = 1 };
    static constexpr int NameColumnWidth = 130;
    static constexpr int ValueColumnWidth = 150;

    MetaDataTabCtrl();
    ~MetaDataTabCtrl() override;

    // Each copies the records and lists them again.
    void SetIptcMetaData(const ImageMetaData::IptcMetaData& records);
    void SetExifMetaData(const ImageMetaData::ExifMetaData& records);

    CListCtrl& GetIptcList() { return m_iptcList; }
    CListCtrl& GetExifList() { return m_exifList; }

protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnSelChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void CreateTabsAndLists();
    void CreateList(CListCtrl& list, const CRect& area);
    template <typename Records, typename Record>
    void FillList(CListCtrl& list, const Records& records);
    CRect GetDisplayArea();
    void MoveLists();
    void ShowSelectedList();

    std::unique_ptr<ImageMetaData::IptcMetaData> m_iptc;
    std::unique_ptr<ImageMetaData::ExifMetaData> m_exif;
    CListCtrl m_iptcList;
    CListCtrl m_exifList;
};
