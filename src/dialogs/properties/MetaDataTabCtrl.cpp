/*
 * Shows copies of the IPTC and Exif records in two lists that share the display area of the tab
 * control, with the selected tab deciding which one is visible. Records may be set before or after
 * the window exists: the setters store them and refill a list that is already there, and creating
 * the lists fills them from the stored copies.
 */
#include "src/dialogs/properties/MetaDataTabCtrl.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/metadata/ExivMetaData.h"

namespace {

// Both lists are created with this id, so the id alone does not tell them apart.
constexpr UINT kListId = 0xFFFF;

// The coded character set is an ISO 2022 escape sequence, whose escape byte no font draws: the
// list names the set instead, and spells out the escape of one it does not know.
CString ShownValue(const CString& key, const CString& value)
{
    if (key != u"Iptc.Envelope.CharacterSet")
        return value;
    if (value == u"\x1b%G")
        return u"UTF-8";
    // Both sequences designate the upper half of Latin-1, one as the G2 set and the other as G1.
    // The whole value must match: a longer one is spelled out below.
    if (value == u"\x1b.A" || value == u"\x1b-A")
        return u"ISO-8859-1";
    // For example, an escape byte followed by (B is listed as ESC (B.
    CString spelled = value;
    spelled.Replace(u"\x1b", u"ESC ");
    return spelled;
}

} // namespace

BEGIN_MESSAGE_MAP(MetaDataTabCtrl, CTabCtrl)
ON_WM_CREATE()
ON_WM_SIZE()
ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

MetaDataTabCtrl::MetaDataTabCtrl()
    : m_iptc(std::make_unique<ImageMetaData::IptcMetaData>()),
      m_exif(std::make_unique<ImageMetaData::ExifMetaData>())
{
}

MetaDataTabCtrl::~MetaDataTabCtrl() = default;

void MetaDataTabCtrl::SetIptcMetaData(const ImageMetaData::IptcMetaData& records)
{
    *m_iptc = records;
    FillList<ImageMetaData::IptcMetaData, ImageMetaData::IptcRecord>(m_iptcList, *m_iptc);
}

void MetaDataTabCtrl::SetExifMetaData(const ImageMetaData::ExifMetaData& records)
{
    *m_exif = records;
    FillList<ImageMetaData::ExifMetaData, ImageMetaData::ExifRecord>(m_exifList, *m_exif);
}

void MetaDataTabCtrl::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
    CreateTabsAndLists();
}

int MetaDataTabCtrl::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CTabCtrl::OnCreate(createStruct) == -1)
        return -1;
    CreateTabsAndLists();
    return 0;
}

void MetaDataTabCtrl::OnSize(UINT type, int cx, int cy)
{
    CTabCtrl::OnSize(type, cx, cy);
    MoveLists();
}

void MetaDataTabCtrl::OnSelChange(NMHDR*, LRESULT* result)
{
    ShowSelectedList();
    if (result != nullptr)
        *result = 0;
}

void MetaDataTabCtrl::CreateTabsAndLists()
{
    // Subclassing and WM_CREATE both lead here; an existing list means the work is done, and
    // without this test the tabs would be inserted twice.
    if (m_iptcList.GetSafeHwnd() != nullptr)
        return;
    InsertItem(TCIF_TEXT, IptcTab, LoadResString(IDS_IPTC), -1, 0);
    InsertItem(TCIF_TEXT, ExifTab, LoadResString(IDS_EXIF), -1, 0);
    // Measured after the tabs are inserted, because the display area leaves out the row of tab
    // labels.
    const CRect area = GetDisplayArea();
    CreateList(m_iptcList, area);
    CreateList(m_exifList, area);
    // Lists whatever the setters stored before there was a window.
    FillList<ImageMetaData::IptcMetaData, ImageMetaData::IptcRecord>(m_iptcList, *m_iptc);
    FillList<ImageMetaData::ExifMetaData, ImageMetaData::ExifRecord>(m_exifList, *m_exif);
    MoveLists();
    ShowSelectedList();
}

void MetaDataTabCtrl::CreateList(CListCtrl& list, const CRect& area)
{
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SORTASCENDING, area, this, kListId);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, LoadResString(IDS_METADATA_NAME_COLUMN), LVCFMT_LEFT, NameColumnWidth);
    list.InsertColumn(1, LoadResString(IDS_METADATA_VALUE_COLUMN), LVCFMT_LEFT, ValueColumnWidth);
}

template <typename Records, typename Record>
void MetaDataTabCtrl::FillList(CListCtrl& list, const Records& records)
{
    // A setter called before the window exists ends here; its copy is listed once the lists are
    // created.
    if (list.GetSafeHwnd() == nullptr)
        return;
    list.DeleteAllItems();
    for (int index = 0; index < records.GetNumRecords(); ++index) {
        // A record without a datum, or whose key or value cannot be read, gets no row, so the list
        // may be shorter than the record set.
        Record record;
        CString key;
        CString value;
        if (!records.GetRecord(index, record) || record.GetDatum() == nullptr || !record.GetDatum()->GetKey(key)
            || !record.GetDatum()->GetValue(value))
            continue;
        // The list places the entry by its key; its data says which record it shows.
        const int row = list.InsertItem(index, key);
        // The row is where sorting put the entry, not the record's index: if record 0 has key B
        // and record 1 key A, record 1 lands in row 0. Text and data must therefore go to row.
        list.SetItemText(row, 1, ShownValue(key, value));
        list.SetItemData(row, static_cast<DWORD_PTR>(index));
    }
    // The keys are long dotted names: the column widens to the longest so none is cut, and the
    // list scrolls sideways to the values.
    list.SetColumnWidth(0, LVSCW_AUTOSIZE);
    // The starting width stays the minimum: a longest key that needs 90 pixels still gets 130, one
    // that needs 300 gets 300.
    if (list.GetColumnWidth(0) < NameColumnWidth)
        list.SetColumnWidth(0, NameColumnWidth);
}

CRect MetaDataTabCtrl::GetDisplayArea()
{
    CRect area;
    GetClientRect(&area);
    // FALSE turns the window rectangle into the area left for the pages; TRUE would compute the
    // reverse.
    AdjustRect(FALSE, &area);
    return area;
}

void MetaDataTabCtrl::MoveLists()
{
    // A WM_SIZE that arrives before the lists exist has nothing to move.
    if (m_iptcList.GetSafeHwnd() == nullptr)
        return;
    // The hidden list is moved as well, so that switching tabs only has to show one and hide the
    // other.
    const CRect area = GetDisplayArea();
    m_iptcList.MoveWindow(&area);
    m_exifList.MoveWindow(&area);
}

void MetaDataTabCtrl::ShowSelectedList()
{
    // Without a selected tab GetCurSel gives -1, and both lists stay as they are.
    const int selected = GetCurSel();
    if (selected != IptcTab && selected != ExifTab)
        return;
    (selected == IptcTab ? m_iptcList : m_exifList).ShowWindow(SW_SHOWNA);
    (selected == IptcTab ? m_exifList : m_iptcList).ShowWindow(SW_HIDE);
}
