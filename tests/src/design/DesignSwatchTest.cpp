// The design gallery: cells of 125 x 95 pixels for a category's objects (collections flattened)
// or the design's own pages, previews rendered visible cells first and again first for the
// cells a scroll shows, a newer preview never replaced by an older one, results of a refilled
// gallery never reaching its new cells, pages deleted without losing the other previews, the
// hover cleared once the pointer has left; the cells' requests (a background alone, a template's
// layout for the page's position) and their drawing (pixel for pixel while the size holds,
// fitted after a resize, a 24-bit result opaque, plain cells' borders).
#include "outside/burn/RegistryKeyTree.h"
#include "outside/burn/XmlObjectDir.h"
#include "outside/uigdi/PhotowellMode.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchCell.h"
#include "src/design/model/XmlDesignBackground.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/render/XmlDesignSyncBitmapCache.h"
#include "src/imaging/BitmapFill.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/DesignCanvasFrame.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;

const bool g_qt = TestSupport::UseQtHost();

// Records the keys of the render results in the order they arrive.
class RecordingSwatch : public XmlDesignSwatch {
public:
    // The keys equal the cell indexes at the time of the request. The list goes on growing when
    // the gallery is refilled or cells move, until a case clears it.
    std::vector<int> results;

protected:
    // The key is noted before the base class handles the message, so a result that the gallery
    // then drops is still recorded. Only messages with wParam 1 are taken to carry a key in
    // lParam.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_XMLDESIGN_RENDER_DONE && wParam == 1)
            results.push_back(static_cast<int>(lParam));
        return XmlDesignSwatch::WindowProc(message, wParam, lParam);
    }
};

// Counts the results it is handed that were made for another cell.
class OwnRequestsCell : public XmlDesignPageSwatchCell {
public:
    using XmlDesignPageSwatchCell::XmlDesignPageSwatchCell;
    // The time stamp serves as the request's identity: what this cell asked for is remembered here
    // and compared in TakeRenderResult. A null request from the base class is passed on without a
    // stamp.
    XmlDesignASyncRendererRequest* MakeRenderRequest(const CRect& pixels) override
    {
        XmlDesignASyncRendererRequest* request = XmlDesignPageSwatchCell::MakeRenderRequest(pixels);
        if (request)
            stamps.insert(request->GetTimeStamp());
        return request;
    }
    // A result whose stamp this cell never gave out was made for another cell. It is counted
    // before the base class sees it, so it counts even if the base class would turn it down.
    void TakeRenderResult(XmlDesignASyncRendererRequest* request, bool copy) override
    {
        if (request && !stamps.count(request->GetTimeStamp()))
            ++foreign;
        XmlDesignPageSwatchCell::TakeRenderResult(request, copy);
    }
    std::set<std::uint64_t> stamps;
    int foreign = 0;
};

// Keeps the worker busy until released; gives up after a minute so a failing case cannot hang.
class HoldingRequest : public XmlDesignASyncRendererRequest {
public:
    // Well above the cell keys 0 to 39 of the largest category, so it cannot be mistaken for a
    // cell in the queue or in the results.
    static constexpr INT_PTR kKey = 1000;
    HoldingRequest() : XmlDesignASyncRendererRequest({}, XmlDesignRendererInfo(), kKey) {}
    // Runs on the worker and blocks it. The wait gives up the lock while it sleeps, so Started and
    // Release can take it, and the condition also covers a release that came before the wait
    // began. It returns false in either case; the scroll case relies on key 1000 not turning up
    // among the results.
    bool Render() override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_started = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::minutes(1), [this] { return m_released; });
        return false;
    }
    // Polled from the test's thread while the worker writes the flag, hence the lock.
    bool Started()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_started;
    }
    // Lets the worker go on when told, or at the latest when the case ends.
    class Release {
    public:
        // Declared inside the test body, the guard is destroyed before TearDown takes the gallery
        // down, so a failed assertion does not leave the worker waiting its full minute.
        explicit Release(HoldingRequest& request) : m_request(&request) {}
        ~Release() { Now(); }
        // Works once. The pointer is cleared afterwards, so the destructor does not touch the
        // request again, which may be gone by then.
        void Now()
        {
            if (!m_request)
                return;
            {
                std::lock_guard<std::mutex> lock(m_request->m_lock);
                m_request->m_released = true;
            }
            m_request->m_changed.notify_all();
            m_request = nullptr;
        }

    private:
        HoldingRequest* m_request;
    };

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_released = false;
};

// One template element per name, alike but for the name. Names go into the XML unescaped, so they
// must be plain text without quotes, ampersands or angle brackets.
std::string Templates(const std::vector<std::string>& names, const std::string& layout = "Album Set")
{
    std::string xml;
    for (const std::string& name : names)
        xml += "<XmlDesignTemplate Name=\"" + name + "\" Background=\"Dawn\" Layout=\"" + layout +
               "\" TitleFont=\"DejaVu Serif\" TitleText=\"Title\" TitleColour=\"Ink\" TitleOpacity=\"Opaque\"/>";
    return xml;
}

// Makes the missing folders first, because opening a file does not. The stream is a temporary, so
// the file is written and closed when the function returns.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>" << text;
}

// The text starts with a line break, so it can be appended to a hive whose last line has none. The
// type is the same 1024 that FindCategory asks the wizard for.
std::string Category(const std::string& name, const std::string& folder)
{
    return "\n[Software\\Orvel\\Lumivault\\6.0\\XmlDesign\\Templates\\Photo Albums\\" + name + "]\n\"Path\"=sz:\"" +
           folder + "\"\n\"Type\"=dword:1024\n";
}

// Expects 32-bit pixels and counts rows from the start of the buffer. The bytes lie in the order
// blue, green, red, so p[2] is the red that RGB takes first; the fourth byte is ignored.
DWORD SurfacePixel(OrvelGDI::CBitmapRC* rc, int x, int y)
{
    DIBSECTION section{};
    ::GetObject(rc->GetBitmap(), sizeof(section), &section);
    const BYTE* p = static_cast<const BYTE*>(section.dsBm.bmBits) + y * section.dsBm.bmWidthBytes + x * 4;
    return RGB(p[2], p[1], p[0]);
}

// The bounding box of the surface's pixels of that colour.
CRect ColourBounds(OrvelGDI::CBitmapRC* rc, COLORREF colour)
{
    CRect bounds(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < rc->GetHeight(); ++y)
        for (int x = 0; x < rc->GetWidth(); ++x)
            if (SurfacePixel(rc, x, y) == colour)
                bounds = CRect(std::min<int>(bounds.left, x), std::min<int>(bounds.top, y),
                               std::max<int>(bounds.right, x + 1), std::max<int>(bounds.bottom, y + 1));
    return bounds;
}

// A copy of the shipped library with three categories of photo-album templates: 40 templates;
// collections nested in collections; one template over a multi-layout of three layouts.
class DesignSwatchTest : public DesignLibraryFixture {
protected:
    void SetUp() override
    {
        // The files and keys are added to the copy before the frame is made, so the frame's wizard
        // finds them when it reads the library.
        UseCopy([](const fs::path& library, std::string& hive) {
            std::vector<std::string> many;
            // Adding 100 and dropping the first digit pads to two digits: 7 becomes "107" and then
            // "07".
            for (int i = 0; i < 40; ++i)
                many.push_back("Many " + std::to_string(100 + i).substr(1));
            WriteFile(library / "Templates/Photo Album/Many/templates.xml",
                      "<XmlObjectCollection>" + Templates(many) + "</XmlObjectCollection>");
            // Objects stand before, inside and after the inner collections, so the order shows
            // whether flattening returns to the outer level: A, B, C, D, E in reading order.
            WriteFile(library / "Templates/Photo Album/Nested/templates.xml",
                      "<XmlObjectCollection>" + Templates({"Outer A"}) + "<XmlObjectCollection>" +
                          Templates({"Inner B"}) + "<XmlObjectCollection>" + Templates({"Deep C"}) +
                          "</XmlObjectCollection>" + Templates({"Inner D"}) + "</XmlObjectCollection>" +
                          Templates({"Outer E"}) + "</XmlObjectCollection>");
            // The template's layout is not a single layout but the name of the multi-layout
            // written next.
            WriteFile(library / "Templates/Photo Album/Trio/templates.xml",
                      "<XmlObjectCollection>" + Templates({"Trio"}, "Three Set") + "</XmlObjectCollection>");
            WriteFile(library / "Multi Layouts/Photo Album/three.xml",
                      "<XmlObjectCollection><XmlDesignMultiLayout Name=\"Three Set\"><XmlDesignLayout Name=\"Album "
                      "One Photo\"/><XmlDesignLayout Name=\"Album Two Photos\"/><XmlDesignLayout Name=\"Album Three "
                      "Photos\"/></XmlDesignMultiLayout></XmlObjectCollection>");
            // The path for Nested ends in a slash and the other two do not, so both spellings are
            // exercised.
            hive += Category("Many", "design/Templates/Photo Album/Many") +
                    Category("Nested", "design/Templates/Photo Album/Nested/") +
                    Category("Trio", "design/Templates/Photo Album/Trio");
        });
        frame = std::make_unique<TestSupport::DesignCanvasFrame>();
        ASSERT_TRUE(frame->prepared);
        // Page i is given photo index i, so each page has a photo of its own. The case about
        // loaded photos relies on it: photo 1 may touch page 1 only.
        for (int i = 0; i < 3; ++i)
            frame->AddPage(u"Album Two Photos", {i % 3, -1});
    }
    void TearDown() override
    {
        // The gallery's window is a child of frame->parent, so the gallery goes first.
        swatch.reset();
        frame.reset();
    }

    // Looks only at direct children of the type's tree and compares the full name. A missing tree
    // skips the loop and ends in the same failure and null as a missing name.
    RegistryKeyTree* FindCategory(const CString& name) const
    {
        RegistryKeyTree* tree = frame->wizard->GetTemplateKeyTree(1024);
        for (int i = 0; tree && i < tree->GetNumChildren(); ++i)
            if (tree->GetChild(i)->GetName() == name)
                return tree->GetChild(i);
        ADD_FAILURE() << name.ToUtf8();
        return nullptr;
    }
    // Two columns, three rows show.
    RecordingSwatch& Show(CSize size = CSize(300, 250))
    {
        // Two cells of 125 fit into a width of 300 and a third would need 375. A height of 250
        // holds two rows of 95 and part of a third, so cells 0 to 5 count as visible.
        swatch = std::make_unique<RecordingSwatch>();
        swatch->Create(&frame->parent, CRect(CPoint(0, 0), size), WS_CHILD | WS_VISIBLE, 341);
        return *swatch;
    }
    // Tells that each cell has some preview, not that it is the latest, and it is true for an
    // empty gallery. Cases therefore check the cell count separately.
    bool AllRendered() const
    {
        for (int i = 0; i < swatch->GetCellCount(); ++i)
            if (!swatch->GetCell(i)->GetPreview())
                return false;
        return true;
    }
    // Reads the design object of each cell without a check, so it is meant for a gallery filled
    // from a directory.
    std::vector<std::string> CellNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < swatch->GetCellCount(); ++i)
            names.push_back(swatch->GetCell(i)->GetDesignObject()->GetName().ToUtf8());
        return names;
    }

    std::unique_ptr<TestSupport::DesignCanvasFrame> frame;
    std::unique_ptr<RecordingSwatch> swatch;
};

TEST_F(DesignSwatchTest, RendersTheVisibleCellsFirstAndAgainAfterAScroll)
{
    RecordingSwatch& gallery = Show();
    gallery.FillFromDirectory(FindCategory(u"Many"));
    ASSERT_EQ(40, gallery.GetCellCount());
    int first = 0, last = 0;
    gallery.GetMode()->GetLayout()->GetVisibleRange(first, last);
    ASSERT_EQ(0, first);
    ASSERT_EQ(5, last);
    // The worker is held right after the visible cells, so the scroll meets a known queue
    // however fast this machine renders.
    auto* hold = new HoldingRequest;
    HoldingRequest::Release release(*hold);
    gallery.GetPreviewRenderer()->AddRequest(hold, true);
    // The held request was added last, behind all 40 cells. Naming its key after the six visible
    // ones brings it forward to seventh place, so the worker renders cells 0 to 5 and then stops.
    gallery.GetPreviewRenderer()->Prioritise({0, 1, 2, 3, 4, 5, HoldingRequest::kKey});
    TestSupport::PumpMessagesUntil([&] { return gallery.results.size() >= 6 && hold->Started(); });
    ASSERT_TRUE(hold->Started());
    // The visible cells first; on a quick machine a few more may have rendered before the hold.
    const std::vector<int> before = gallery.results;
    ASSERT_GE(before.size(), 6u);
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 5}), std::vector<int>(before.begin(), before.begin() + 6));
    // Cells rendered before the hold took effect are left out of the expected queue, which keeps
    // the case independent of the machine's speed.
    const std::set<int> done(before.begin(), before.end());

    // Rows 10 to 12 (cells 20 to 25) come to the front of the queue.
    gallery.ScrollTo(10 * 95 + 4);
    // The newly visible cells come first and the rest keep their old order: 20 to 25, then 6 to
    // 19, then 26 to 39. That makes 34 keys if just the first six were done. The held request is
    // already with the worker, so its key is not pending.
    std::vector<INT_PTR> expected;
    for (int key = 20; key <= 25; ++key)
        if (!done.count(key))
            expected.push_back(key);
    for (int key = 6; key < 40; ++key)
        if ((key < 20 || key > 25) && !done.count(key))
            expected.push_back(key);
    EXPECT_EQ(expected, gallery.GetPreviewRenderer()->GetPendingKeys());

    release.Now();
    TestSupport::PumpMessagesUntil([&] { return AllRendered(); });
    ASSERT_TRUE(AllRendered());
    // What was queued at the scroll rendered in the queue's order.
    EXPECT_EQ(expected, std::vector<INT_PTR>(gallery.results.begin() + before.size(), gallery.results.end()));
}

TEST_F(DesignSwatchTest, KeepsTheNewerOfTwoResultsForOneCell)
{
    RecordingSwatch& gallery = Show();
    gallery.FillFromDirectory(FindCategory(u"Nested"));
    TestSupport::PumpMessagesUntil([&] { return AllRendered(); });
    XmlDesignSwatchCell* cell = gallery.GetCell(1);
    XmlDesignASyncRendererRequest* older = cell->MakeRenderRequest(gallery.GetCellPreviewRect(1));
    XmlDesignASyncRendererRequest* newer = cell->MakeRenderRequest(gallery.GetCellPreviewRect(1));
    ASSERT_TRUE(older && newer);
    // The stamps must rise with the order of creation, since they are what tells the newer result
    // from the older.
    ASSERT_LT(older->GetTimeStamp(), newer->GetTimeStamp());
    // Synchronous requests render here and are handed over before AddRequest returns.
    gallery.GetPreviewRenderer()->AddRequest(newer, false);
    const Kernel::CPtr<LtUserMemBitmap> shown = cell->GetPreview();
    gallery.GetPreviewRenderer()->AddRequest(older, false);
    EXPECT_EQ(shown.GetPtr(), cell->GetPreview().GetPtr());
}

TEST_F(DesignSwatchTest, RefillingLetsNoQueuedResultReachTheNewCells)
{
    RecordingSwatch& gallery = Show();
    gallery.FillFromDirectory(FindCategory(u"Many"));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits without pumping messages, so the finished results stay undelivered while the worker
    // goes on. The time limit ends the loop if fewer than three ever finish.
    while (gallery.GetPreviewRenderer()->GetFinishedCount() < 3 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GE(gallery.GetPreviewRenderer()->GetFinishedCount(), 3);
    // The cells are swapped while those results are waiting. The first keys of the old gallery are
    // valid keys among the five new cells too, so an index check alone would let old pictures
    // through.
    gallery.FillFromDirectory(FindCategory(u"Nested"));
    ASSERT_EQ(5, gallery.GetCellCount());
    // Nothing the new renderer makes counts here: only the old results could arrive.
    gallery.GetPreviewRenderer()->Stop();
    // Delivers whatever was still queued from before the refill; none of it may end up as a
    // preview.
    TestSupport::PumpMessages();
    for (int i = 0; i < gallery.GetCellCount(); ++i)
        EXPECT_FALSE(gallery.GetCell(i)->GetPreview()) << i;
}

TEST_F(DesignSwatchTest, NestedCollectionsShowEveryObjectInOrder)
{
    RecordingSwatch& gallery = Show();
    RegistryKeyTree* nested = FindCategory(u"Nested");
    gallery.FillFromDirectory(nested);
    EXPECT_EQ(std::vector<std::string>({"Outer A", "Inner B", "Deep C", "Inner D", "Outer E"}), CellNames());
    int index = -1;
    EXPECT_TRUE(gallery.FindCellByName(u"Inner D", index));
    EXPECT_EQ(3, index);
    // The lookup is case-sensitive.
    EXPECT_FALSE(gallery.FindCellByName(u"inner d", index));
    EXPECT_TRUE(XmlDesignSwatch::DirectoryContains(nested, u"Deep C"));
    EXPECT_FALSE(XmlDesignSwatch::DirectoryContains(nested, u"Many 01"));
    EXPECT_FALSE(XmlDesignSwatch::DirectoryContains(nullptr, u"Deep C"));

    // Without an active page nothing changes.
    frame->wizard->SetActivePage(nullptr);
    gallery.FillFromDirectory(FindCategory(u"Many"));
    EXPECT_EQ(5, gallery.GetCellCount());
}

TEST_F(DesignSwatchTest, SyncWithPagesDropsADeletedPageAndKeepsTheOtherPreviews)
{
    RecordingSwatch& gallery = Show();
    gallery.SyncWithPages();
    ASSERT_EQ(3, gallery.GetCellCount());
    TestSupport::PumpMessagesUntil([&] { return AllRendered(); });
    ASSERT_TRUE(AllRendered());
    // Holding references keeps both bitmaps alive, so a new bitmap cannot get the same address and
    // pass the pointer comparisons by chance.
    const Kernel::CPtr<LtUserMemBitmap> first = gallery.GetCell(0)->GetPreview();
    const Kernel::CPtr<LtUserMemBitmap> third = gallery.GetCell(2)->GetPreview();
    XmlDesignWizardPage* lastPage = frame->wizard->GetPageAt(2);

    // The middle page goes, so the third page's cell has to move from index 1 + 1 to index 1 and
    // take its preview with it.
    ASSERT_TRUE(frame->wizard->RemovePage(1));
    gallery.SyncWithPages();
    ASSERT_EQ(2, gallery.GetCellCount());
    EXPECT_EQ(lastPage, gallery.GetCell(1)->GetPage());
    EXPECT_EQ(first.GetPtr(), gallery.GetCell(0)->GetPreview().GetPtr());
    EXPECT_EQ(third.GetPtr(), gallery.GetCell(1)->GetPreview().GetPtr());

    // A page added in front gets a new cell; the others move along with theirs.
    Kernel::CPtr<XmlDesignWizardPage> added(new XmlDesignWizardPage);
    added->SetLayout(u"Album One Photo");
    frame->wizard->InsertPage(added.GetPtr(), 0);
    gallery.SyncWithPages();
    ASSERT_EQ(3, gallery.GetCellCount());
    EXPECT_EQ(added.GetPtr(), gallery.GetCell(0)->GetPage());
    // No messages have been pumped since the page was added, so its cell cannot have received a
    // result yet.
    EXPECT_FALSE(gallery.GetCell(0)->GetPreview());
    EXPECT_EQ(first.GetPtr(), gallery.GetCell(1)->GetPreview().GetPtr());
}

TEST_F(DesignSwatchTest, ADeletedCellsQueuedResultsNeverReachTheCellsThatMoveUp)
{
    RecordingSwatch& gallery = Show();
    gallery.FillFromDirectory(FindCategory(u"Nested"));
    TestSupport::PumpMessagesUntil([&] { return AllRendered(); });
    gallery.DeleteAllCells();
    // These references keep the deleted cell alive, so its counter can still be read at the end.
    std::vector<Kernel::CPtr<OwnRequestsCell>> cells;
    for (int i = 0; i < 5; ++i) {
        // The five cells share three pages, so different cells show the same page. What tells
        // their results apart is the time stamp and not the picture.
        cells.emplace_back(new OwnRequestsCell(frame->wizard->GetPageAt(i % 3), nullptr));
        gallery.InsertItem(i, cells.back().GetPtr());
    }
    gallery.StartRendering();
    TestSupport::PumpMessagesUntil([&] { return AllRendered(); });
    // Asks for a second preview of each cell, so that results are under way when the cell is
    // deleted.
    for (int i = 0; i < 5; ++i)
        gallery.RerenderCell(i, false);
    // Whatever has rendered meanwhile waits in the queue, under the keys of the old places.
    gallery.DeleteCell(1);
    ASSERT_EQ(4, gallery.GetCellCount());
    EXPECT_EQ(cells[2].GetPtr(), gallery.GetCell(1));
    // Both counts must reach 0: pending requests are not rendered yet, finished ones are not
    // handed over yet. The extra pump afterwards delivers messages that are still in the queue.
    TestSupport::PumpMessagesUntil([&] {
        return gallery.GetPreviewRenderer()->GetPendingCount() == 0 && gallery.GetPreviewRenderer()->GetFinishedCount() == 0;
    });
    TestSupport::PumpMessages();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(0, cells[i]->foreign) << i;
    EXPECT_TRUE(AllRendered());
}

TEST_F(DesignSwatchTest, APhotoThatLoadedRendersTheCellsOfItsPagesAgain)
{
    RecordingSwatch& gallery = Show();
    gallery.SyncWithPages();
    // Each page shows its photo as the loading picture first, then again once it has loaded.
    const auto settled = [&](std::size_t results) {
        return AllRendered() && gallery.GetPreviewRenderer()->GetPendingCount() == 0 &&
               gallery.GetPreviewRenderer()->GetFinishedCount() == 0 && gallery.results.size() >= results;
    };
    TestSupport::PumpMessagesUntil([&] { return settled(6); });
    ASSERT_TRUE(settled(6));
    for (int key = 0; key < 3; ++key)
        EXPECT_EQ(2, std::count(gallery.results.begin(), gallery.results.end(), key)) << key;

    GUID second = GUID_NULL;
    // The cache knows photos by id, so the id is looked up from the file name of photo 1, the one
    // placed on the second page.
    ASSERT_TRUE(frame->wizard->GetPhotoCache()->GetItemIDFromLiteralPath(
        frame->photos[1]->GetStatus()->GetFileName(TRUE), second));
    gallery.results.clear();
    gallery.OnImagesLoaded({second});
    TestSupport::PumpMessagesUntil([&] { return settled(1); }, 5);
    EXPECT_EQ(std::vector<int>({1}), gallery.results);
    // An empty list of photos asks for nothing, so the results stay at the single key 1.
    gallery.OnImagesLoaded({});
    TestSupport::PumpMessages();
    EXPECT_EQ(std::vector<int>({1}), gallery.results);
}

TEST_F(DesignSwatchTest, LeavingTheGalleryClearsTheHover)
{
    RecordingSwatch& gallery = Show();
    gallery.FillFromDirectory(FindCategory(u"Nested"));
    const CPoint inside = gallery.GetCellPreviewRect(1).CenterPoint();
    gallery.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y));
    ASSERT_EQ(1, gallery.GetSelectTool()->GetHitItem());
    CRect window;
    gallery.GetWindowRect(&window);
    // The pointer is put 40 pixels outside the window and the case sends the gallery no further
    // mouse message, so the gallery has to notice by itself that the pointer has left.
    SetRestingPointer(gallery.GetSafeHwnd(), POINT{window.right + 40, window.bottom + 40});
    const auto start = std::chrono::steady_clock::now();
    TestSupport::PumpMessagesUntil([&] { return gallery.GetSelectTool()->GetHitItem() == -1; }, 5);
    EXPECT_EQ(-1, gallery.GetSelectTool()->GetHitItem());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

TEST_F(DesignSwatchTest, CellsAre125By95WithThePreviewAndBorderInside)
{
    RecordingSwatch& gallery = Show();
    gallery.FillFromDirectory(FindCategory(u"Nested"));
    const CRect cell = gallery.ToPixels(gallery.GetMode()->GetLayout()->GetItemRect(1));
    EXPECT_EQ(CSize(125, 95), cell.Size());
    CRect inner = cell;
    // Four pixels off each side leave a preview area of 117 x 87 inside the cell.
    inner.DeflateRect(4, 4);
    EXPECT_EQ(inner, gallery.GetCellPreviewRect(1));
    EXPECT_EQ(CRect(2, 2, 8, 8), XmlDesignSwatch::InsetBorder(CRect(0, 0, 10, 10)));

    // Cell 0 is selected so that one surface shows both looks, and cell 1 serves as the plain
    // cell.
    gallery.SelectCell(0);
    gallery.GetRenderer()->RenderToSurface(CRect(0, 0, 300, 250));
    OrvelGDI::CBitmapRC* rc = gallery.GetRenderer()->GetRC();
    UiGdi::AlbumContentHelper* helper = gallery.GetContentHelper();
    const CRect selected = gallery.ToPixels(gallery.GetMode()->GetLayout()->GetItemRect(0));
    // A plain cell's border line lies 2 pixels inside it; the selected cell keeps its frame there.
    EXPECT_EQ(helper->GetBorderShadowColour(), SurfacePixel(rc, cell.left + 2, cell.CenterPoint().y));
    EXPECT_EQ(helper->GetBorderShadowColour(), SurfacePixel(rc, cell.CenterPoint().x, cell.bottom - 3));
    EXPECT_EQ(helper->GetSelectedColour(), SurfacePixel(rc, selected.left + 2, selected.CenterPoint().y));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), SurfacePixel(rc, cell.left + 1, cell.CenterPoint().y));

    // Three rows of five cells are taller than the window: its scroll bar is the frame area.
    CRect window, client;
    gallery.GetWindowRect(&window);
    gallery.GetClientRect(&client);
    // The window rectangle is in screen coordinates, so the client rectangle is converted before
    // the two are compared.
    gallery.ClientToScreen(&client);
    // Confirms that there is a strip to the right of the client area; without it the point tested
    // next would not lie on a scroll bar.
    ASSERT_LT(client.right, window.right);
    EXPECT_TRUE(gallery.IsInFrameArea(CPoint(window.right - 1, window.CenterPoint().y)));
    EXPECT_FALSE(gallery.IsInFrameArea(client.CenterPoint()));
    EXPECT_FALSE(gallery.IsInFrameArea(CPoint(window.right + 5, window.CenterPoint().y)));
}

TEST_F(DesignSwatchTest, ABackgroundCellRendersOnlyTheBackgroundWithThePagesAspect)
{
    RecordingSwatch& gallery = Show();
    gallery.FillFromDirectory(FindCategory(u"Nested"));
    XmlDesignWizardPage* page = frame->wizard->GetActivePage();
    XmlObject* dawn = frame->wizard->GetBackgroundsDir()->GetObjectFromName(u"Dawn");
    ASSERT_TRUE(dynamic_cast<XmlDesignBackground*>(dawn));
    auto* cell = new XmlDesignPageSwatchCell(page, dawn);
    gallery.InsertItem(0, cell);
    // 117 x 87 is the preview area of a cell. The request is not handed to the renderer, so the
    // case owns and frees it.
    const std::unique_ptr<XmlDesignASyncRendererRequest> request(cell->MakeRenderRequest(CRect(0, 0, 117, 87)));
    ASSERT_TRUE(request);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(request->GetDrawObjects().empty());
    for (XmlDesignDrawObject* object : request->GetDrawObjects())
        EXPECT_TRUE(dynamic_cast<XmlDesignBackground*>(object));
    const CRect page72 = page->GetLayoutObject()->GetUnitsClipRect(72000);
    const CRect device = request->GetInfo().GetDeviceRect();
    EXPECT_EQ(CPoint(0, 0), device.TopLeft());
    // The page is fitted into the area, so at least one side has to be filled; the other follows
    // from the aspect.
    EXPECT_TRUE(device.Width() == 117 || device.Height() == 87);
    // The tolerance allows for rounding to whole pixels, where one pixel in 87 already changes the
    // ratio by about 1 percent.
    EXPECT_NEAR(double(page72.Width()) / page72.Height(), double(device.Width()) / device.Height(), 0.02);
}

TEST_F(DesignSwatchTest, ATemplateCellShowsTheLayoutOfThePagesPosition)
{
    RecordingSwatch& gallery = Show();
    frame->AddPage(u"Album Two Photos");
    XmlDesignWizardPage* fifth = frame->AddPage(u"Album Two Photos");
    // The fixture's three pages and the two added here put the last one at index 4, beyond the
    // three layouts of the set.
    ASSERT_EQ(4, frame->wizard->GetPageIndex(fifth));
    gallery.FillFromDirectory(FindCategory(u"Trio"));
    XmlObject* trio = gallery.GetCell(0)->GetDesignObject();
    XmlDesignPageSwatchCell cell(fifth, trio);
    // Index 4 is expected to give the third layout, index 2, and not the 1 that a plain 4 % 3
    // would give.
    EXPECT_EQ(2, cell.TemplatePageIndex(u"Three Set"));
    XmlDesignWizardPageDrawObjects snapshot(fifth);
    cell.FillSnapshot(snapshot);
    // The third name listed in three.xml, which matches index 2. The page itself was made with
    // "Album Two Photos", so the name can only come from the template.
    EXPECT_EQ("Album Three Photos", snapshot.GetLayoutName().ToUtf8());
    EXPECT_EQ("Dawn", snapshot.GetBackgroundName().ToUtf8());
    // A multi-layout that is not there leaves the page's own position.
    EXPECT_EQ(4, cell.TemplatePageIndex(u"No Such Set"));
}

TEST_F(DesignSwatchTest, PreviewsDrawPixelForPixelUntilResizedAndOpaque)
{
    RecordingSwatch& gallery = Show();
    gallery.FillFromDirectory(FindCategory(u"Nested"));
    gallery.StopRendering();
    gallery.StartRendering();
    // With the renderer stopped, no preview of its own can replace the ones that the case hands
    // over below.
    gallery.GetPreviewRenderer()->Stop();
    XmlDesignSwatchCell* cell = gallery.GetCell(0);
    const CRect inner = gallery.GetCellPreviewRect(0);
    std::unique_ptr<XmlDesignASyncRendererRequest> request(cell->MakeRenderRequest(inner));
    ASSERT_TRUE(request && request->Render());
    LtUserMemBitmap* result = request->GetResult().GetPtr();
    const CSize size(result->GetWidth(), result->GetHeight());
    // The picture must be smaller than the area in at least one direction, or drawing it at its
    // own size could not be told from stretching it over the cell.
    ASSERT_TRUE(size.cx < inner.Width() || size.cy < inner.Height());
    const COLORREF red = RGB(250, 10, 10);
    // A plain colour makes the drawn picture measurable through ColourBounds. That works only if
    // nothing else on the surface has exactly this colour, since one stray pixel would widen the
    // bounds.
    FillRect32(result, nullptr, 0xFF000000 | red);

    cell->TakeRenderResult(request.get(), false);
    gallery.GetRenderer()->RenderToSurface(CRect(0, 0, 300, 250));
    const CRect drawn = ColourBounds(gallery.GetRenderer()->GetRC(), red);
    EXPECT_EQ(size, drawn.Size());
    const CRect whole = gallery.ToPixels(gallery.GetMode()->GetLayout()->GetItemRect(0));
    // One pixel is allowed because a picture cannot sit exactly in the centre when the space left
    // over is odd.
    EXPECT_LE(std::abs(drawn.CenterPoint().x - whole.CenterPoint().x), 1);
    EXPECT_LE(std::abs(drawn.CenterPoint().y - whole.CenterPoint().y), 1);

    // Made for another size: fitted to the cell with the page's aspect.
    XmlDesignSwatchCellRendererRequest smaller(request->GetDrawObjects(), request->GetInfo(), 0, CRect(0, 0, 40, 30));
    ASSERT_TRUE(smaller.Render());
    FillRect32(smaller.GetResult().GetPtr(), nullptr, 0xFF000000 | red);
    cell->TakeRenderResult(&smaller, true);
    gallery.GetRenderer()->RenderToSurface(CRect(0, 0, 300, 250));
    CRect fitted;
    // The expected size comes from the cell's own fitting of the page into the preview area, not
    // from the small bitmap.
    cell->GetContentRect(fitted, inner);
    EXPECT_EQ(fitted.Size(), ColourBounds(gallery.GetRenderer()->GetRC(), red).Size());

    // A 24-bit result: kept at 32 bits, opaque.
    ASSERT_TRUE(request->GetResult()->ChangeBitsPerPixel(24, 0));
    cell->TakeRenderResult(request.get(), true);
    Kernel::CPtr<LtUserMemBitmap> preview = cell->GetPreview();
    ASSERT_EQ(32, preview->GetBitsPerPixel());
    // Byte 3 of each four-byte pixel is the alpha value. The assertion is fatal, so a bad preview
    // reports its first wrong pixel and not thousands.
    for (int y = 0; y < preview->GetHeight(); ++y)
        for (int x = 0; x < preview->GetWidth(); ++x)
            ASSERT_EQ(255, preview->GetScanLine(y)[4 * x + 3]) << x << "," << y;
}

} // namespace
