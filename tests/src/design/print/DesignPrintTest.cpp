// Printing the open design: the render resolution and the tiles of a page, the job's pages and
// previews, and the view's design print operation through the print sheet onto a test printer.
#include "platform/gdi/DC.h"
#include "resources/ResourceIds.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignPagePreserve.h"
#include "src/design/print/DesignViewPrinting.h"
#include "src/design/print/XmlDesignPrintDlg.h"
#include "src/design/print/XmlDesignPrintInfo.h"
#include "src/design/print/XmlDesignPrintItem.h"
#include "src/design/render/XmlDesignASyncRenderer.h"
#include "src/design/render/XmlDesignDrawObject.h"
#include "src/design/render/XmlDesignImageDrawObject.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/output/PrintDlgPages.h"
#include "src/settings/CurrentUser.h"
#include "src/views/LumivaultView.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/src/output/TestPrinter.h"
#include "tests/support/DesignCanvasFrame.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Tests design printing at three levels: the plain arithmetic of resolutions and tiles, the print
// job with its item per page and its preview renderer, and the whole way from
// LumivaultView::PrintDesign through the sheet to page images. The fixture installs a printer of
// 100 dpi, and each test opens the design it needs. A job is not handed the design but finds the
// open one, so the design has to be open before NewJob or PrintDesign is called. g_answer stands
// in for the user at the print sheet.
const bool g_qt = TestSupport::UseQtHost();

// --- Render resolution and tiles -----------------------------------------------------------

TEST(DesignPrintGeometry, TheRenderResolutionCapsTheLargerAxisAt300AndKeepsTheRatio)
{
    // Both axes shrink by the factor that brings the larger one to 300: for 360 x 720 that is 300
    // / 720, so 360 becomes 150. A printer of 200 x 200 is below the cap and is not scaled up.
    const struct {
        CSize printer, render;
    } cases[] = {{{600, 600}, {300, 300}}, {{600, 300}, {300, 150}}, {{1200, 600}, {300, 150}},
                 {{360, 720}, {150, 300}}, {{200, 200}, {200, 200}}, {{300, 1200}, {75, 300}}};
    for (const auto& c : cases) {
        XmlDesignPrintItem item(nullptr);
        item.SetOutputResolution(c.printer);
        EXPECT_EQ(item.GetRenderDpi(), c.render) << c.printer.cx << " x " << c.printer.cy;
    }
}

TEST(DesignPrintGeometry, APageIsCutIntoTilesOf200PrinterPixelsColumnByColumn)
{
    // Columns and rows are rounded up and the last tile takes what is left. 5100 pixels are 25
    // full columns and one of 100, so 26, while 6600 is exactly 33 rows and the last one keeps its
    // full 200. A page smaller than a tile is a single tile.
    const struct {
        CSize printer;
        int columns, rows, lastWidth, lastHeight;
    } cases[] = {{{1000, 450}, 5, 3, 200, 50}, {{5100, 6600}, 26, 33, 100, 200}, {{199, 1}, 1, 1, 199, 1}};
    for (const auto& c : cases) {
        // Printer, render and design size are equal here, so the cutting is tested apart from the
        // mapping between the three.
        const auto tiles = ComputeDesignPrintTiles(c.printer, c.printer, c.printer, XmlDesignPrintItem::TileSide);
        // This has to stop the test on failure, since back() on an empty list is undefined.
        ASSERT_EQ(static_cast<int>(tiles.size()), c.columns * c.rows) << c.printer.cx;
        EXPECT_EQ(tiles.back().printer.Width(), c.lastWidth);
        EXPECT_EQ(tiles.back().printer.Height(), c.lastHeight);
        // Column by column: the second tile lies under the first.
        if (c.rows > 1) {
            EXPECT_EQ(tiles[1].printer.TopLeft(), CPoint(0, 200));
        }
    }
}

TEST(DesignPrintGeometry, TilesCoverEveryPrinterAndRenderPixelExactlyOnce)
{
    // Scales that do not divide evenly, where mapping each tile on its own would gap or overlap.
    const struct {
        // With 1000 printer pixels on 333 render pixels, the tile edge at 200 falls at 66.6. The
        // tiles on both sides must round it to the same pixel, or a render column is lost or drawn
        // twice.
        CSize printer, render, design;
    } cases[] = {{{1000, 450}, {333, 151}, {240000, 108000}}, {{1275, 1650}, {638, 825}, {612000, 792000}},
                 {{601, 399}, {601, 399}, {144240, 95760}}};
    for (const auto& c : cases) {
        // One counter per pixel, stored row by row. After all tiles have added 1 to what they
        // cover, 0 means a gap and 2 an overlap.
        std::vector<int> printer(static_cast<std::size_t>(c.printer.cx * c.printer.cy), 0);
        std::vector<int> render(static_cast<std::size_t>(c.render.cx * c.render.cy), 0);
        long long designArea = 0;
        for (const DesignPrintTile& tile : ComputeDesignPrintTiles(c.printer, c.render, c.design, 200)) {
            // Right and bottom are exclusive, so two neighbours share an edge coordinate without
            // counting a pixel twice.
            for (int y = tile.printer.top; y < tile.printer.bottom; ++y)
                for (int x = tile.printer.left; x < tile.printer.right; ++x)
                    ++printer[static_cast<std::size_t>(y * c.printer.cx + x)];
            for (int y = tile.device.top; y < tile.device.bottom; ++y)
                for (int x = tile.device.left; x < tile.device.right; ++x)
                    ++render[static_cast<std::size_t>(y * c.render.cx + x)];
            // A counter per design unit would need far too much memory (240000 x 108000 is about
            // 26 billion), so the areas are summed instead, in long long because such a product
            // does not fit in 32 bits.
            designArea += static_cast<long long>(tile.design.Width()) * tile.design.Height();
        }
        EXPECT_TRUE(std::all_of(printer.begin(), printer.end(), [](int n) { return n == 1; })) << c.printer.cx;
        EXPECT_TRUE(std::all_of(render.begin(), render.end(), [](int n) { return n == 1; })) << c.render.cx;
        EXPECT_EQ(designArea, static_cast<long long>(c.design.cx) * c.design.cy);
    }
}

// --- The job, its previews and its printing -----------------------------------------------

// A calendar whose Calendar Properties answers a whole year.
INT_PTR WholeYear(COleDateTime& start, COleDateTime& end)
{
    // The end month counts, so these two dates give twelve months, one printed page for each.
    start = COleDateTime(2027, 1, 1, 0, 0, 0);
    end = COleDateTime(2027, 12, 1, 0, 0, 0);
    return IDOK;
}

// Tests put lambdas with captures in here, while the installed sheet runner is the plain function
// AnswerSheet, which forwards to it. Calling it while empty would throw std::bad_function_call, so
// PrintDesign fills in a default first.
std::function<INT_PTR(XmlDesignPrintDlg&, PrintDlgGeneral&)> g_answer;

INT_PTR AnswerSheet(XmlDesignPrintDlg& sheet, PrintDlgGeneral& general) { return g_answer(sheet, general); }

class DesignPrintTest : public DesignLibraryFixture {
protected:
    void SetUp() override
    {
        UseShippedBuild();
        PrinterMeasures measures;
        // 850 x 1100 pixels at 100 dpi are 8.5 x 11 inches, upright. 100 dpi is below the cap of
        // 300, so the render resolution equals the printer's in the tests of this fixture.
        measures.dpi = 100;
        measures.printable = CSize(850, 1100);
        printer.emplace(measures);
        DesignViewPrinting::Install();
        DesignViewPrinting::SetDesignSheetRunner(&AnswerSheet);
    }
    void TearDown() override
    {
        // These hooks outlive the fixture, so they would still be in force in the next test.
        // g_answer may also hold references to locals of a test body that has already ended.
        DesignViewPrinting::SetDesignSheetRunner(nullptr);
        XmlDesignWizard::SetCalendarMonthsAsker(nullptr);
        g_answer = nullptr;
        // The design goes before the printer, the reverse of the order in which they were set up.
        frame.reset();
        printer.reset();
    }
    // A photo album of three pages, the second one without photos.
    void OpenAlbum()
    {
        frame.emplace();
        ASSERT_TRUE(frame->prepared);
        // An index of -1 leaves a slot without a photo, so page "Two" keeps two empty
        // placeholders, which the label test relies on.
        frame->AddPage(u"Album Two Photos", {0, 1}, u"One");
        frame->AddPage(u"Album Two Photos", {-1, -1}, u"Two");
        frame->AddPage(u"Album One Photo", {2}, u"Three");
    }
    // A calendar of the whole year.
    void OpenCalendar()
    {
        frame.emplace();
        // Set before the wizard is prepared, because the preparation asks for the months.
        XmlDesignWizard::SetCalendarMonthsAsker(&WholeYear);
        // The frame's own design goes first: one design is open at a time.
        frame->wizard.reset();
        // The assignment alone would not do: it builds the new wizard while the old one is still
        // alive and destroys the old one only afterwards.
        frame->wizard = std::make_unique<XmlDesignWizard>(u"Calendar", DesignKindCalendar, CPtrArray(), CPtrArray(), CPtrArray());
        ASSERT_TRUE(frame->wizard->Prepare());
        ASSERT_TRUE(frame->wizard->PrepareCalendar());
        XmlDesignPagePreserve preserve;
        frame->wizard->FlowTemplate(u"Classic Calendar", preserve);
        // The pages come from the template, so this makes sure that there is a first page to
        // activate.
        ASSERT_GT(frame->wizard->GetPageCount(), 0);
        frame->wizard->SetActivePage(frame->wizard->GetPageAt(0));
    }
    // Prints through the view's design print operation, the sheet answered OK, as pictures.
    std::vector<QImage> PrintDesign(int kind)
    {
        // Pictures from an earlier print are dropped, so the list returned belongs to this run
        // alone.
        printer->Get().pages->clear();
        if (!g_answer)
            g_answer = [](XmlDesignPrintDlg&, PrintDlgGeneral&) -> INT_PTR { return IDOK; };
        LumivaultView view;
        view.PrintDesign(kind);
        // Returned as a copy, which the next run's clear() does not touch.
        return *printer->Get().pages;
    }
    Kernel::CPtr<XmlDesignPrintInfo> NewJob()
    {
        Kernel::CPtr<XmlDesignPrintInfo> job(new XmlDesignPrintInfo);
        job->ResetToDefaults();
        int range[2] = {0, 0};
        job->GetPageRange(range);
        return job;
    }

    std::optional<InstalledTestPrinter> printer;
    std::optional<TestSupport::DesignCanvasFrame> frame;
};

TEST_F(DesignPrintTest, TheJobIsAlwaysOfDesignPagesOneItemAPageAtThePrintersResolution)
{
    OpenAlbum();
    Kernel::CPtr<XmlDesignPrintInfo> job = NewJob();
    // Both calls try to make the job something else, a contact sheet and then a job of no items.
    // Neither may take hold: the layout stays Design and the pages still follow the design.
    job->SetLayoutKind(PrintInfo::ContactSheet);
    job->SetItems(CTypedPtrArray<CPtrArray, AlbumItem*>(), TRUE);
    EXPECT_EQ(job->GetLayoutKind(), PrintInfo::Design);
    ASSERT_EQ(job->GetPageCount(), frame->wizard->GetPageCount());
    for (int i = 0; i < job->GetPageCount(); ++i) {
        ASSERT_EQ(job->GetPageAt(i)->GetItemCount(), 1);
        XmlDesignPrintItem* item = job->GetDesignItemAt(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetDesignPage(), frame->wizard->GetPageAt(i));
        EXPECT_EQ(item->GetRenderDpi(), CSize(100, 100));
    }
    // Stored and read back under its own run-time class, with nothing of its own.
    CMemFile file;
    {
        // The archive buffers what it writes and flushes when it is destroyed at the end of this
        // block. Only then can the file be read from the start.
        CArchive out(&file, CArchive::store);
        out.WriteObject(job.GetPtr());
    }
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    // ReadObject creates the object from the class stored with it, so the cast shows that the
    // derived class came back. No smart pointer takes the result, hence the Release at the end.
    auto* read = dynamic_cast<XmlDesignPrintInfo*>(in.ReadObject(RUNTIME_CLASS(XmlDesignPrintInfo)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetLayoutKind(), PrintInfo::Design);
    read->Release();
}

TEST_F(DesignPrintTest, OfTwoPreviewsOfAPageArrivingOutOfOrderTheNewerIsKept)
{
    OpenAlbum();
    Kernel::CPtr<XmlDesignPrintInfo> job = NewJob();
    XmlDesignPrintItem* item = job->GetDesignItemAt(0);
    ASSERT_NE(item, nullptr);
    XmlDesignWizardPage::DrawObjects objects;
    frame->wizard->GetPageAt(0)->GetDrawObjects(objects);
    XmlDesignRenderer::DrawObjects plain;
    // The renderer takes bare pointers. The smart pointers in objects stay in scope until the test
    // ends.
    for (const auto& object : objects)
        plain.push_back(object.GetPtr());
    // Two requests differ only in their width, so the width of the item's preview tells which one
    // was kept. The owner key ties the finished picture to this item.
    const auto request = [&](int width) {
        XmlDesignRendererInfo info(CSize(576000, 576000), CRect(0, 0, width, width), CRect(0, 0, 576000, 576000), 0, 0, 0,
                                   72000, 0, nullptr);
        return new XmlDesignASyncRendererRequest(plain, info, item->GetOwnerKey());
    };
    // Both made in the same instant; the newer arrives first.
    XmlDesignASyncRendererRequest* older = request(30);
    // Newer means made later, so the order of these two lines matters. With equal times, the order
    // of creation has to decide.
    XmlDesignASyncRendererRequest* newer = request(60);
    // With false the picture is there when AddRequest returns, so the next line can look at it
    // without waiting.
    job->GetRenderer()->AddRequest(newer, false);
    ASSERT_TRUE(item->GetPreviewBitmap());
    EXPECT_EQ(item->GetPreviewBitmap()->GetWidth(), 60);
    job->GetRenderer()->AddRequest(older, false);
    EXPECT_EQ(item->GetPreviewBitmap()->GetWidth(), 60) << "the older preview replaced the newer";
    EXPECT_EQ(item->GetPreviewBitmap()->GetBitsPerPixel(), 32);
}

TEST_F(DesignPrintTest, APhotoAlbumPrintsItsPagesLandscapeAndACalendarItsTwelveMonthsUpright)
{
    const struct {
        int kind;
        bool landscape;
    } cases[] = {{DesignKindPhotoAlbum, true}, {DesignKindCalendar, false}};
    for (const auto& c : cases) {
        if (c.kind == DesignKindCalendar)
            OpenCalendar();
        else
            OpenAlbum();
        // Read before the job, because the album turns the paper to landscape for its own run and
        // that must not reach the printer's stored settings.
        const short before = printer->Get().GetDevMode().dmOrientation;
        const std::vector<QImage> pages = PrintDesign(c.kind);
        ASSERT_EQ(static_cast<int>(pages.size()), frame->wizard->GetPageCount()) << c.kind;
        // The check above compares with the design itself and would pass for a calendar with too
        // few pages, so twelve is asked for separately.
        if (c.kind == DesignKindCalendar) {
            EXPECT_EQ(pages.size(), 12u);
        }
        // When this variable names a folder, the pages are written there to be looked at. The
        // checks do not depend on it.
        if (const char* dump = std::getenv("DESIGN_PRINT_DUMP"))
            for (std::size_t i = 0; i < pages.size(); ++i)
                pages[i].save(QString::fromUtf8(dump) + QString("/page-%1-%2.png").arg(c.kind).arg(i));
        for (const QImage& page : pages) {
            EXPECT_EQ(page.width() > page.height(), c.landscape) << c.kind;
            // The page is drawn: most of the paper is no longer blank.
            int blank = 0;
            // Every tenth pixel in both directions is sampled, and fewer than half of the samples
            // may be white. A page of 1100 x 850 gives 110 * 85 = 9350 samples, so the limit is
            // 4675. The mask drops the alpha byte, so that only the colour counts.
            for (int y = 0; y < page.height(); y += 10)
                for (int x = 0; x < page.width(); x += 10)
                    blank += (page.pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu ? 1 : 0;
            EXPECT_LT(blank, page.width() * page.height() / 100 / 2) << c.kind;
        }
        // The printer's own settings stay as they were.
        EXPECT_EQ(printer->Get().GetDevMode().dmOrientation, before);
        frame.reset();
    }
}

TEST_F(DesignPrintTest, EachDrawObjectRendersOncePerPageAndTheNextPageReleasesThePreviousTile)
{
    OpenAlbum();
    Kernel::CPtr<XmlDesignPrintInfo> job = NewJob();
    // Without previewing the page is rendered and printed in tiles during the call. With it, the
    // rendering picture could be drawn instead.
    job->SetPreviewing(FALSE);
    HDC printerDc = job->CreatePrinterDC();
    ASSERT_NE(printerDc, nullptr);
    CDC dc;
    // The CDC would delete an attached handle in its destructor. The test therefore detaches it at
    // the end and deletes the handle itself, so that it is deleted once.
    dc.Attach(printerDc);
    ASSERT_GT(dc.StartDoc(u"design"), 0);
    dc.StartPage();
    XmlDesignPrintItem* first = job->GetDesignItemAt(0);
    XmlDesignPrintItem* second = job->GetDesignItemAt(1);
    // The steps are called one at a time so that the counts can be read in between. The second
    // page goes through Draw, which must end in the same state by itself.
    first->PrepareDrawObjects();
    ASSERT_FALSE(first->GetDrawObjects().empty());
    // Objects of other classes fail the cast and are left out. The order is kept, so two readings
    // can be compared object by object.
    const auto partsDrawn = [](const XmlDesignWizardPage::DrawObjects& objects) {
        std::vector<int> drawn;
        for (const auto& object : objects)
            if (auto* outline = dynamic_cast<XmlDesignOutlineDrawObject*>(object.GetPtr()))
                drawn.push_back(outline->GetPartsDrawn());
        return drawn;
    };
    const std::vector<int> prepared = partsDrawn(first->GetDrawObjects());
    ASSERT_FALSE(prepared.empty());
    // The parts are already drawn by the preparation, before the first tile is printed.
    EXPECT_TRUE(std::all_of(prepared.begin(), prepared.end(), [](int n) { return n > 0; }));
    first->PrintTiles(&dc);
    // A page of 850 x 1100 pixels is cut into 5 x 6 = 30 tiles, so rendering for each tile could
    // repeat the same work up to 30 times.
    EXPECT_EQ(partsDrawn(first->GetDrawObjects()), prepared) << "a tile rendered an object again";
    first->ReleaseDrawObjects();
    // Releasing the draw objects does not release the bitmap the tiles were printed from. That
    // stays until the next page is drawn.
    EXPECT_TRUE(first->GetPrintBitmap());
    dc.EndPage();
    dc.StartPage();
    second->Draw(&dc, nullptr);
    EXPECT_FALSE(first->GetPrintBitmap()) << "the first page's tile outlived it";
    EXPECT_TRUE(second->GetPrintBitmap());
    EXPECT_TRUE(second->GetDrawObjects().empty()) << "the page kept its draw objects";
    dc.EndPage();
    dc.EndDoc();
    dc.Detach();
    ::DeleteDC(printerDc);
}

TEST_F(DesignPrintTest, AnEmptyPlaceholderPrintsWithoutItsLabel)
{
    OpenAlbum();
    const auto labels = [](const XmlDesignWizardPage::DrawObjects& objects) {
        int count = 0;
        for (const auto& object : objects)
            if (auto* image = dynamic_cast<XmlDesignImageDrawObject*>(object.GetPtr()); image && image->GetPlaceholderLabel())
                ++count;
        return count;
    };
    // The canvas shows the second page's two empty placeholders with their labels.
    XmlDesignWizardPage::DrawObjects canvas;
    frame->wizard->GetPageAt(1)->GetDrawObjects(canvas);
    // Without this 2, the 0 further down would also hold for placeholders that never had a label.
    ASSERT_EQ(labels(canvas), 2);
    Kernel::CPtr<XmlDesignPrintInfo> job = NewJob();
    XmlDesignPrintItem* empty = job->GetDesignItemAt(1);
    empty->PrepareDrawObjects();
    // An empty list would have no labels either, so it is ruled out first.
    ASSERT_FALSE(empty->GetDrawObjects().empty());
    EXPECT_EQ(labels(empty->GetDrawObjects()), 0);
    empty->ReleaseDrawObjects();
}

TEST_F(DesignPrintTest, UntilItsPreviewArrivesAPageShowsTheRenderingPictureCentred)
{
    OpenAlbum();
    Kernel::CPtr<XmlDesignPrintInfo> job = NewJob();
    job->SetPreviewing(TRUE);
    ASSERT_TRUE(job->GetRenderingPicture());
    EXPECT_EQ(job->GetRenderingPicture()->GetWidth(), 400);
    HDC printerDc = job->CreatePrinterDC();
    ASSERT_NE(printerDc, nullptr);
    CDC dc;
    dc.Attach(printerDc);
    printer->Get().pages->clear();
    ASSERT_GT(dc.StartDoc(u"preview"), 0);
    dc.StartPage();
    job->GetDesignItemAt(0)->Draw(&dc, nullptr);
    dc.EndPage();
    dc.EndDoc();
    dc.Detach();
    ::DeleteDC(printerDc);
    ASSERT_EQ(printer->Get().pages->size(), 1u);
    const QImage& page = printer->Get().pages->front();
    if (const char* dump = std::getenv("DESIGN_PRINT_DUMP"))
        page.save(QString::fromUtf8(dump) + "/preview.png");
    // 400 pixels at 96 dpi are 417 printer pixels at 100: a blue disc in the middle of white paper.
    const QColor middle = page.pixelColor(page.width() / 2 - 140, page.height() / 2);
    // The picture reaches about 208 pixels (417 / 2) from the middle. 140 to the left is inside
    // the disc. The point 200 left and 200 up is still inside the picture but about 283 from its
    // centre, so outside the disc.
    EXPECT_GT(middle.blue(), middle.red() + 60);
    EXPECT_EQ(page.pixelColor(page.width() / 2 - 200, page.height() / 2 - 200), QColor(Qt::white)) << "the disc's corner";
    // Together with the next check this brackets the left edge at about 208: white at 230,
    // coloured at 195. A shift of more than about 22 pixels to the left or 13 to the right would
    // fail one of them.
    EXPECT_EQ(page.pixelColor(page.width() / 2 - 230, page.height() / 2), QColor(Qt::white)) << "not centred";
    EXPECT_NE(page.pixelColor(page.width() / 2 - 195, page.height() / 2), QColor(Qt::white)) << "not centred";
}

TEST_F(DesignPrintTest, TheSheetRequestsThePageOnShowFirstAndAgainOnlyAtANewSize)
{
    OpenAlbum();
    // The second page is made active so that "the page on show first" differs from plain page
    // order.
    frame->wizard->SetActivePage(frame->wizard->GetPageAt(1));
    std::vector<INT_PTR> firstKeys, repaintKeys, resizedKeys;
    int startPage = 0;
    g_answer = [&](XmlDesignPrintDlg& sheet, PrintDlgGeneral& general) -> INT_PTR {
        startPage = sheet.GetStartPage();
        sheet.AddPage(&general);
        if (!sheet.Create(nullptr))
            return IDCANCEL;
        auto* job = static_cast<XmlDesignPrintInfo*>(sheet.GetPrintJob());
        // The renderer is held back, so that the queue shows what was asked in which order.
        job->GetRenderer()->Stop();
        // Invalidate marks the view and UpdateWindow paints it at once, so the requests are queued
        // by the next line without a message loop.
        sheet.GetPreviewView()->Invalidate(FALSE);
        sheet.GetPreviewView()->UpdateWindow();
        firstKeys = job->GetRenderer()->GetPendingKeys();
        sheet.GetPreviewView()->Invalidate(FALSE);
        sheet.GetPreviewView()->UpdateWindow();
        repaintKeys = job->GetRenderer()->GetPendingKeys();
        CRect place;
        sheet.GetPreviewView()->GetWindowRect(&place);
        // GetWindowRect answers in screen coordinates, but MoveWindow places a child in those of
        // its parent.
        sheet.ScreenToClient(&place);
        sheet.GetPreviewView()->MoveWindow(place.left, place.top, place.Width() + 120, place.Height() + 120);
        sheet.GetPreviewView()->Invalidate(FALSE);
        sheet.GetPreviewView()->UpdateWindow();
        resizedKeys = job->GetRenderer()->GetPendingKeys();
        // The sheet was opened with Create, not as a modal dialog, so it has to be destroyed here.
        // The queues were copied before that, since the job is not looked at after the sheet has
        // gone.
        sheet.DestroyWindow();
        return IDCANCEL;
    };
    CurrentUser* user = frame->document.GetUser();
    ASSERT_NE(user, nullptr);
    // A known value is set first, so that a cancelled sheet which still wrote its settings back
    // would show.
    user->SetRenderedPrintImageDPIX(150);
    EXPECT_TRUE(PrintDesign(DesignKindPhotoAlbum).empty()) << "Cancel printed";
    EXPECT_EQ(user->GetRenderedPrintImageDPIX(), 150) << "Cancel changed a setting";
    EXPECT_EQ(startPage, 1);
    // A request's key is the address of its design page. Page 1 is expected first because it is on
    // show, then the others in order, 0 and 2.
    const auto key = [&](int i) { return reinterpret_cast<INT_PTR>(frame->wizard->GetPageAt(i)); };
    EXPECT_EQ(firstKeys, (std::vector<INT_PTR>{key(1), key(0), key(2)}));
    EXPECT_EQ(repaintKeys, firstKeys) << "a repaint at the same size asked again";
    // Three keys and not six: the requests for the old size do not stay in the queue beside the
    // new ones.
    EXPECT_EQ(resizedKeys.size(), 3u) << "a new size did not ask for every page";
}

TEST_F(DesignPrintTest, ASecondRequestWhileAJobRunsAndARequestWithoutAWizardDoNothing)
{
    int sheets = 0;
    g_answer = [&](XmlDesignPrintDlg&, PrintDlgGeneral&) -> INT_PTR {
        ++sheets;
        return IDCANCEL;
    };
    {
        // No frame has been opened at this point, so there is no design to print and the view must
        // return before it runs the sheet.
        LumivaultView view;
        view.PrintDesign(DesignKindPhotoAlbum);
    }
    EXPECT_EQ(sheets, 0) << "a sheet without a design";
    OpenAlbum();
    LumivaultView view;
    Kernel::CPtr<XmlDesignPrintInfo> running(new XmlDesignPrintInfo);
    // A job held by the view is enough to count as running. Nothing has to be printing.
    view.SetPrintInfo(running);
    view.PrintDesign(DesignKindPhotoAlbum);
    EXPECT_EQ(sheets, 0) << "a second sheet while a job runs";
    view.SetPrintInfo(nullptr);
    // The same call now gets through, which shows that it was the job, and nothing else, that held
    // the sheet back.
    view.PrintDesign(DesignKindPhotoAlbum);
    EXPECT_EQ(sheets, 1);
}

} // namespace
