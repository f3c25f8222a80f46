// The "Iptc/Exif Metadata" page: the records of one photo's file, read on a worker thread.
#include "tests/src/dialogs/properties/PropertiesBarFixture.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>
#include <utility>

#include "src/dialogs/properties/AlbumItemMetaDataComposer.h"
#include "src/dialogs/properties/AlbumItemMetaDataPropertiesDlg.h"
#include "src/items/AlbumItemStatus.h"
#include "src/metadata/ExivMetaData.h"

namespace PropertiesTests {

namespace {

using Rows = std::vector<std::pair<CString, CString>>;

// Reads the list as the user sees it: the key from column 0 and the value from column 1, in
// display order.
Rows RowsOf(CListCtrl& list)
{
    Rows rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.emplace_back(list.GetItemText(row, 0), list.GetItemText(row, 1));
    return rows;
}

// The key and value texts of the records, as the library reads them from the file.
template <typename Records, typename Record>
Rows RecordsOf(const std::filesystem::path& file)
{
    Records records;
    records.Create(CString::FromUtf8(file.string()));
    Rows rows;
    for (int index = 0; index < records.GetNumRecords(); ++index) {
        Record record;
        CString key, value;
        // The calls run from left to right and stop at the first failure, so a record whose key or
        // value cannot be read is left out of the expected rows.
        if (records.GetRecord(index, record) && record.GetDatum()->GetKey(key) && record.GetDatum()->GetValue(value))
            rows.emplace_back(key, value);
    }
    return rows;
}

// Letter case is ignored and equal keys may stand in any order, so repeated keys pass. An empty
// list counts as sorted, which is why tests check for rows separately.
bool SortedByKey(const Rows& rows)
{
    return std::is_sorted(rows.begin(), rows.end(),
                          [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
}

// The same entries, whatever their order.
void ExpectSameEntries(Rows shown, Rows read)
{
    // The rows came in by value, so sorting does not disturb the caller's lists. Sorting pairs
    // orders repeated keys by their value, and a row missing or doubled on one side still fails.
    std::sort(shown.begin(), shown.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(shown, read);
}

} // namespace

// Unlike the general page's tests, these leave the message clock alone, so the poll timer runs in
// real time and waiting for records means pumping messages until the composer is done.
class MetaDataPageTest : public PropertiesBarTest {
protected:
    AlbumItemMetaDataPropertiesDlg* Page() { return PageOf<AlbumItemMetaDataPropertiesDlg>(); }
    MetaDataTabCtrl& Tabs() { return Page()->GetTabCtrl(); }
    Rows IptcRows() { return RowsOf(Tabs().GetIptcList()); }
    Rows ExifRows() { return RowsOf(Tabs().GetExifList()); }

    void ShowPage()
    {
        ShowBar(TRUE);
        Dialog()->SelectPage(AlbumItemMetaDataPropertiesDlg::PageId);
        Pump();
    }

    CPtrArray AddPhoto(const std::string& fixture, const std::string& name) { return AddItems({CopyPhoto(fixture, name)}); }

    // Runs the page's poll timer until it has taken the composer's records.
    void WaitForComposer()
    {
        // Twenty seconds only bound a hang. The loop ends as soon as the page has taken the
        // records.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Page()->IsComposing() && std::chrono::steady_clock::now() < deadline) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(Page()->IsComposing());
    }

    // An empty page has three signs that must agree: no rows in either list, no read under way and
    // no item id remembered.
    void ExpectEmptyAndIdle()
    {
        EXPECT_TRUE(IptcRows().empty());
        EXPECT_TRUE(ExifRows().empty());
        EXPECT_FALSE(Page()->IsComposing());
        EXPECT_EQ(Page()->GetShownItemId(), GUID_NULL);
    }
};

TEST_F(MetaDataPageTest, OnePhotoFillsBothTabsSortedByKeyAndTwoPhotosEmptyThem)
{
    struct Case {
        const char* fixture;
        bool hasIptc;
    };
    // The photo without IPTC records comes second, so its check also proves that the rows of the
    // first photo were cleared.
    for (const Case& c : {Case{"DSCN0614_small.jpg", true}, Case{"Bloated-Hero.jpg", false}}) {
        SCOPED_TRACE(c.fixture);
        const CPtrArray photo = AddPhoto(c.fixture, c.fixture);
        const std::filesystem::path file = m_folder / c.fixture;
        ShowPage();
        Select(photo);
        Page()->Refresh();
        // No message has been pumped since Refresh, so the poll timer cannot have taken a result
        // yet and the page still counts as composing.
        EXPECT_TRUE(Page()->IsComposing());
        EXPECT_EQ(Page()->GetShownItemId(), static_cast<AlbumItem*>(photo[0])->GetID());
        WaitForComposer();
        EXPECT_EQ(Page()->GetShownItemId(), static_cast<AlbumItem*>(photo[0])->GetID());

        const Rows iptc = IptcRows();
        const Rows exif = ExifRows();
        EXPECT_EQ(!iptc.empty(), c.hasIptc);
        EXPECT_FALSE(exif.empty());
        EXPECT_TRUE(SortedByKey(iptc));
        EXPECT_TRUE(SortedByKey(exif));
        // The rows are compared with a separate read of the same file, so no record texts have to
        // be written into the test.
        ExpectSameEntries(iptc, RecordsOf<ImageMetaData::IptcMetaData, ImageMetaData::IptcRecord>(file));
        ExpectSameEntries(exif, RecordsOf<ImageMetaData::ExifMetaData, ImageMetaData::ExifRecord>(file));
    }

    CPtrArray both;
    // Each round above added one photo, so the document now holds two. A selection of more than
    // one has no records to show.
    for (int i = 0; i < m_document.GetItemCount(); ++i)
        both.Add(m_document.GetItemAt(i));
    ASSERT_EQ(both.GetSize(), 2);
    Page()->UpdateMetaData(both);
    ExpectEmptyAndIdle();
}

TEST_F(MetaDataPageTest, SwitchingTabsShowsOneListAndTheListsFillTheDisplayArea)
{
    ShowPage();
    MetaDataTabCtrl& tabs = Tabs();
    ASSERT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetCurSel(), MetaDataTabCtrl::IptcTab);

    CRect page, tabRect;
    Page()->GetClientRect(&page);
    tabs.GetWindowRect(&tabRect);
    Page()->ScreenToClient(&tabRect);
    EXPECT_EQ(tabRect, page);

    const auto expectShown = [&](int tab) {
        // Tests the list's own style bit, which does not depend on whether the windows around it
        // are visible.
        EXPECT_EQ((tabs.GetIptcList().GetStyle() & WS_VISIBLE) != 0, tab == MetaDataTabCtrl::IptcTab);
        EXPECT_EQ((tabs.GetExifList().GetStyle() & WS_VISIBLE) != 0, tab == MetaDataTabCtrl::ExifTab);
        CRect area, list;
        tabs.GetClientRect(&area);
        // With FALSE, AdjustRect shrinks the control's rectangle to the area below the tab labels,
        // which is where the lists belong.
        tabs.AdjustRect(FALSE, &area);
        // The hidden list must have the right size as well, otherwise it would appear misplaced
        // when its tab is chosen.
        for (CListCtrl* each : {&tabs.GetIptcList(), &tabs.GetExifList()}) {
            each->GetWindowRect(&list);
            tabs.ScreenToClient(&list);
            EXPECT_EQ(list, area);
        }
    };
    expectShown(MetaDataTabCtrl::IptcTab);
    // The IPTC tab is current at the start, so the Exif tab is clicked first and each click really
    // switches.
    for (int tab : {MetaDataTabCtrl::ExifTab, MetaDataTabCtrl::IptcTab}) {
        CRect label;
        ASSERT_TRUE(tabs.GetItemRect(tab, &label));
        // Sent and not posted, so the switch has been handled by the time the selection is read.
        tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.CenterPoint().x, label.CenterPoint().y));
        tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(label.CenterPoint().x, label.CenterPoint().y));
        EXPECT_EQ(tabs.GetCurSel(), tab);
        expectShown(tab);
    }

    // A narrower bar: the page, the tab control and its lists follow.
    Page()->MoveWindow(0, 0, 180, 300);
    // Lets any sizing messages still queued be handled before the rectangles are read again.
    Pump();
    Page()->GetClientRect(&page);
    tabs.GetWindowRect(&tabRect);
    Page()->ScreenToClient(&tabRect);
    EXPECT_EQ(tabRect, page);
    expectShown(MetaDataTabCtrl::IptcTab);
}

// The coded character set is an escape sequence no font draws: the list names the set.
TEST_F(MetaDataPageTest, TheCodedCharacterSetShowsByItsName)
{
    struct Case {
        const char16_t* designation;
        const char16_t* shown;
    };
    const CString file = CString::FromUtf8(CopyPhoto("Bloated-Hero.jpg", "charset.jpg").string());
    ShowPage();
    // Three escape sequences name a set that is known, two of them the same one. The fourth is not
    // known, so its text is shown with the escape character spelled out as "ESC ".
    for (const Case& c : {Case{u"\x1b%G", u"UTF-8"}, Case{u"\x1b.A", u"ISO-8859-1"}, Case{u"\x1b-A", u"ISO-8859-1"},
                          Case{u"\x1b%/I", u"ESC %/I"}}) {
        // Read afresh in each round. This photo has no IPTC records of its own, so the two added
        // below are the only rows, and they are added in memory only.
        ImageMetaData::IptcMetaData records;
        ASSERT_EQ(records.Create(file), ImageMetaData::MetaData::CreateSuccess);
        // The caption gets the same escape sequence as the first case but must come out unchanged:
        // the key decides whether a value is replaced by a name.
        for (const auto& [key, value] : {std::pair{u"Iptc.Envelope.CharacterSet", c.designation},
                                         std::pair{u"Iptc.Application2.Caption", u"\x1b%G"}}) {
            ImageMetaData::IptcRecord record;
            record.CreateEmpty(CString(key));
            record.GetDatum()->SetValue(CString(value));
            ASSERT_EQ(records.AddRecord(record), 1);
        }
        // Hands the records straight to the tab control, so no worker thread takes part in this
        // test.
        Tabs().SetIptcMetaData(records);
        const Rows rows = IptcRows();
        // The character set was added first but is listed second, as the rows are sorted by key.
        EXPECT_EQ(rows, (Rows{{u"Iptc.Application2.Caption", u"\x1b%G"}, {u"Iptc.Envelope.CharacterSet", c.shown}}))
            << "other values are shown as they are";
    }
}

TEST_F(MetaDataPageTest, ANewSelectionStopsTheOldReadBeforeTheNewOneStarts)
{
    const CPtrArray missing = AddPhoto("dsc_09827.jpg", "gone.jpg");
    const CPtrArray present = AddPhoto("DSCN0614_small.jpg", "present.jpg");
    // Removed after the item was made, so the album has an item whose file no longer exists.
    std::filesystem::remove(m_folder / "gone.jpg");
    ShowPage();

    // The file cannot be opened, so the first read keeps trying.
    Page()->UpdateMetaData(missing);
    ASSERT_TRUE(Page()->IsComposing());
    Kernel::CPtr<AlbumItemMetaDataComposeRequest> old;
    // Attach takes over the reference that GetRequest added. Assigning the pointer would add
    // another, and the count could not fall to 1 below.
    old.Attach(Page()->GetComposer()->GetRequest());
    // About 600 ms with messages pumped, enough for the poll timer to run and find the read still
    // going on.
    for (int i = 0; i < 3; ++i) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(Page()->IsComposing());

    Page()->UpdateMetaData(present);
    // Neither the old composer nor its thread holds the old request any more: it has ended.
    EXPECT_EQ(old->GetRefCount(), 1);
    // The stopped read left no records behind, so nothing of the old item can reach the page.
    EXPECT_EQ(old->GetExifMetaData(), nullptr);
    EXPECT_EQ(old->GetIptcMetaData(), nullptr);
    ASSERT_TRUE(Page()->IsComposing());
    EXPECT_EQ(Page()->GetShownItemId(), static_cast<AlbumItem*>(present[0])->GetID());
    WaitForComposer();
    ExpectSameEntries(ExifRows(),
                      RecordsOf<ImageMetaData::ExifMetaData, ImageMetaData::ExifRecord>(m_folder / "present.jpg"));
}

TEST_F(MetaDataPageTest, AFileThatCannotBeOpenedIsRetriedWithoutHoldingACore)
{
    const CPtrArray photo = AddPhoto("DSCN0614_small.jpg", "late.jpg");
    const std::filesystem::path file = m_folder / "late.jpg";
    const std::filesystem::path aside = m_folder / "aside.jpg";
    // The file is moved only after the item was made, and it stays complete under the other name
    // until it is moved back.
    std::filesystem::rename(file, aside);
    ShowPage();
    Page()->UpdateMetaData(photo);
    ASSERT_TRUE(Page()->IsComposing());

    // Only the worker runs meanwhile; a read that polled for its next attempt would use it all.
    const std::clock_t before = std::clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    // Processor time of the whole process. This thread slept for 1.2 s, so a worker that kept
    // polling would show about 1.2 s here, four times the limit of 0.3.
    const double busy = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    EXPECT_LT(busy, 0.3);
    // Gives the poll timer its turn, so the next line shows that the page still waits after having
    // looked for a result.
    Pump();
    EXPECT_TRUE(Page()->IsComposing());
    EXPECT_TRUE(ExifRows().empty());

    // Nothing is asked of the page again. The read that is still waiting has to find the file at
    // its next attempt.
    std::filesystem::rename(aside, file);
    WaitForComposer();
    EXPECT_FALSE(IptcRows().empty());
    EXPECT_FALSE(ExifRows().empty());
}

TEST_F(MetaDataPageTest, AWriteLockedPhotoANonPhotoOrAHiddenBarStartNoComposer)
{
    const CPtrArray locked = AddPhoto("Bush-dog.jpg", "locked.jpg");
    const std::filesystem::path text = m_folder / "notes.txt";
    std::ofstream(text) << "not a photo";
    const CPtrArray other = AddItems({text});
    const CPtrArray photo = AddPhoto("DSCN0614_small.jpg", "photo.jpg");
    auto* lockedItem = static_cast<AlbumItem*>(locked[0]);
    ASSERT_TRUE(lockedItem->AddWriteLock());
    // Must be fatal, as the next line reads through the pointer.
    ASSERT_NE(static_cast<AlbumItem*>(other[0])->GetStatus(), nullptr);
    EXPECT_EQ(static_cast<AlbumItem*>(other[0])->GetStatus()->GetKind() & AlbumItemKind::Photo, 0u);

    struct Case {
        const char* name;
        // A reference, so the arrays have to outlive the table, which they do as locals of the
        // test.
        const CPtrArray& items;
        BOOL barShown;
    };
    for (const Case& c : {Case{"write-locked", locked, TRUE}, Case{"not a photo", other, TRUE},
                          Case{"bar hidden", photo, FALSE}}) {
        SCOPED_TRACE(c.name);
        ShowPage();
        // Comes after ShowPage, which shows the bar itself, so the last case hides it with the
        // page already selected.
        ShowBar(c.barShown);
        // Records of another photo first, so that the case has something to empty.
        if (c.barShown) {
            Page()->UpdateMetaData(photo);
            WaitForComposer();
            ASSERT_FALSE(ExifRows().empty());
        }
        // Taken after the first read has ended, so a difference at the end could only come from
        // the item under test.
        const long started = CWinThread::GetStartedCount();
        Page()->UpdateMetaData(c.items);
        Pump();
        ExpectEmptyAndIdle();
        // An unchanged count shows that the item was refused before a thread was started, not that
        // a read began and then failed.
        EXPECT_EQ(CWinThread::GetStartedCount(), started);
    }
    // Held through all three rounds and released before the fixture takes the document down.
    lockedItem->RemoveWriteLock();
}

} // namespace PropertiesTests
