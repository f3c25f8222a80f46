// Placed pictures and the picture cache: natural size and the quarter turn, the reduction to the
// rendering resolution, the tiles of a transfer, the grey of an empty slot, the contact sheet's
// captions and shadow, what the cache keeps, drops and loads small, and the missing picture of a
// photo cut short.
#include "tests/src/output/PrintFixture.h"

#include "src/imaging/BitmapFill.h"
#include "src/settings/CurrentUser.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Printing.h"
#include "platform/uihost/printing/ViewPrinting.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using PrintPicturesTest = PrintFixture;

// A picture that exists only in memory, for the tests that call the drawing and resampling code
// without an album item or a cache entry.
Kernel::CPtr<LtUserMemBitmap> Solid(CSize size, COLORREF colour)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    bitmap->Create(size, 24, 1, 1);
    FillRect24(bitmap, nullptr, colour);
    return bitmap;
}

// The mask removes the alpha byte, so white paper compares equal to 0xFFFFFF whatever alpha the
// image reports.
QRgb At(const QImage& page, int x, int y) { return page.pixel(x, y) & 0xFFFFFFu; }

// One slot of that rectangle on a page of the job, at the printer's resolution.
struct LonePage {
    // Both page rectangles are the same and the offset is zero, so slot coordinates count from the
    // corner of the page. They are fixed at 4800 by 6000 whatever printer is installed.
    LonePage(PrintInfo& job, PrintInfoPageItem* item, const CRect& rect, int dpi)
        : page(&job, CRect(0, 0, 4800, 6000), CRect(0, 0, 4800, 6000), CPoint(0, 0), dpi, dpi)
    {
        item->SetRect(rect);
        // Layout and output get the same resolution, so the rectangle just set is already in
        // output pixels and the expected values need no scaling.
        item->SetLayoutResolution(CSize(dpi, dpi));
        item->SetOutputResolution(CSize(dpi, dpi));
        page.AddItem(item);
    }
    PrintInfoPage page;
};

// The slot is upright, 1000 by 1500, and the photo lies flat. Unturned it could cover only 1000 by
// 667 of the slot; turned, its 2 to 3 shape covers all of it, so the quarter turn wins.
TEST_F(PrintPicturesTest, APhotoPrintsAtItsOwnResolutionAndTurnsWhenTurnedItCoversMore)
{
    m_printer.emplace(PrinterMeasures{600, CSize(4800, 6000), CPoint(0, 0)});
    AlbumItem* photo = AddPhoto(CSize(3000, 2000), RGB(200, 30, 30), 300);
    Kernel::CPtr<PrintInfo> job = NewJob();
    auto* slot = new FixedSizePrintItem;
    LonePage lone(*job, slot, CRect(0, 0, 1000, 1500), 600);
    PrintInfoCacheItem* entry = job->GetCache()->Get(photo);
    ASSERT_NE(entry->GetBitmap(), nullptr);
    // 3000 by 2000 pixels at 300 dpi are 10 by 6.67 inches, which at 600 dpi makes 6000 by 4000
    // printer pixels.
    EXPECT_EQ(slot->GetNaturalImageSize(*entry), CSize(6000, 4000));
    job->SetAutoRotate(TRUE);
    slot->UpdateRotation(entry, slot->GetOutputRect());
    EXPECT_TRUE(entry->GetRotated());
    // GetImageSize(FALSE) still gives the size before the turn, while the bitmap of the entry
    // really has been turned and has its sides swapped. Code that mixes the two gets width and
    // height the wrong way round.
    EXPECT_EQ(entry->GetImageSize(FALSE), CSize(3000, 2000));
    EXPECT_EQ(CSize(entry->GetBitmap()->GetWidth(), entry->GetBitmap()->GetHeight()), CSize(2000, 3000));
    CRect picture;
    ASSERT_TRUE(slot->GetImageRect(entry, picture));
    EXPECT_EQ(picture, CRect(0, 0, 1000, 1500));
    job->SetAutoRotate(FALSE);
    // The turn is undone by this call, which brings the cached entry in line with the job's
    // setting. An entry turned once must not stay turned after the option is switched off.
    slot->UpdateRotation(entry, slot->GetOutputRect());
    EXPECT_FALSE(entry->GetRotated());
}

// 96 by 48 pixels at 96 dpi are 1 by 0.5 inch, or 600 by 300 at 600 dpi. The slot runs from 100 to
// 1300 both ways with its centre at 700, so the picture lies from 400 to 1000 across and from 550
// to 850 down.
TEST_F(PrintPicturesTest, ASmallPictureStaysAtItsSizeUnlessScaledUp)
{
    m_printer.emplace(PrinterMeasures{600, CSize(4800, 6000), CPoint(0, 0)});
    AlbumItem* photo = AddPhoto(CSize(96, 48), RGB(20, 160, 30), 96);
    Kernel::CPtr<PrintInfo> job = NewJob();
    auto* slot = new FixedSizePrintItem;
    LonePage lone(*job, slot, CRect(100, 100, 1300, 1300), 600);
    PrintInfoCacheItem* entry = job->GetCache()->Get(photo);
    CRect picture;
    ASSERT_TRUE(slot->GetImageRect(entry, picture));
    EXPECT_EQ(picture, CRect(400, 550, 1000, 850));
    // Scaling up doubles the picture to 1200 by 600, where its width meets the slot. It keeps its
    // shape and stays centred, so 300 pixels remain free above and below.
    job->SetScaleUp(TRUE);
    ASSERT_TRUE(slot->GetImageRect(entry, picture));
    EXPECT_EQ(picture, CRect(100, 400, 1300, 1000));
}

// The target rectangle of 2000 by 1500 at 600 dpi holds 2000 * 150 / 600 = 500 by 375 pixels at
// the rendering resolution, and the 4000 by 3000 picture is cut down to that.
TEST_F(PrintPicturesTest, AWholePictureIsReducedToTheRenderingResolutionAndNeverEnlarged)
{
    Album().GetUser()->SetRenderedPrintImageDPIX(150);
    Album().GetUser()->SetRenderedPrintImageDPIY(150);
    Kernel::CPtr<PrintInfo> job = NewJob();
    auto* slot = new FixedSizePrintItem;
    LonePage lone(*job, slot, CRect(0, 0, 2000, 1500), 600);
    const Kernel::CPtr<LtUserMemBitmap> large = Solid(CSize(4000, 3000), RGB(1, 2, 3));
    const Kernel::CPtr<LtUserMemBitmap> sent = slot->ResampleForOutput(large, CRect(0, 0, 2000, 1500));
    EXPECT_EQ(CSize(sent->GetWidth(), sent->GetHeight()), CSize(500, 375));
    // The reduction must go into a new bitmap. The source can be a cached picture that is needed
    // again, so its width has to be unchanged.
    EXPECT_EQ(large->GetWidth(), 4000);
    const Kernel::CPtr<LtUserMemBitmap> small = Solid(CSize(300, 200), RGB(1, 2, 3));
    // 300 by 200 is already below 500 by 375, so the very same bitmap comes back, with no copy
    // made. The same holds for the large one once resizing is switched off.
    EXPECT_EQ(slot->ResampleForOutput(small, CRect(0, 0, 2000, 1500)), small);
    Album().GetUser()->SetResizeRenderedPrintImage(FALSE);
    EXPECT_EQ(slot->ResampleForOutput(large, CRect(0, 0, 2000, 1500)), large);
}

TEST_F(PrintPicturesTest, TilesShareTheirEdgesSoTheyNeitherOverlapNorLeaveAGap)
{
    // The tile count is the picture size divided by the tile size, rounded up each way: 1000 / 400
    // and 900 / 400 both give 3, so 9 tiles. With 128 they give 8 and 8, so 64.
    EXPECT_EQ(PrintInfoPageItem::GetTiles(CSize(1000, 900), CRect(0, 0, 1000, 900), 400).size(), 9u);
    EXPECT_EQ(PrintInfoPageItem::GetTiles(CSize(1000, 900), CRect(0, 0, 1000, 900), 128).size(), 64u);
    // 777 by 701 pixels do not divide evenly by 8, so the tile edges have to be rounded. That is
    // where gaps and overlaps would come from if each tile rounded its own width.
    const CRect dest(13, 7, 790, 708);
    const auto tiles = PrintInfoPageItem::GetTiles(CSize(1000, 900), dest, 128);
    long long area = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        area += static_cast<long long>(tiles[i].dest.Width()) * tiles[i].dest.Height();
        // Tiles run row by row, eight to a row. The last of each row has no right neighbour, and
        // the tile below number i is number i + 8.
        if ((i + 1) % 8 != 0) {
            EXPECT_EQ(tiles[i].dest.right, tiles[i + 1].dest.left) << i;
        }
        if (i + 8 < tiles.size()) {
            EXPECT_EQ(tiles[i].dest.bottom, tiles[i + 8].dest.top) << i;
        }
    }
    // The shared edges and this sum work together: with neighbours touching, the areas add up to
    // 777 * 701 = 544677 only if the tiles fill the rectangle and nothing more.
    EXPECT_EQ(area, static_cast<long long>(dest.Width()) * dest.Height());

    // Drawn on a page, with large tiles and with the small ones of a device without a width,
    // the picture covers its rectangle exactly.
    for (const bool withoutWidth : {false, true}) {
        InstalledTestPrinter printer(PrinterMeasures{300, CSize(1000, 1000), CPoint(0, 0), withoutWidth});
        HDC context = printer.Get().CreatePrinterDC(true);
        CDC dc;
        dc.Attach(context);
        ASSERT_GT(dc.StartDoc(u"tiles"), 0);
        dc.StartPage();
        PrintInfoPageItem::DrawBitmap(&dc, Solid(CSize(1000, 900), RGB(250, 0, 0)), dest);
        dc.EndPage();
        dc.EndDoc();
        // The context is detached before it is deleted, because the CDC would otherwise delete the
        // same handle again when it goes out of scope.
        dc.Detach();
        ::DeleteDC(context);
        ASSERT_EQ(printer.Get().pages->size(), 1u);
        const QImage& page = printer.Get().pages->front();
        int notRed = 0;
        for (int y = dest.top; y < dest.bottom; ++y)
            for (int x = dest.left; x < dest.right; ++x)
                notRed += qRed(page.pixel(x, y)) < 200 ? 1 : 0;
        EXPECT_EQ(notRed, 0) << withoutWidth;
        // The right and bottom of a rectangle lie just outside it, so column 790 and row 708 must
        // still be paper, as must column 12 on the left.
        EXPECT_EQ(At(page, dest.right, dest.top + 5), 0xFFFFFFu);
        EXPECT_EQ(At(page, dest.left - 1, dest.top + 5), 0xFFFFFFu);
        EXPECT_EQ(At(page, dest.left + 5, dest.bottom), 0xFFFFFFu);
    }
}

TEST_F(PrintPicturesTest, AnEmptySlotIsGreyOnlyInAPreviewOfTheItemsPage)
{
    AlbumItem* photo = AddPhoto(CSize(40, 30), RGB(0, 0, 250));
    Kernel::CPtr<PrintInfo> job = NewJob();
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(photo);
    job->SetItems(items, TRUE);
    // Two cells for one photo leave slot 1 empty, and that is the slot whose centre is read.
    job->SetRowsColumns(1, 2);
    // Plays one print run by hand, in the order a view would: prepare, start the document and
    // page, print, end them, then end printing. The preview flag has to be in the print info
    // before OnPreparePrinting sees it.
    const auto drawn = [&](BOOL preview, BOOL itemsPage) {
        // front() below would otherwise return the page of the first run each time.
        m_printer->Get().pages->clear();
        job->SetItemsPageActive(itemsPage);
        CPrintInfo info;
        info.m_bPreview = preview;
        job->OnPreparePrinting(&info);
        HDC context = job->CreatePrinterDC();
        CDC dc;
        dc.Attach(context);
        dc.StartDoc(u"preview");
        dc.StartPage();
        // Print pages count from 1, whereas the same page is GetPageAt(0) below.
        info.m_nCurPage = 1;
        job->OnPrint(&dc, &info);
        dc.EndPage();
        dc.EndDoc();
        job->OnEndPrinting(&dc, &info);
        dc.Detach();
        ::DeleteDC(context);
        const CRect empty = job->GetPageAt(0)->GetItemAt(1)->GetOutputRect();
        return At(m_printer->Get().pages->front(), empty.CenterPoint().x, empty.CenterPoint().y);
    };
    // Grey needs both conditions. A preview with another page active and a real print with the
    // items page active each leave the paper white.
    EXPECT_EQ(drawn(TRUE, TRUE), 0xD5D5D5u);
    EXPECT_EQ(drawn(TRUE, FALSE), 0xFFFFFFu);
    EXPECT_EQ(drawn(FALSE, TRUE), 0xFFFFFFu);
}

// One black photo fills a one-cell sheet. Its picture, shadow and captions are found again in the
// printed page by brightness, at places worked out from the cell's own measures.
TEST_F(PrintPicturesTest, AContactSheetCellShowsItsDateAndTitleBelowThePictureAndItsShadow)
{
    AlbumItem* photo = AddPhoto(CSize(400, 300), RGB(0, 0, 0));
    Kernel::CPtr<PrintInfo> job = NewJob();
    job->ResetToDefaults();
    job->SetRowsColumns(1, 1);
    job->SetScaleUp(TRUE);
    const std::vector<QImage> pages = PrintOnTestPrinter(*job, m_printer->Get());
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    // The picture fills the width less the shadow; what lies below it is the shadow, then text.
    auto* cell = static_cast<ContactSheetPageItem*>(job->GetPageAt(0)->GetItemAt(0));
    PrintInfoCacheItem* entry = job->GetCache()->Get(photo);
    CRect picture;
    ASSERT_TRUE(cell->GetImageRectWithCaptions(entry, picture));
    const ContactSheetPageItem::Measures measures = cell->GetMeasures(entry);
    // Caption lines are the fonts' heights on the printer with their leading, 7 and 10 points at 300 dpi.
    EXPECT_GT(measures.dateLine, 29);
    EXPECT_GT(measures.titleLine, 42);
    EXPECT_EQ(picture.Width(), 2400 - measures.shadow.cx);
    // The picture with its shadow fills the cell from edge to edge, the shadow inside it.
    EXPECT_EQ(picture.left, 0);
    EXPECT_EQ(picture.right + measures.shadow.cx, 2400);
    EXPECT_LT(qRed(page.pixel(picture.right + 1, picture.CenterPoint().y)), 250);
    EXPECT_LT(qRed(page.pixel(picture.CenterPoint().x, picture.CenterPoint().y)), 20);
    // Two pixels below the picture is still shade, while one pixel past the depth of the shadow
    // must be paper again.
    const int shade = qRed(page.pixel(picture.CenterPoint().x, picture.bottom + 2));
    EXPECT_LT(shade, 250);
    EXPECT_GT(qRed(page.pixel(picture.CenterPoint().x, picture.bottom + measures.shadow.cy + 1)), 250);
    // Counts the pixels darker than half brightness in a band of the given height, over the first
    // 600 pixels from the left of the picture. More than 50 of them are taken as a line of text.
    const auto darkInBand = [&](int top, int height) {
        int dark = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = picture.left; x < picture.left + 600; ++x)
                dark += qRed(page.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    // Downwards a cell holds the picture, the shadow, a gap, the date line, another gap and the
    // title line. The bands start below the shadow so that its dark pixels are not counted as
    // text.
    const int dateTop = picture.bottom + measures.shadow.cy + measures.captionGap;
    EXPECT_GT(darkInBand(dateTop, measures.dateLine), 50);
    EXPECT_GT(darkInBand(dateTop + measures.dateLine + measures.captionGap, measures.titleLine), 50);
    // AddPhoto sets no date on the photo, and the caption made for it must not contain the text
    // -1.
    EXPECT_EQ(ContactSheetPageItem::FormatDate(*photo).Find(u"-1"), -1);
}

// The cache starts with room for 50 entries, so the 51st item pushes one out. The loose items name
// a file that does not exist, yet each still gets an entry, which is all this test needs.
TEST_F(PrintPicturesTest, TheCacheDropsTheLeastRecentlyUsedAndNeverTheEntryJustMade)
{
    Kernel::CPtr<PrintInfo> job = NewJob();
    PrintInfoCache& cache = *job->GetCache();
    const CTypedPtrArray<CPtrArray, AlbumItem*> items = LooseItems(51);
    PrintInfoCacheItem* first = cache.Get(items[0]);
    EXPECT_EQ(cache.Get(items[0]), first);
    for (int i = 1; i < 51; ++i) {
        PrintInfoCacheItem* made = cache.Get(items[i]);
        // Read after the entry has been put in, which matters for the last round: the cache is
        // then over its limit and must drop items[0], not the entry it is about to return.
        EXPECT_EQ(made->GetAlbumItem(), items[i]);
    }
    EXPECT_EQ(cache.GetCount(), 50);
    EXPECT_FALSE(cache.Contains(items[0]));
    EXPECT_TRUE(cache.Contains(items[50]));
    // The one looked up again survives the next one made.
    cache.Get(items[1]);
    // items[1] was the oldest until the lookup before this made it the newest. Bringing items[0]
    // back therefore pushes out items[2], which is now the oldest.
    cache.Get(items[0]);
    EXPECT_TRUE(cache.Contains(items[1]));
    EXPECT_FALSE(cache.Contains(items[2]));
    // The maximum only grows.
    cache.SetMaximum(60);
    cache.SetMaximum(10);
    EXPECT_EQ(cache.GetMaximum(), 60);
}

TEST_F(PrintPicturesTest, APreviewLoadsLargePhotosSmallAndPrintingLoadsThemWhole)
{
    AlbumItem* large = AddPhoto(CSize(4000, 3000), RGB(10, 200, 10));
    AlbumItem* small = AddPhoto(CSize(100, 80), RGB(10, 200, 10));
    Kernel::CPtr<PrintInfo> job = NewJob();
    // Set before the first lookup, because the mode at the time of loading decides how large the
    // picture is read.
    job->SetPreviewing(TRUE);
    PrintInfoCache& cache = *job->GetCache();
    PrintInfoCacheItem* entry = cache.Get(large);
    ASSERT_NE(entry->GetBitmap(), nullptr);
    // 4000 by 3000 is brought down to 120 by 90 with its shape kept. The 100 by 80 photo is
    // smaller than that already, so it is loaded whole even in a preview.
    EXPECT_EQ(CSize(entry->GetBitmap()->GetWidth(), entry->GetBitmap()->GetHeight()), CSize(120, 90));
    EXPECT_FALSE(entry->IsFullResolution());
    EXPECT_TRUE(cache.Get(small)->IsFullResolution());
    // Leaving the preview drops only the entries that were loaded small, so the next lookup reads
    // them again at 4000 pixels. The pointer in entry belongs to a dropped entry from here on and
    // must not be used.
    job->SetPreviewing(FALSE);
    EXPECT_FALSE(cache.Contains(large));
    EXPECT_TRUE(cache.Contains(small));
    EXPECT_EQ(cache.Get(large)->GetBitmap()->GetWidth(), 4000);
}

// A photo whose file was cut short after it was added loads as an unreadable one: its entry has
// no picture to print, while the whole photo beside it has its own.
TEST_F(PrintPicturesTest, APhotoCutShortHasNoPictureToPrint)
{
    AlbumItem* cut = AddPhoto(CSize(1200, 900), RGB(200, 30, 30));
    AlbumItem* whole = AddPhoto(CSize(1200, 900), RGB(30, 30, 200));
    const std::string path = cut->GetStatus()->GetFileName().ToUtf8();
    // Only the file changes; the item's status still says 1200 by 900. The cache has to find out
    // from the loading itself, and must give null and not a half-filled picture.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    Kernel::CPtr<PrintInfo> job = NewJob();
    PrintInfoCache& cache = *job->GetCache();
    EXPECT_EQ(cache.Get(cut)->GetBitmap(), nullptr);
    ASSERT_NE(cache.Get(whole)->GetBitmap(), nullptr);
    EXPECT_EQ(cache.Get(whole)->GetBitmap()->GetWidth(), 1200);
}

// The photo is pure red with an alpha of 0. Its colour must not reach the paper, so the loaded
// bitmap has to be white where the file is transparent.
TEST_F(PrintPicturesTest, TransparentAreasOfAPicturePrintWhite)
{
    AlbumItem* clear = AddPhoto(CSize(30, 20), RGB(255, 0, 0), 96, true, 0);
    Kernel::CPtr<PrintInfo> job = NewJob();
    const Kernel::CPtr<LtUserMemBitmap> bitmap = job->GetCache()->Get(clear)->GetBitmap();
    ASSERT_NE(bitmap, nullptr);
    // The pixel in the middle, row 10 of 20 and column 15 of 30. The step comes from the bitmap's
    // own depth, so it fits whether the cache holds 24 or 32 bits a pixel.
    const BYTE* pixel = bitmap->GetScanLine(10) + 15 * (bitmap->GetBitsPerPixel() / 8);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[2], 255);
    // TRUE asks for the size with the quarter turn, so 30 by 20 is given as 20 by 30.
    EXPECT_EQ(job->GetCache()->Get(clear)->GetImageSize(TRUE), CSize(20, 30));
}

} // namespace
