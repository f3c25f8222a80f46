// The print job: its defaults, pagination of the three layouts on a printer of known measures,
// the template and page choices clamped, the item locks, and its record.
#include "tests/src/output/PrintFixture.h"

#include "src/settings/TemplateCategory.h"

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using PrintInfoTest = PrintFixture;

// Page and slot both count from 0, and the rectangle is in printer pixels. GetPageAt gives null
// past the last page and nothing is checked here, so the caller must know that the page exists.
CRect SlotRect(PrintInfo& job, int page, int slot) { return job.GetPageAt(page)->GetItemAt(slot)->GetOutputRect(); }

// Thirteen photos are one more than the 4 by 3 = 12 cells of the default sheet, so the defaults
// must give a second page. Before ResetToDefaults the job has no items and no copies, and -1
// stands for no template choice.
TEST_F(PrintInfoTest, ANewJobIsAnEmptyContactSheetAndTheDefaultsFillItWithTheAlbum)
{
    for (int i = 0; i < 13; ++i)
        AddPhoto(CSize(40, 30));
    Kernel::CPtr<PrintInfo> job = NewJob();
    EXPECT_EQ(job->GetLayoutKind(), PrintInfo::ContactSheet);
    EXPECT_EQ(job->GetCopies(), 0);
    EXPECT_EQ(job->GetTemplateCategory(), -1);
    EXPECT_EQ(job->GetTemplateIndex(), -1);
    CPtrArray items;
    job->GetItems(items);
    EXPECT_EQ(items.GetSize(), 0);

    job->ResetToDefaults();
    int rows = 0, columns = 0;
    job->GetRowsColumns(rows, columns);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 3);
    EXPECT_TRUE(job->GetShowDate() && job->GetShowTitle() && job->GetDropShadow() && job->GetAutoRotate() &&
                job->GetScaleUp());
    EXPECT_EQ(job->GetFixedSize(), O2DDblSize(53, 71));
    EXPECT_EQ(job->GetCopies(), 1);
    EXPECT_EQ(job->GetCurrentPage(), 1);
    job->GetItems(items);
    EXPECT_EQ(items.GetSize(), 13);
    EXPECT_EQ(job->GetPageCount(), 2);
}

// An empty printer list is installed over the one from SetUp before the job is made.
// ResetToDefaults then has to leave the job as it was, with 0 rows and 0 copies, even though the
// album has a photo.
TEST_F(PrintInfoTest, WithoutAPrinterNothingIsResetAndNoPageOrContextIsMade)
{
    AddPhoto(CSize(40, 30));
    OCSystemPrinters::Instance()->Install({});
    Kernel::CPtr<PrintInfo> job = NewJob();
    job->ResetToDefaults();
    // The -1 values and the filled rectangles below are there to be overwritten: a getter that
    // returned early without writing its results would leave them and fail the checks.
    int rows = -1, columns = -1;
    job->GetRowsColumns(rows, columns);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(job->GetCopies(), 0);
    CRect page(1, 1, 2, 2), printable(1, 1, 2, 2);
    CPoint offset;
    int dpiX = -1, dpiY = -1;
    job->GetPrinterRects(page, printable, offset, dpiX, dpiY);
    EXPECT_TRUE(page.IsRectEmpty() && printable.IsRectEmpty());
    EXPECT_EQ(dpiX, 0);
    EXPECT_EQ(job->CreatePrinterDC(), nullptr);
    EXPECT_EQ(job->GetPrinterIC(), nullptr);
}

// With 12 cells a page, items 0 to 11 go on the first page and items[12] opens the second. The
// other 11 slots of that page still exist, with a rectangle but a null album item.
TEST_F(PrintInfoTest, AContactSheetFillsItsPagesRowByRowAndNoItemsGiveNoPages)
{
    Kernel::CPtr<PrintInfo> job = NewJob();
    job->SetRowsColumns(4, 3);
    int range[2] = {-1, -1};
    job->GetPageRange(range);
    // No pages are reported as the range 1 to 0, so a loop from first to last runs zero times.
    EXPECT_EQ(range[0], 1);
    EXPECT_EQ(range[1], 0);

    const CTypedPtrArray<CPtrArray, AlbumItem*> items = LooseItems(13);
    job->SetItems(items, TRUE);
    job->GetPageRange(range);
    EXPECT_EQ(range[1], 2);
    const PrintInfoPage* second = job->GetPageAt(1);
    ASSERT_EQ(second->GetItemCount(), 12);
    EXPECT_EQ(second->GetItemAt(0)->GetAlbumItem(), items[12]);
    for (int slot = 1; slot < 12; ++slot)
        EXPECT_EQ(second->GetItemAt(slot)->GetAlbumItem(), nullptr) << slot;
    // Cells of equal size, 30/96 inch apart, the last ones on the printable area's edges.
    EXPECT_EQ(SlotRect(*job, 0, 0).TopLeft(), CPoint(0, 0));
    // The gap is 30/96 inch, which at 300 dpi is 93.75 pixels, rounded to 94. Two gaps take 188 of
    // the 2400 pixels and leave about 737 for each of three cells. Rounding can cost a pixel or
    // two, which is why the right edge of slot 11 is allowed to lie between 2398 and 2400.
    EXPECT_EQ(SlotRect(*job, 0, 1).left - SlotRect(*job, 0, 0).right, 94);
    EXPECT_LE(SlotRect(*job, 0, 11).right, 2400);
    EXPECT_GE(SlotRect(*job, 0, 11).right, 2398);
    // One row or column fewer than one: nothing can be placed.
    job->SetRowsColumns(0, 3);
    job->GetPageRange(range);
    EXPECT_EQ(range[1], 0);
}

// A caller that asks for the pages before the page range gets the pages the range would count.
TEST_F(PrintInfoTest, ThePageCountAndPagesAreThereBeforeThePageRangeIsAsked)
{
    struct Case {
        int layout, items, rows, columns, pages;
    };
    // A contact sheet needs the item count divided by rows times columns, rounded up: 13 / 12
    // gives 2, 9 / 4 gives 3, and 0 items give 0. The fixed-size case ignores its 4 by 3 grid,
    // because 53 by 71 mm prints fit 3 by 3 on the page and so take all 9 items.
    const Case cases[] = {
        {PrintInfo::ContactSheet, 13, 4, 3, 2},
        {PrintInfo::ContactSheet, 9, 2, 2, 3},
        {PrintInfo::ContactSheet, 1, 4, 3, 1},
        {PrintInfo::FixedSize, 9, 4, 3, 1},
        {PrintInfo::ContactSheet, 0, 4, 3, 0},
    };
    for (const Case& c : cases) {
        Kernel::CPtr<PrintInfo> job = NewJob();
        job->SetItems(LooseItems(c.items), TRUE);
        job->SetLayoutKind(c.layout);
        job->SetRowsColumns(c.rows, c.columns);
        job->SetFixedSize(O2DDblSize(53, 71));
        // GetPageCount is the first question put to the new job, before any GetPageRange, so it
        // has to do the pagination itself.
        EXPECT_EQ(job->GetPageCount(), c.pages) << c.layout << " " << c.items;
        if (c.pages > 0) {
            EXPECT_NE(job->GetPageAt(c.pages - 1), nullptr) << c.layout << " " << c.items;
        }
        // Pages count from 0 here, so the index equal to the count is the first one past the end
        // and must give null. For the job without items that is index 0.
        EXPECT_EQ(job->GetPageAt(c.pages), nullptr);
        int range[2] = {-1, -1};
        job->GetPageRange(range);
        EXPECT_EQ(range[1], c.pages);
    }

    // A changed layout is counted again when next asked.
    Kernel::CPtr<PrintInfo> job = NewJob();
    job->SetItems(LooseItems(13), TRUE);
    job->SetRowsColumns(4, 3);
    ASSERT_EQ(job->GetPageCount(), 2);
    // Thirteen items at one a page make 13 pages. The count of 2 taken just before must not be
    // kept, and page index 12 must be there with a single slot.
    job->SetRowsColumns(1, 1);
    EXPECT_EQ(job->GetPageCount(), 13);
    ASSERT_NE(job->GetPageAt(12), nullptr);
    EXPECT_EQ(job->GetPageAt(12)->GetItemCount(), 1);
}

// Sizes are in millimetres. At 300 dpi, 53 mm is 53 / 25.4 * 300 = 626 pixels and 71 mm is 839.
// Three columns take 1878 of 2400 pixels and three rows 2517 of 3300, so all 9 items fit one page.
TEST_F(PrintInfoTest, FixedSizePrintsSpreadToThePrintableEdgesOrCentreOneColumn)
{
    Kernel::CPtr<PrintInfo> job = NewJob();
    job->SetItems(LooseItems(9), TRUE);
    job->SetLayoutKind(PrintInfo::FixedSize);
    job->SetFixedSize(O2DDblSize(53, 71));
    int range[2];
    job->GetPageRange(range);
    ASSERT_EQ(range[1], 1);
    ASSERT_EQ(job->GetPageAt(0)->GetItemCount(), 9);
    EXPECT_EQ(SlotRect(*job, 0, 0), CRect(0, 0, 626, 839));
    // The 2400 - 3 * 626 = 522 pixels left over are shared by two gaps of 261, so the second
    // column starts at 626 + 261 = 887 and the third ends exactly at 2400.
    EXPECT_EQ(SlotRect(*job, 0, 1).left, 887);
    EXPECT_EQ(SlotRect(*job, 0, 8).right, 2400);
    EXPECT_EQ(SlotRect(*job, 0, 8).bottom, 3300);

    // Wider than the page: one column, centred, running over both edges alike.
    job->SetFixedSize(O2DDblSize(300, 71));
    // 300 mm is 3543 pixels, wider than the 2400 of the page. One column is still laid out, so a
    // page holds its three rows. It sticks out by about 571 pixels on either side, which makes
    // left plus right come to 2400, give or take one for rounding.
    job->GetPageRange(range);
    const CRect wide = SlotRect(*job, 0, 0);
    EXPECT_EQ(job->GetPageAt(0)->GetItemCount(), 3);
    EXPECT_LT(wide.left, 0);
    EXPECT_NEAR(wide.left + wide.right, 2400, 1);

    // A size of nothing places nothing rather than dividing by it.
    job->SetFixedSize(O2DDblSize(0, 71));
    job->GetPageRange(range);
    EXPECT_EQ(range[1], 0);
}

// Both layouts turn inches or millimetres into pixels through the resolution. With 0 dpi there is
// no usable size, and the answer must be an empty range although items, rows and a page size in
// pixels are all present.
TEST_F(PrintInfoTest, APrinterWithoutAResolutionGivesNoPages)
{
    // The job is made after this line so that it finds this printer and not the one from SetUp.
    m_printer.emplace(PrinterMeasures{0, CSize(2400, 3300), CPoint(0, 0)});
    Kernel::CPtr<PrintInfo> job = NewJob();
    job->SetItems(LooseItems(3), TRUE);
    job->SetRowsColumns(2, 2);
    for (int kind : {PrintInfo::FixedSize, PrintInfo::ContactSheet}) {
        job->SetLayoutKind(kind);
        job->SetFixedSize(O2DDblSize(53, 71));
        int range[2];
        job->GetPageRange(range);
        EXPECT_EQ(range[1], 0) << kind;
    }
}

// Each file holds one category: units per inch, its name, the number of templates, then for each
// template a name, a number of places and the places themselves. The third file has two templates
// so that an index can be clamped to something other than 0.
TEST_F(PrintInfoTest, TemplateChoicesAreClampedAndTheirPlacesShiftToThePrintableArea)
{
    UseTemplateFiles({"300\nA\n1\nQuarters\n4\n0,1500,1200,3000\n1200,1500,2400,3000\n0,0,1200,1500\n1200,0,2400,1500\n",
                      "300\nB\n1\nOne\n1\n0,0,10,10\n", "300\nC\n2\nOne\n1\n0,0,10,10\nTwo\n1\n0,0,20,20\n"});
    m_printer.emplace(PrinterMeasures{600, CSize(4800, 6000), CPoint(60, 90)});
    Album();
    Kernel::CPtr<PrintInfo> job = NewJob();
    ASSERT_EQ(job->GetTemplateCategoryCount(), 3);
    // Category 7 falls back to the last of three, which is 2, and index 5 to the last of its two
    // templates, which is 1. The category has to be chosen first, since it decides how far the
    // index may go.
    job->SetTemplateCategory(7);
    EXPECT_EQ(job->GetTemplateCategory(), 2);
    EXPECT_TRUE(job->SetTemplateIndex(5));
    EXPECT_EQ(job->GetTemplateIndex(), 1);
    job->SetTemplateCategory(-4);
    EXPECT_EQ(job->GetTemplateCategory(), 0);
    // Category 0 has a single template, so 0 is its only index. Its four places take the first
    // four of the five items, and the fifth needs a second page.
    job->SetTemplateIndex(0);
    job->SetLayoutKind(PrintInfo::Template);
    job->SetItems(LooseItems(5), TRUE);
    int range[2];
    job->GetPageRange(range);
    EXPECT_EQ(range[1], 2);
    // 1/300 inch places at 600 dpi, less the offset of the printable area; places that start in
    // the unprintable edge move into the printable area whole.
    EXPECT_EQ(SlotRect(*job, 0, 0), CRect(0, 0, 2400, 3000));
    // One template unit is two pixels at 600 dpi, so each quarter of 1200 by 1500 units comes out
    // as 2400 by 3000 pixels. The place listed first has the larger y values, and slot 0 is still
    // expected at the top of the page.
    EXPECT_EQ(SlotRect(*job, 0, 1), CRect(2400, 0, 4800, 3000));
    EXPECT_EQ(SlotRect(*job, 0, 3), CRect(2400, 3000, 4800, 6000));

    // The templates are read when an album is made, so the old album goes first and a new one is
    // made once the folder is gone. UseTemplateFiles with an empty list writes no files but
    // deletes none either, hence the explicit removal.
    m_album.reset();
    UseTemplateFiles({});
    std::filesystem::remove_all(m_folder / "templates");
    Album();
    Kernel::CPtr<PrintInfo> bare = NewJob();
    bare->SetTemplateCategory(7);
    // With no categories there is nothing to clamp to: the category stays at -1, choosing a
    // template reports failure, and the template layout gives no pages.
    EXPECT_EQ(bare->GetTemplateCategory(), -1);
    EXPECT_FALSE(bare->SetTemplateIndex(0));
    bare->SetLayoutKind(PrintInfo::Template);
    bare->SetItems(LooseItems(2), TRUE);
    bare->GetPageRange(range);
    EXPECT_EQ(range[1], 0);
}

// One item a page makes three pages. The current page counts from 1, unlike the index of
// GetPageAt, so 0 is raised to 1 and 9 lowered to 3.
TEST_F(PrintInfoTest, TheCurrentPageAndTheChosenRangeStayWithinThePages)
{
    Kernel::CPtr<PrintInfo> job = NewJob();
    job->SetRowsColumns(1, 1);
    job->SetItems(LooseItems(3), TRUE);
    job->SetCurrentPage(0);
    EXPECT_EQ(job->GetCurrentPage(), 1);
    job->SetCurrentPage(9);
    EXPECT_EQ(job->GetCurrentPage(), 3);
    // Both ends lie outside the pages and are pulled in separately, giving 1 to 3.
    const int wanted[2] = {-2, 8};
    job->SetPageRange(wanted);
    int chosen[2];
    job->GetChosenRange(chosen);
    EXPECT_EQ(chosen[0], 1);
    EXPECT_EQ(chosen[1], 3);
}

// With two slots a page, the items lie as 0 and 1 on the first page and 2 on the second, which
// leaves its last slot empty.
TEST_F(PrintInfoTest, DroppedItemsFillTheSlotsFromTheDropOnAndBecomeTheJobsItems)
{
    Kernel::CPtr<PrintInfo> job = NewJob();
    job->SetRowsColumns(1, 2);
    const CTypedPtrArray<CPtrArray, AlbumItem*> items = LooseItems(3);
    job->SetItems(items, TRUE);
    int range[2];
    job->GetPageRange(range);
    ASSERT_EQ(range[1], 2);
    const CTypedPtrArray<CPtrArray, AlbumItem*> dropped = LooseItems(3);
    // From the second slot of the first page on: it, then both slots of the second page.
    EXPECT_EQ(job->DropItems(0, 1, dropped), 2);
    CPtrArray now;
    job->GetItems(now);
    ASSERT_EQ(now.GetSize(), 4);
    EXPECT_EQ(now[0], items[0]);
    EXPECT_EQ(now[1], dropped[0]);
    EXPECT_EQ(now[2], dropped[1]);
    EXPECT_EQ(now[3], dropped[2]);
    Kernel::CPtr<PrintInfo> empty = NewJob();
    // A job without items has no pages and therefore no slot to drop on, so nothing is placed and
    // the result is 0.
    EXPECT_EQ(empty->DropItems(0, 0, dropped), 0);
}

// The flag given to CopyFrom decides whether the copy takes an item lock of its own: FALSE copies
// the item list alone, TRUE locks the items as well.
TEST_F(PrintInfoTest, AJobReadLocksItsItemsAndACopyForAnAlbumItemHoldsNoLock)
{
    AlbumItem* photo = AddPhoto(CSize(40, 30));
    Kernel::CPtr<PrintInfo> job = NewJob();
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(photo);
    job->SetItems(items, TRUE);
    EXPECT_EQ(photo->GetLockFlags() & AlbumItem::ReadLock, AlbumItem::ReadLock);
    {
        // The block ends the life of both copies before the last check. The copy named held has
        // its own lock on the same photo, and the check after ReleaseItemLock expects no read lock
        // to be left.
        Kernel::CPtr<PrintInfo> stored = NewJob();
        stored->CopyFrom(job, FALSE);
        CPtrArray copied;
        stored->GetItems(copied);
        ASSERT_EQ(copied.GetSize(), 1);
        Kernel::CPtr<PrintInfo> held = NewJob();
        held->CopyFrom(job, TRUE);
        EXPECT_NE(held->GetItemLock(), nullptr);
        EXPECT_EQ(stored->GetItemLock(), nullptr);
    }
    job->ReleaseItemLock();
    EXPECT_EQ(photo->GetLockFlags() & AlbumItem::ReadLock, 0u);
}

// The job is given values unlike those of a new one, stored, loaded and stored again. The getters
// check single fields, and the comparison of the two byte sequences also catches whatever has no
// getter here.
TEST_F(PrintInfoTest, AJobRoundTripsThroughItsRecordByteForByte)
{
    UseTemplateFiles({"300\nA\n2\nOne\n1\n0,0,10,10\nTwo\n1\n0,0,20,20\n"});
    Album();
    Kernel::CPtr<PrintInfo> job = NewJob();
    const CTypedPtrArray<CPtrArray, AlbumItem*> items = LooseItems(3);
    job->SetItems(items, TRUE);
    CTypedPtrArray<CPtrArray, AlbumItem*> fewer;
    fewer.Add(items[2]);
    // TRUE set both the current and the initial items; FALSE changes only the current ones. The
    // record must therefore keep two lists, one of 1 item and one of 3.
    job->SetItems(fewer, FALSE);
    job->SetLayoutKind(PrintInfo::FixedSize);
    job->SetRowsColumns(5, 2);
    job->SetShowDate(TRUE);
    job->SetDropShadow(TRUE);
    job->SetScaleUp(TRUE);
    job->SetFixedSize(O2DDblSize(101.6, 152.4));
    job->SetTemplateCategory(0);
    // Index 1 is valid because the template file above has two templates, and it is set after the
    // category that limits it. The choice is kept in the record even though the layout is the
    // fixed size.
    job->SetTemplateIndex(1);
    job->SetCopies(4);

    const auto store = [](PrintInfo* written) {
        CMemFile file;
        {
            // The archive buffers what it writes and flushes when it is destroyed, so this block
            // must close before the length of the file is taken.
            CArchive ar(&file, CArchive::store);
            ar.WriteObject(written);
        }
        const ULONGLONG length = file.GetLength();
        std::vector<BYTE> bytes(static_cast<std::size_t>(length));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(length));
        return bytes;
    };
    const std::vector<BYTE> bytes = store(job);
    // The file works directly on the vector's memory, so bytes has to outlive it. The cast is
    // needed because the constructor takes a writable pointer; the archive on it only loads.
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CObject* object = nullptr;
    {
        CArchive ar(&file, CArchive::load);
        object = ar.ReadObject(RUNTIME_CLASS(PrintInfo));
    }
    Kernel::CPtr<PrintInfo> read(dynamic_cast<PrintInfo*>(object));
    ASSERT_NE(read, nullptr);
    CPtrArray readItems, readInitial;
    read->GetItems(readItems);
    read->GetInitialItems(readInitial);
    EXPECT_EQ(readItems.GetSize(), 1);
    ASSERT_EQ(readInitial.GetSize(), 3);
    // This compares pointers, not contents: an item in both lists must come back as one shared
    // object and not as two equal ones.
    EXPECT_EQ(readItems[0], readInitial[2]);
    EXPECT_EQ(read->GetLayoutKind(), PrintInfo::FixedSize);
    int rows = 0, columns = 0;
    read->GetRowsColumns(rows, columns);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(columns, 2);
    EXPECT_TRUE(read->GetShowDate() && read->GetDropShadow() && read->GetScaleUp());
    EXPECT_FALSE(read->GetShowTitle() || read->GetAutoRotate());
    EXPECT_EQ(read->GetCellGap(), CSize(30, 30));
    EXPECT_EQ(read->GetFixedSize(), O2DDblSize(101.6, 152.4));
    EXPECT_EQ(read->GetTemplateCategory(), 0);
    EXPECT_EQ(read->GetTemplateIndex(), 1);
    // Copies and the page choice are not part of the record.
    EXPECT_EQ(read->GetCopies(), 0);
    EXPECT_EQ(read->GetCurrentPage(), 0);
    EXPECT_EQ(store(read), bytes);
}

// A count of -1 and one of 1 << 30, about a thousand million, are written over the real count of
// an otherwise well-formed record. Loading must end in an archive exception for both.
TEST_F(PrintInfoTest, ARecordWhoseCountsCannotBeMetIsRefused)
{
    for (const LONG count : {-1, 1 << 30}) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            PrintInfo empty;
            ar.WriteObject(&empty);
        }
        const ULONGLONG length = file.GetLength();
        std::vector<BYTE> bytes(static_cast<std::size_t>(length));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(length));
        // The item count follows the class tag, its name and the schema.
        const std::string tag = "PrintInfo";
        // The search finds where the class name starts; its 9 letters and 4 more bytes put the
        // position 13 bytes further on.
        auto at = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end()) - bytes.begin() + tag.size() + 4;
        std::memcpy(bytes.data() + at, &count, sizeof(count));
        CMemFile damaged(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&damaged, CArchive::load);
        try {
            ar.ReadObject(RUNTIME_CLASS(PrintInfo));
            // Reached only if the load returned normally. The failure names the count, and the
            // loop goes on to the next one.
            ADD_FAILURE() << count;
        } catch (CArchiveException* error) {
            // The exception is thrown as a pointer, so whoever catches it has to free it with
            // Delete.
            error->Delete();
        }
    }
}

} // namespace
