// The design canvas: the active page fitted, framed and shadowed, renderings taken newest first,
// the back buffer and the pages' invalidation on resize, photos dropped onto placeholders and
// rendered again when their pictures load, the picture dropped by a reset reflow; the page's nudge bar geometry and hit tests; the
// canvas tool's nudges by click and by hold, and its tracker's choice among overlapping
// placeholders; the hover's frame and nudge bar on a surface of twice the density; the page title
// edited in place.
#include "outside/2d/O2DDblQuad.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/DataSource.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ui/Activation.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/design/editing/IntPairSort.h"
#include "outside/burn/InplaceTextEditHook.h"
#include "platform/uihost/host/Input.h"
#include "src/design/editing/XmlDesignWndStoryText.h"
#include "src/design/editing/XmlDesignWndTool.h"
#include "src/design/editing/XmlDesignWndToolHitTestTracker.h"
#include "src/design/render/XmlDesignDrawObject.h"
#include "src/design/render/XmlDesignImageDrawObject.h"
#include "src/design/render/XmlDesignSyncBitmapCache.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/items/ItemDragBlock.h"
#include "src/views/photowell/PhotowellModeDropTarget.h"
#include "src/views/tools/Tool.h"
#include "tests/src/design/DesignFixtures.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/DesignCanvasFrame.h"
#include "tests/support/ImageTarget.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace {

// The initialiser runs during static initialisation, so the host is chosen before gtest starts a
// test body; the constant gives the call a place to stand.
const bool g_qt = TestSupport::UseQtHost();

// A landscape page of 11 x 8.5 inches: three overlapping placeholders (items and placeholders 0,
// 1, 2), a fixed picture (item 3) and a placeholder apart (item 4, placeholder 3); the same page
// with its title turned by 30 degrees; a portrait page of 8.5 x 11 inches.
const char* const kTestLayouts = R"(
  <XmlDesignLayout Name="Test Landscape" PhotoPlaceholderPtSize="12" PhotoPlaceholderColour="Slate" PhotoPlaceholderOpacity="Strong" PhotoPlaceholderEffectTheme="Gentle" Dpi="150" Size="1650,1275" Clip="0,0,1650,1275">
    <XmlDesignTitle Translate="100,40" TranslateAlign="0" Dim="1450,110" Text="Title" Font="DejaVu Serif" Align="Centre" PointSize="30" Colour="Ink" Opacity="Opaque"/>
    <XmlDesignImageItem Translate="100,200" TranslateAlign="0" Dim="600,450" Image="Mat Square" PhotoPlaceholder="1"/>
    <XmlDesignImageItem Translate="400,350" TranslateAlign="0" Dim="600,450" Image="Mat Square" PhotoPlaceholder="1"/>
    <XmlDesignImageItem Translate="250,300" TranslateAlign="0" Dim="600,450" Image="Mat Square" PhotoPlaceholder="1"/>
    <XmlDesignImageItem Translate="1150,750" TranslateAlign="0" Dim="400,400" Image="Mat Square" PhotoPlaceholder="0"/>
    <XmlDesignImageItem Translate="1100,200" TranslateAlign="0" Dim="400,300" Image="Mat Square" PhotoPlaceholder="1"/>
  </XmlDesignLayout>
  <XmlDesignLayout Name="Test Turned" PhotoPlaceholderPtSize="12" PhotoPlaceholderColour="Slate" PhotoPlaceholderOpacity="Strong" PhotoPlaceholderEffectTheme="Gentle" Dpi="150" Size="1650,1275" Clip="0,0,1650,1275">
    <XmlDesignTitle Translate="300,500" TranslateAlign="0" Rotate="-30" Dim="1000,110" Text="Title" Font="DejaVu Serif" Align="Centre" PointSize="40" Colour="Ink" Opacity="Opaque"/>
    <XmlDesignImageItem Translate="1100,200" TranslateAlign="0" Dim="400,300" Image="Mat Square" PhotoPlaceholder="1"/>
  </XmlDesignLayout>
  <XmlDesignLayout Name="Test Portrait" PhotoPlaceholderPtSize="12" PhotoPlaceholderColour="Slate" PhotoPlaceholderOpacity="Strong" PhotoPlaceholderEffectTheme="Gentle" Dpi="150" Size="1275,1650" Clip="0,0,1275,1650">
    <XmlDesignImageItem Translate="100,100" TranslateAlign="0" Dim="1075,1450" Image="Mat Square" PhotoPlaceholder="1"/>
  </XmlDesignLayout>
)";

// Turns the blue, green, red byte order of a 32-bit bitmap row into a COLORREF, leaving the fourth
// byte out, so that results compare directly with RGB() values. Four bytes a pixel are assumed and
// the coordinates are not checked, so callers must stay within the bitmap.
DWORD PixelAt(LtUserMemBitmap* bitmap, int x, int y)
{
    const BYTE* p = bitmap->GetScanLine(y) + 4 * x;
    return RGB(p[2], p[1], p[0]);
}

// Takes the middle of the bounding box and cuts it to whole pixels. For a turned rectangle that is
// still its own middle, so the point lies inside the quad and serves as a place to click.
CPoint Centre(const O2DDblQuad& quad)
{
    const O2DDblRect box = quad.GetBBox();
    return CPoint(static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2));
}

// Held, so that a rebuilt object can never take a released one's address.
std::vector<Kernel::CPtr<XmlDesignImageDrawObject>> Images(XmlDesignWizardPage& page)
{
    // The objects keep the page's drawing order while the title and other kinds are left out by
    // the cast. An index into the result can therefore be read as an image item number: 3 is the
    // fixed picture and 4 the placeholder apart on the landscape page.
    XmlDesignWizardPage::DrawObjects objects;
    page.GetDrawObjects(objects);
    std::vector<Kernel::CPtr<XmlDesignImageDrawObject>> found;
    for (const auto& object : objects)
        if (auto* image = dynamic_cast<XmlDesignImageDrawObject*>(object.GetPtr()))
            found.emplace_back(image);
    return found;
}

// Compares identity, not content: the same address means the object was kept, another one that it
// was built again. The at() calls throw if a page suddenly has fewer images than the snapshot it
// is compared with.
bool Same(const std::vector<Kernel::CPtr<XmlDesignImageDrawObject>>& a,
          const std::vector<Kernel::CPtr<XmlDesignImageDrawObject>>& b, std::size_t i)
{
    return a.at(i).GetPtr() == b.at(i).GetPtr();
}

} // namespace

class DesignCanvasTest : public DesignLibraryFixture {
protected:
    void SetUp() override
    {
        // The test layouts go in just before the last closing tag of the collection, so they join
        // the layouts already there. A file without that tag makes rfind return npos and insert
        // throw. The input stream is closed before the same path is opened again for truncation.
        UseCopy([](const std::filesystem::path& library, std::string&) {
            const auto file = library / "Layouts/Photo Album/layouts.xml";
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            in.close();
            std::string layouts = text.str();
            layouts.insert(layouts.rfind("</XmlObjectCollection>"), kTestLayouts);
            std::ofstream(file, std::ios::trunc) << layouts;
        });
        // Comes after the layouts were written, so that the library file already holds them when
        // the frame prepares itself. A failed ASSERT here makes gtest skip the test's body.
        frame = std::make_unique<TestSupport::DesignCanvasFrame>();
        ASSERT_TRUE(frame->prepared);
    }
    // Releases the frame with its windows here, ahead of the fixture's destruction. Derived
    // fixtures call this last, after undoing what they changed themselves.
    void TearDown() override { frame.reset(); }

    // The device quad of an item of the active page.
    O2DDblQuad DeviceQuad(int item)
    {
        // The page hands out quads in layout units; the canvas's view transform takes them to
        // client pixels. On a 1000 x 700 canvas the landscape page is shown at 880 / 1650 = 0.533,
        // so the layout point 1100,200 falls near 647,117. The quads are indexed by image item,
        // the fixed picture included, and at() throws for an item the page lacks. The result is
        // out of date as soon as the canvas is resized.
        XmlDesignWizardPage* page = frame->wizard->GetActivePage();
        std::vector<O2DDblQuad> quads;
        std::vector<int> flags;
        EXPECT_TRUE(page->GetPlaceholderQuads(true, false, quads, flags));
        O2DLtGeneral view;
        frame->canvas->GetViewTransform(page->GetLayoutObject(), view);
        O2DDblQuad quad = quads.at(item);
        quad.Transform(view);
        return quad;
    }
    int Count(int hintId) const
    {
        // Counts what has gathered in the hint list since it was last cleared, so a test clears
        // the list right before the action it wants to measure.
        return static_cast<int>(std::count_if(frame->hints.begin(), frame->hints.end(),
                                               [hintId](const auto& hint) { return hint.id == hintId; }));
    }
    XmlDesignWndTool& Tool() { return *frame->canvas->GetCurrentTool(); }
    // The tracker tests again where the real pointer is every half second; the test's pointer is
    // only in the messages it hands the tool.
    void HoldTrackerStill()
    {
        // The running timer is stopped first, then started again with a period of 3,600,000 ms,
        // one hour, which no test lasts. Without this a tick could replace a hit set by the test's
        // own mouse moves. It needs the canvas window to exist already.
        Tracker().StopTimer();
        Tracker().SetWindow(frame->canvas->GetSafeHwnd(), 3600000);
    }
    XmlDesignWndToolHitTestTracker& Tracker() { return *Tool().GetTracker(); }

    std::unique_ptr<TestSupport::DesignCanvasFrame> frame;
};

TEST_F(DesignCanvasTest, ThePageIsFittedCentredFramedAndShadowed)
{
    frame->AddPage(u"Test Portrait");
    frame->Show(CSize(300, 200));
    // With a margin of 10 pixels, 180 of the 200 rows remain. The portrait page then wants 180 x
    // 1275 / 1650 = 139 columns, which fit easily, so the height decides and the page is centred
    // across the width.
    const CRect portrait = frame->canvas->GetPageRect(frame->wizard->GetActivePage()->GetLayoutObject());
    EXPECT_EQ(portrait.top, 10);
    EXPECT_EQ(portrait.Height(), 180);
    EXPECT_LE(portrait.Width(), 140);
    EXPECT_NEAR((portrait.left + portrait.right) / 2.0, 150, 1);

    frame->wizard->RemovePage(0);
    frame->AddPage(u"Test Landscape", {0});
    frame->canvas->MoveWindow(0, 0, 1000, 700);
    frame->Render();
    const CRect landscape = frame->canvas->GetPageRect(frame->wizard->GetActivePage()->GetLayoutObject());
    // Here 980 x 680 pixels are left inside the margins. Filling the width would need 980 x 1275 /
    // 1650 = 757 rows, too many, so the height decides: 680 x 1650 / 1275 = 880 columns, starting
    // at (1000 - 880) / 2 = 60.
    EXPECT_EQ(landscape, CRect(60, 10, 940, 690));
    LtUserMemBitmap* shown = frame->Paint();
    ASSERT_NE(shown, nullptr);
    // The mask keeps the 24 colour bits, the same form PixelAt returns.
    const DWORD face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    // The frame lies one pixel outside the page rectangle. Right and bottom of a CRect are
    // exclusive, so 940 and 690 are already the first pixels past the page, while on the other
    // sides it is 59 and 9.
    for (const CPoint& frameAt : {CPoint(59, 9), CPoint(940, 9), CPoint(59, 690), CPoint(940, 690), CPoint(500, 9)})
        EXPECT_EQ(PixelAt(shown, frameAt.x, frameAt.y), RGB(0, 0, 0)) << frameAt.x << "," << frameAt.y;
    EXPECT_NE(PixelAt(shown, 500, 300), face) << "the rendered page";
    EXPECT_EQ(PixelAt(shown, 30, 300), face);
    EXPECT_EQ(PixelAt(shown, 500, 697), face) << "below the shadow";
    // The shadow is tested as darker than the button face rather than as an exact colour, because
    // it may fade. The green channel stands for the brightness.
    const auto darker = [&](int x, int y) { return GetGValue(PixelAt(shown, x, y)) < GetGValue(face); };
    EXPECT_TRUE(darker(942, 300)) << "the shadow on the right";
    EXPECT_TRUE(darker(500, 692)) << "the shadow below";
    EXPECT_FALSE(darker(57, 300)) << "no shadow on the left";
}

TEST_F(DesignCanvasTest, OnlyNewerRenderingsAreTakenAndAnOlderOneIsStretchedMeanwhile)
{
    frame->AddPage(u"Test Landscape", {0});
    frame->Show(CSize(500, 400));
    // Stamps are kept per key: key 7 has none yet, so 1 counts as newer, and recording 5 for it
    // leaves key 8 untouched, where even 0 is accepted.
    EXPECT_TRUE(frame->canvas->IsNewerResult(7, 1));
    frame->canvas->RecordResultTime(7, 5);
    EXPECT_FALSE(frame->canvas->IsNewerResult(7, 5)) << "an equal stamp is not newer";
    EXPECT_FALSE(frame->canvas->IsNewerResult(7, 4));
    EXPECT_TRUE(frame->canvas->IsNewerResult(7, 6));
    EXPECT_TRUE(frame->canvas->IsNewerResult(8, 0));

    LtUserMemBitmap* rendering = frame->canvas->GetRenderedPage();
    ASSERT_NE(rendering, nullptr);
    // Measured before the resize, since the pointer alone would not tell how large the picture
    // was. On the 500 x 400 canvas the page is 480 pixels wide.
    const CSize before(rendering->GetWidth(), rendering->GetHeight());
    // With hints held back, no fresh rendering follows the resize, so the canvas has to make do
    // with the picture it has.
    frame->forwardHints = false;
    frame->canvas->MoveWindow(0, 0, 1000, 800);
    EXPECT_EQ(frame->canvas->GetRenderedPage(), rendering) << "kept until a newer one arrives";
    LtUserMemBitmap* shown = frame->Paint();
    const CRect page = frame->canvas->GetPageRect(frame->wizard->GetActivePage()->GetLayoutObject());
    EXPECT_GT(page.Width(), before.cx);
    // The page is now 980 pixels wide. A picture still drawn at its old size would end about
    // halfway across, so a point three pixels from the far corner tells stretching from plain
    // copying.
    EXPECT_NE(PixelAt(shown, page.right - 3, page.bottom - 3), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF)
        << "the old picture covers the whole new page";
}

TEST_F(DesignCanvasTest, TheBackBufferOnlyGrowsAndEveryResizeInvalidatesEveryPageOnce)
{
    // Three pages, so that the invalidation is seen to reach the pages that are not active as
    // well.
    for (int i = 0; i < 3; ++i)
        frame->AddPage(u"Test Landscape", {0});
    frame->Show(CSize(400, 300));
    frame->forwardHints = false;
    LtUserMemBitmap* first = frame->canvas->GetBackBuffer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CSize(first->GetWidth(), first->GetHeight()), CSize(400, 300));
    struct Step {
        CSize size;
        bool newBuffer;
    };
    // A new buffer is made when the canvas outgrows the old one in either direction, and it takes
    // exactly the canvas's size. From 400 x 300, 300 x 200 still fits; 450 x 200 is too wide and
    // gives a buffer of 450 x 200, losing the former 300 rows; 450 x 350 is then too tall; 100 x
    // 100 fits again.
    for (const Step& step : {Step{CSize(300, 200), false}, Step{CSize(450, 200), true}, Step{CSize(450, 350), true},
                             Step{CSize(100, 100), false}}) {
        // Holding a reference keeps the old buffer alive, so a new one cannot be given the same
        // address and pass for the old one.
        Kernel::CPtr<LtUserMemBitmap> before(frame->canvas->GetBackBuffer());
        frame->hints.clear();
        frame->canvas->MoveWindow(0, 0, step.size.cx, step.size.cy);
        LtUserMemBitmap* after = frame->canvas->GetBackBuffer();
        EXPECT_EQ(after != before.GetPtr(), step.newBuffer) << step.size.cx << " x " << step.size.cy;
        if (step.newBuffer) {
            EXPECT_EQ(CSize(after->GetWidth(), after->GetHeight()), step.size);
        }
        // Must stop the test on failure, because the loop below reads the first three hints by
        // index and expects them in page order.
        ASSERT_EQ(Count(HintXmlDesignInvalidatePage), 3) << "one invalidation a page";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(frame->hints[i].page, frame->wizard->GetPageAt(i));
            EXPECT_EQ(frame->wizard->GetPageAt(i)->GetDirtyParts(), static_cast<unsigned>(PagePartsAll));
        }
        // A resize makes pages dirty for rendering but is no change to the user's work, so the
        // wizard stays unmodified.
        EXPECT_EQ(frame->wizard->GetModified(), 0);
    }
}

// A canvas whose input goes to a tool that counts the wheel turns it is handed.
class WheelCountingTool : public Tool {
public:
    // Records the turn and reports it as handled by returning TRUE. The keys and the point are
    // ignored, as the test is about which window gets the turn.
    BOOL OnMouseWheel(UINT, short delta, const CPoint&) override
    {
        ++wheels;
        lastDelta = delta;
        return TRUE;
    }
    int wheels = 0;
    short lastDelta = 0;
};

// Replaces the tool that receives routed input by one the test owns. The canvas does not own it,
// and a null pointer stands for no tool.
class WheelCanvas : public XmlDesignWizardWnd {
public:
    Tool* GetRoutedTool() const override { return tool; }
    Tool* tool = nullptr;
};

// A wheel turn the canvas receives goes through the wheel router to the window under the pointer:
// over the canvas it reaches the canvas's tool once; elsewhere it never does.
TEST_F(DesignCanvasTest, AWheelTurnOverTheCanvasReachesItsToolOnceThroughTheRouter)
{
    frame->AddPage(u"Test Landscape", {0});
    frame->Show(CSize(400, 300));
    WheelCanvas canvas;
    WheelCountingTool tool;
    canvas.tool = &tool;
    // Placed at x 500 in the same parent, to the right of the frame's 400 pixel wide canvas, so
    // that a pointer position can lie over one canvas or the other.
    ASSERT_TRUE(canvas.Create(AfxRegisterWndClass(0), u"Canvas", WS_CHILD | WS_VISIBLE, CRect(500, 0, 1100, 400),
                              &frame->parent, 341));
    // Both points start in this canvas's client coordinates and are turned into screen
    // coordinates, which is what WM_MOUSEWHEEL carries. The second one, 150 pixels left of this
    // canvas at 500, lands at x 350 of the parent, within the other canvas.
    CPoint over(300, 200), beside(-150, 100);
    canvas.ClientToScreen(&over);
    canvas.ClientToScreen(&beside); // over the other canvas, left of this one
    // The turn travels in the high word as an unsigned WORD, so -120 must be cast first; the
    // receiver reads it back as a signed short. Both messages are sent to the same window, which
    // leaves the pointer's position as the thing that decides.
    canvas.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(over.x, over.y));
    EXPECT_EQ(tool.wheels, 1);
    EXPECT_EQ(tool.lastDelta, -120);
    canvas.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(beside.x, beside.y));
    EXPECT_EQ(tool.wheels, 1) << "the turn went to the canvas under the pointer";
    // The tool is declared after the canvas and so is destroyed before it. Clearing the pointer
    // keeps the canvas from holding a tool that no longer exists.
    canvas.tool = nullptr;
    canvas.DestroyWindow();
}

TEST_F(DesignCanvasTest, DroppedPhotosSetTheFirstOnAPlaceholderAndNothingElsewhere)
{
    // An entry of -1 leaves that placeholder empty; other numbers are indices into the frame's
    // photos.
    XmlDesignWizardPage* page = frame->AddPage(u"Test Landscape", {-1, -1, -1, -1});
    frame->Show(CSize(1000, 700));
    // The target is fetched through the window's registration instead of being created here, so
    // the test also shows that showing the canvas registered a target of this type.
    XmlDesignWizardWndDropTarget* target = dynamic_cast<XmlDesignWizardWndDropTarget*>(
        COleDropTarget::FromHandle(frame->canvas->GetSafeHwnd()));
    ASSERT_NE(target, nullptr);
    // The drag block is written from plain pointers, in order. The frame's photo list keeps the
    // photos alive for the length of the test.
    CPtrArray dragged;
    for (const auto& photo : frame->photos)
        dragged.Add(photo.GetPtr());
    COleDataSource source;
    source.CacheGlobalData(PhotowellModeDropTarget::GetItemFormat(), WriteAlbumItemDragData(dragged));
    COleDataObject data;
    data.Attach(&source);
    COleDataSource text;
    // Stands for a foreign drag: it offers text and not the photo item format. The format is what
    // counts here, not the eight bytes.
    text.CacheGlobalData(CF_UNICODETEXT, GlobalAlloc(GMEM_MOVEABLE, 8));
    COleDataObject notItems;
    notItems.Attach(&text);

    const CPoint empty = Centre(DeviceQuad(4));
    const CPoint fixed = Centre(DeviceQuad(3));
    // The effect is worked out for the point at hand each time: copy over an empty placeholder,
    // none over the fixed picture, none at 5,5 outside the page, and none for data without photos,
    // even over a good place. Leaving must clear the drag state again, since hovering is held back
    // while it is set.
    EXPECT_EQ(target->OnDragEnter(frame->canvas.get(), &data, 0, empty), DROPEFFECT_COPY);
    EXPECT_EQ(frame->canvas->IsDragOver(), 1);
    EXPECT_EQ(target->OnDragOver(frame->canvas.get(), &data, 0, fixed), DROPEFFECT_NONE);
    EXPECT_EQ(target->OnDragOver(frame->canvas.get(), &data, 0, CPoint(5, 5)), DROPEFFECT_NONE);
    EXPECT_EQ(target->OnDragOver(frame->canvas.get(), &notItems, 0, empty), DROPEFFECT_NONE);
    target->OnDragLeave(frame->canvas.get());
    EXPECT_EQ(frame->canvas->IsDragOver(), 0);

    // A refused drop must also send no hint, which would otherwise change the page although the
    // caller was told nothing happened.
    EXPECT_FALSE(target->OnDrop(frame->canvas.get(), &data, DROPEFFECT_COPY, fixed));
    EXPECT_FALSE(target->OnDrop(frame->canvas.get(), &notItems, DROPEFFECT_COPY, empty));
    EXPECT_EQ(Count(HintXmlDesignSetPhotoPath), 0);

    // Taken right before the drop, so that a difference afterwards can come from nothing but the
    // drop and its rendering.
    const auto before = Images(*page);
    LtUserMemBitmap* rendering = frame->canvas->GetRenderedPage();
    frame->hints.clear();
    EXPECT_TRUE(target->OnDrop(frame->canvas.get(), &data, DROPEFFECT_COPY, empty));
    frame->Render();
    EXPECT_EQ(Count(HintXmlDesignSetPhotoPath), 1);
    GUID set = GUID_NULL;
    // Placeholder 3 is item 4: the fixed picture, item 3, takes no placeholder number, so the two
    // counts part after the third image.
    ASSERT_TRUE(page->GetPhotoItemID(3, &set));
    EXPECT_EQ(set, frame->photos[0]->GetID()) << "only the first photo dragged";
    for (int p = 0; p < 3; ++p) {
        // Set to null beforehand, so the comparison holds whether or not the call writes an ID for
        // an empty placeholder.
        GUID other = GUID_NULL;
        page->GetPhotoItemID(p, &other);
        EXPECT_EQ(other, GUID_NULL) << p;
    }
    const auto after = Images(*page);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(Same(after, before, i), i != 4) << "only the dropped-on image is built again: " << i;
    EXPECT_NE(frame->canvas->GetRenderedPage(), rendering) << "rendered again";
    EXPECT_EQ(frame->wizard->GetModified(), 1);
}

TEST_F(DesignCanvasTest, ALoadedPictureRendersTheActivePageAgainAndNoOtherPage)
{
    // Photo 0 stands twice on the active page, on placeholders 0 and 2, with photo 1 between them;
    // photo 2 is on the inactive page alone. That way one loaded picture can affect two objects,
    // one object has to stay, and one picture concerns no visible object.
    XmlDesignWizardPage* active = frame->AddPage(u"Test Landscape", {0, 1, 0});
    XmlDesignWizardPage* other = frame->AddPage(u"Test Landscape", {2});
    frame->Show(CSize(800, 600));
    XmlDesignSyncBitmapCache* cache = frame->wizard->GetPhotoCache();
    ASSERT_NE(cache, nullptr);
    // Gives the cache's ID for a photo's picture file. The path is requested before the lookup, so
    // the cache has been told of it.
    const auto idOf = [&](int photo) {
        const CString path = frame->photos[photo]->GetStatus()->GetFileName(TRUE);
        cache->AddLiteralRequest(path);
        GUID id = GUID_NULL;
        EXPECT_TRUE(cache->GetItemIDFromLiteralPath(path, id));
        return id;
    };
    // The inactive page has not been shown, so its objects are built here; otherwise there might
    // be nothing to compare with later.
    other->EnsureDrawObjects();
    const auto otherBefore = Images(*other);
    const auto activeBefore = Images(*active);
    LtUserMemBitmap* rendering = frame->canvas->GetRenderedPage();

    frame->canvas->OnPicturesLoaded({idOf(2)});
    // Photo 2 is on this page, yet its loading neither marks the page dirty nor replaces its
    // objects, as the page is not the one on show.
    EXPECT_EQ(other->GetDirtyParts(), 0u);
    for (std::size_t i = 0; i < otherBefore.size(); ++i)
        EXPECT_TRUE(Same(Images(*other), otherBefore, i)) << i;
    for (std::size_t i = 0; i < activeBefore.size(); ++i)
        EXPECT_TRUE(Same(Images(*active), activeBefore, i)) << i;
    // Lets a rendering that may have been posted arrive. Checking without pumping would pass even
    // if one were on its way.
    TestSupport::PumpMessages();
    EXPECT_EQ(frame->canvas->GetRenderedPage(), rendering) << "nothing of the active page changed";

    frame->canvas->OnPicturesLoaded({idOf(0)});
    const auto activeAfter = Images(*active);
    EXPECT_FALSE(Same(activeAfter, activeBefore, 0));
    EXPECT_TRUE(Same(activeAfter, activeBefore, 1)) << "photo 1 was not loaded";
    EXPECT_FALSE(Same(activeAfter, activeBefore, 2));
    // The objects are replaced at once, but the new rendering comes in through the message queue,
    // so the test waits for the picture to change.
    TestSupport::PumpMessagesUntil([&] { return frame->canvas->GetRenderedPage() != rendering; });
    EXPECT_NE(frame->canvas->GetRenderedPage(), rendering);
}

TEST_F(DesignCanvasTest, ATemplateFlowedAgainWithAResetDropsTheCanvassPictureAndWithoutKeepsIt)
{
    frame->AddPage(u"Album Two Photos", {0});
    frame->Show(CSize(600, 500));
    // Keeps a new rendering from filling the gap, so the checks see what the reflow itself does to
    // the picture the canvas holds.
    frame->forwardHints = false;
    ASSERT_NE(frame->canvas->GetRenderedPage(), nullptr);
    // The two commands differ in the last argument alone: 0 flows the pages without a reset and
    // keeps the picture, 1 resets them and drops it.
    RunWizardCommand(new CmdXmlDesignWizardReflowPages(IDS_REFLOW_PAGES, TRUE, u"Travel Album", XmlDesignPagePreserve(), 0));
    EXPECT_NE(frame->canvas->GetRenderedPage(), nullptr);
    RunWizardCommand(new CmdXmlDesignWizardReflowPages(IDS_REFLOW_PAGES, TRUE, u"Travel Album", XmlDesignPagePreserve(), 1));
    EXPECT_EQ(frame->canvas->GetRenderedPage(), nullptr);
    frame->forwardHints = true;
    frame->Render();
    EXPECT_NE(frame->canvas->GetRenderedPage(), nullptr) << "the next rendering shows again";
}

TEST_F(DesignCanvasTest, TheNudgeBarSitsBelowAboveOrInsideThePhotoClearOfTheTitle)
{
    frame->AddPage(u"Test Landscape", {0});
    frame->Show(CSize(800, 600));
    XmlDesignWizardPage* page = frame->wizard->GetActivePage();
    // The flags are outputs shared by the calls below. The closing check that below is false holds
    // only if a call clears it, since the first one sets it.
    bool above = false, below = false, inside = false;
    const O2DDblQuad photo(O2DDblRect(100, 100, 300, 250));
    // The bar is 202 x 31 pixels, centred on the photo and 5 pixels from it: the middle is 200, so
    // it runs from 99 to 301, and it starts at 250 + 5. The gap between photo and bar is a quad of
    // its own, as wide as the photo, so that the pointer can cross it without losing the hover.
    EXPECT_EQ(page->GetNudgeBarQuad(photo, &above, &below, &inside).GetBBox(), O2DDblRect(99, 255, 301, 286));
    EXPECT_TRUE(below);
    EXPECT_EQ(page->GetNudgeGapQuad(photo).GetBBox(), O2DDblRect(100, 250, 300, 255));
    // Buttons are 20 pixels square and start 7 pixels in and 4 down from the bar's corner.
    // Neighbours are 24 apart, with 12 more between groups: two for zoom, four for direction, one
    // for reset. The last ends at 294, again 7 from the bar's right edge.
    const int lefts[] = {106, 130, 166, 190, 214, 238, 274};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(page->GetNudgeButtonQuad(photo, i).GetBBox(), O2DDblRect(lefts[i], 259, lefts[i] + 20, 279)) << i;
    // An index outside 0 to 6 gives an empty quad, so callers can pass one through without a range
    // check.
    EXPECT_EQ(page->GetNudgeButtonQuad(photo, 7).GetBBox(), O2DDblRect());
    EXPECT_EQ(page->GetNudgeButtonQuad(photo, -1).GetBBox(), O2DDblRect());

    // Below, the bar would run from 569 to 600, past the page's lower edge at 590 on this 600
    // pixel high canvas. It moves above instead, ending 5 pixels over the photo, at 395, and the
    // gap moves with it.
    const O2DDblQuad low(O2DDblRect(100, 400, 300, 564));
    EXPECT_EQ(page->GetNudgeBarQuad(low, &above, &below, &inside).GetBBox(), O2DDblRect(99, 364, 301, 395));
    EXPECT_TRUE(above);
    EXPECT_EQ(page->GetNudgeGapQuad(low).GetBBox(), O2DDblRect(100, 395, 300, 400));
    // Neither side has room: above, the bar would start at -16, and below it would end at 616. It
    // goes inside the photo, its lower edge 10 pixels above the photo's, and with nothing between
    // them to cross the gap is empty.
    const O2DDblQuad tall(O2DDblRect(100, 20, 300, 580));
    EXPECT_EQ(page->GetNudgeBarQuad(tall, &above, &below, &inside).GetBBox(), O2DDblRect(99, 539, 301, 570));
    EXPECT_TRUE(inside);
    EXPECT_EQ(page->GetNudgeGapQuad(tall).GetBBox(), O2DDblRect());

    // Just above the title: below would cover it.
    const O2DDblRect title = page->GetTitleQuad(false).GetBBox();
    // A title without extent could not be covered, and the check below would then prove nothing.
    ASSERT_GT(title.Width(), 0);
    // The photo ends 10 pixels above the title, so a bar below it would run from 5 pixels above
    // the title's top to 26 pixels under it.
    const O2DDblQuad overTitle(O2DDblRect(title.left, title.top - 10 - 100, title.left + 200, title.top - 10));
    page->GetNudgeBarQuad(overTitle, &above, &below, &inside);
    EXPECT_FALSE(below);
}

TEST_F(DesignCanvasTest, PlaceholderHitsAreTopmostFirstWithinThePageAndOnlyFilledOnesHaveBars)
{
    XmlDesignWizardPage* page = frame->AddPage(u"Test Landscape", {0, 1, 2, -1});
    frame->Show(CSize(1000, 700));
    std::vector<int> items;
    // The lower right corner of item 0 lies at 700,650 in layout units, inside item 1, which
    // starts at 400,350, and inside item 2, which reaches to 850,750. Five pixels in from it is a
    // point that all three share.
    const O2DDblRect shared = DeviceQuad(0).GetBBox();
    const CPoint overlap(static_cast<int>(shared.right - 5), static_cast<int>(shared.bottom - 5));
    ASSERT_TRUE(page->HitTestPlaceholders(overlap, items, true, false));
    EXPECT_EQ(items, (std::vector<int>{2, 1, 0})) << "the later drawn first";
    EXPECT_FALSE(page->HitTestPlaceholders(Centre(DeviceQuad(3)), items, true, false)) << "a fixed picture";
    // A miss empties the list, although the call before had left three items in it.
    EXPECT_TRUE(items.empty());
    const CPoint empty = Centre(DeviceQuad(4));
    ASSERT_TRUE(page->HitTestPlaceholders(empty, items, true, false));
    EXPECT_EQ(items, std::vector<int>{4});
    const O2DDblRect emptyBox = DeviceQuad(4).GetBBox();
    // Twenty pixels under the placeholder is where its bar would be, 5 to 36 pixels below, if it
    // held a photo.
    const CPoint underEmpty(static_cast<int>(emptyBox.left + 40), static_cast<int>(emptyBox.bottom + 20));
    EXPECT_FALSE(page->HitTestNudgeBars(underEmpty, items, true, false)) << "an empty placeholder has no bar";
    EXPECT_FALSE(page->HitTestPlaceholders(CPoint(30, 300), items, true, false)) << "outside the page";

    const O2DDblQuad photo = DeviceQuad(4);
    // The quad is kept from before, since filling the placeholder does not move it; what changes
    // is that its bar can now be hit.
    page->SetPhotoItemID(3, frame->photos[0]->GetID());
    const O2DDblRect bar = page->GetNudgeBarQuad(photo).GetBBox();
    // Three pixels in from the corner is on the bar but short of the first button, which starts 7
    // in and 4 down. The same point therefore hits the bar and misses the buttons.
    const CPoint onBar(static_cast<int>(bar.left + 3), static_cast<int>(bar.top + 3));
    ASSERT_TRUE(page->HitTestNudgeBars(onBar, items, true, false));
    EXPECT_EQ(items, std::vector<int>{4});
    int button = -1;
    EXPECT_TRUE(page->HitTestNudgeButton(Centre(page->GetNudgeButtonQuad(photo, 3)), 4, &button, true, false));
    EXPECT_EQ(button, 3);
    EXPECT_FALSE(page->HitTestNudgeButton(onBar, 4, &button, true, false));
    // Item 9 does not exist on this page; the test answers with a miss.
    EXPECT_FALSE(page->HitTestNudgeButton(onBar, 9, &button, true, false));
}

TEST_F(DesignCanvasTest, AClickOnANudgeButtonNudgesOnceAndAHoldRepeatsFasterUntilReleased)
{
    XmlDesignWizardPage* page = frame->AddPage(u"Test Landscape", {-1, -1, -1, 0});
    frame->Show(CSize(1000, 700));
    const O2DDblQuad photo = DeviceQuad(4);
    const CPoint zoomIn = Centre(page->GetNudgeButtonQuad(photo, 0));
    HoldTrackerStill();
    // The photo has to be entered first, because its bar can be reached only from a hovered photo.
    Tool().OnMouseMove(0, Centre(photo));
    EXPECT_EQ(Tracker().GetHitKind(), HitPlaceholder);
    EXPECT_TRUE(Tool().IsHoverActive());
    // From the photo the bar comes first, its button at the next test.
    Tool().OnMouseMove(0, zoomIn);
    EXPECT_EQ(Tracker().GetHitKind(), HitNudgeBar);
    Tool().OnMouseMove(0, zoomIn);
    ASSERT_EQ(Tracker().GetHitKind(), HitNudgeButton);
    EXPECT_EQ(Tracker().GetCurrentItem(), 4);
    EXPECT_EQ(Tracker().GetCurrentButton(), 0);

    frame->hints.clear();
    // The click is not acted on at once: the tool first waits to see whether a second press makes
    // it a double click. The hit on the button has to outlive both the release and the wait, or
    // there would be no button left to nudge with.
    Tool().OnButtonDown(MK_LBUTTON, zoomIn);
    EXPECT_TRUE(Tool().IsWaitingForDoubleClick());
    Tool().OnButtonUp(0, zoomIn);
    EXPECT_EQ(Tracker().GetHitKind(), HitNudgeButton);
    TestSupport::PumpMessagesUntil([&] { return !Tool().IsWaitingForDoubleClick(); });
    EXPECT_EQ(Tracker().GetHitKind(), HitNudgeButton);
    EXPECT_TRUE(Tool().SawUp());
    ASSERT_EQ(Count(HintXmlDesignNudgePhoto), 1);
    PhotoNudgeTransform nudge;
    ASSERT_TRUE(page->GetPhotoNudge(3, &nudge));
    EXPECT_NEAR(nudge.GetScale().GetRx(), 1.02, 1e-9) << "step 2, amount 0.02";
    EXPECT_FALSE(Tool().IsRepeatActive());

    // Held: the clock is the test's.
    DWORD now = 100000;
    // The clock reads the local variable by reference, so assigning to it moves the tool's time
    // and no real seconds have to pass.
    Tool().SetClock([&] { return now; });
    Tool().StartRepeat();
    EXPECT_TRUE(Tool().GetNotifyWindow()->HasTimer(XmlDesignWndToolNotifyWnd::RepeatTimer));
    EXPECT_EQ(frame->canvas->GetPhotoQuality(1), 0) << "quick pictures while held";
    struct Sample {
        DWORD elapsed;
        int step;
        double amount;
    };
    // The step starts at 2 and gains 2 for each 2000 ms gone by, the boundary itself still
    // belonging to the earlier span: 2000 gives 2, 2001 gives 4. At 9000 four spans have passed, 2
    // + 4 x 2 = 10. The same rule would give 12 at 12000, where the limit of 10 holds. The amount
    // is the step over 100.
    for (const Sample& sample : {Sample{0, 2, 0.02}, Sample{2000, 2, 0.02}, Sample{2001, 4, 0.04},
                                 Sample{4001, 6, 0.06}, Sample{9000, 10, 0.1}, Sample{12000, 10, 0.1}}) {
        EXPECT_EQ(Tool().StepFor(now + sample.elapsed), sample.step) << sample.elapsed;
        EXPECT_DOUBLE_EQ(Tool().AmountFor(now + sample.elapsed), sample.amount) << sample.elapsed;
    }
    frame->hints.clear();
    const DWORD start = now;
    std::vector<double> scales;
    // One timer call makes one nudge, however far the time has moved: 5000 ms in steps of 10 give
    // 500. The calls go straight to the tool and no messages are pumped meanwhile, so the real
    // timer adds none of its own.
    for (DWORD t = 10; t <= 5000; t += 10) {
        now = start + t;
        Tool().OnTimer(XmlDesignWndToolNotifyWnd::RepeatTimer);
    }
    EXPECT_EQ(Count(HintXmlDesignNudgePhoto), 500);
    Tool().OnButtonUp(0, zoomIn);
    EXPECT_FALSE(Tool().IsRepeatActive());
    EXPECT_FALSE(Tool().GetNotifyWindow()->HasTimer(XmlDesignWndToolNotifyWnd::RepeatTimer));
    // The release brings the better pictures back; a hold that forgot to do so would leave the
    // page in its quick form.
    EXPECT_EQ(frame->canvas->GetPhotoQuality(1), 3);
    EXPECT_EQ(frame->canvas->GetPhotoQuality(0), 0);
}

// The canvas painted on a surface of that pixel ratio, read back one pixel a pixel.
QImage PaintOnSurface(XmlDesignWnd& canvas, int ratio)
{
    CRect client;
    canvas.GetClientRect(&client);
    // The image has ratio times the client's pixels each way, and its device pixel ratio lets the
    // canvas go on drawing in client coordinates. The RGB32 format keeps the alpha byte opaque, so
    // later comparisons of whole pixel values compare colours.
    QImage surface(QSize(client.Width(), client.Height()) * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::black);
    HDC hdc = CreateTargetDC(std::make_unique<TestSupport::ImageTarget>(&surface));
    CDC dc;
    dc.Attach(hdc);
    canvas.OnDraw(&dc);
    // Detached before it is deleted, so the CDC's destructor does not release the same handle
    // again. The DC's target draws into the local image and has to be gone before that image is
    // returned.
    dc.Detach();
    DeleteDC(hdc);
    surface.setDevicePixelRatio(1);
    return surface;
}

// Copies the pixels row by row, so that a buffer that is painted again later can be compared with
// what it held before.
std::vector<DWORD> Pixels(LtUserMemBitmap* bitmap)
{
    std::vector<DWORD> pixels;
    for (int y = 0; y < bitmap->GetHeight(); ++y)
        for (int x = 0; x < bitmap->GetWidth(); ++x)
            pixels.push_back(PixelAt(bitmap, x, y));
    return pixels;
}

// The pixels of the dense surface within the rectangle (in the plain one's pixels) that are not
// the plain surface's pixel there, repeated two by two.
int NotDoubled(const QImage& dense, const QImage& plain, const CRect& within, const CRect& except = CRect())
{
    // Integer division sends a dense pixel to its plain one: 6,4 and 7,5 both belong to 3,2. The
    // result counts dense pixels, up to four for one plain pixel. The exception is given in plain
    // pixels as well, and its empty default contains no point.
    int differing = 0;
    for (int y = 2 * within.top; y < 2 * within.bottom; ++y)
        for (int x = 2 * within.left; x < 2 * within.right; ++x)
            if (!except.PtInRect(CPoint(x / 2, y / 2)) && dense.pixel(x, y) != plain.pixel(x / 2, y / 2))
                ++differing;
    return differing;
}

// On a surface of twice the density the hovered photo's frame and nudge bar show their art drawn
// at twice the size over the rest of the canvas doubled, the buttons' glyphs white wherever their
// art at twice the size covers a pixel wholly; the back buffer keeps the pixels a plain surface
// shows. Without a hover the dense surface is the plain one doubled.
TEST_F(DesignCanvasTest, OnASurfaceOfTwiceTheDensityTheFrameAndNudgeBarShowTheirArtAtThatDensity)
{
    XmlDesignWizardPage* page = frame->AddPage(u"Test Landscape", {-1, -1, -1, 0});
    // A plain page under the bar, which shows through it alike all along.
    page->SetBackground(u"White");
    frame->Show(CSize(1000, 700));
    XmlDesignWnd& canvas = *frame->canvas;
    const CRect client(0, 0, 1000, 700);
    // Sets the base line: without a hover nothing has denser art to show, so the two surfaces may
    // not differ in a single pixel, and the back buffer carries no sharper picture.
    EXPECT_EQ(NotDoubled(PaintOnSurface(canvas, 2), PaintOnSurface(canvas, 1), client), 0) << "no hover";
    EXPECT_EQ(canvas.GetBackBuffer()->GetSharperPicture(), nullptr);

    const O2DDblQuad photo = DeviceQuad(4);
    HoldTrackerStill();
    Tool().OnMouseMove(0, Centre(photo));
    ASSERT_TRUE(Tool().IsHoverActive());
    // The order matters: the plain painting and the copy of the buffer come first, then the dense
    // painting, so that a sharper drawing spilling into the buffer itself would show in the
    // comparison after it.
    const QImage plain = PaintOnSurface(canvas, 1);
    const std::vector<DWORD> plainBuffer = Pixels(canvas.GetBackBuffer());
    const QImage dense = PaintOnSurface(canvas, 2);
    EXPECT_EQ(Pixels(canvas.GetBackBuffer()), plainBuffer) << "the back buffer as a plain surface shows it";

    // Rounds the corners to the nearest pixel, as the quads have fractions on a page shown at
    // 0.533.
    const auto box = [](const O2DDblQuad& quad) {
        const O2DDblRect r = quad.GetBBox();
        return CRect(static_cast<int>(std::lround(r.left)), static_cast<int>(std::lround(r.top)),
                     static_cast<int>(std::lround(r.right)), static_cast<int>(std::lround(r.bottom)));
    };
    const CRect framed = box(photo), bar = box(page->GetNudgeBarQuad(photo));
    CRect adorned;
    // The union is one rectangle around photo and bar, so it takes in the gap between them too;
    // outside it nothing may differ.
    adorned.UnionRect(&framed, &bar);
    // The frame's pieces lie along the photo's edges; inside them and away from the bar the photo
    // is the plain one doubled.
    CRect inner = framed;
    // The frame's art reaches less than 9 pixels in from the photo's edges, so what remains is the
    // photo alone.
    inner.DeflateRect(9, 9);
    EXPECT_EQ(NotDoubled(dense, plain, client, adorned), 0) << "outside the frame and the bar";
    EXPECT_EQ(NotDoubled(dense, plain, inner, bar), 0) << "inside the frame";
    EXPECT_GT(NotDoubled(dense, plain, CRect(framed.left, framed.top, framed.right, framed.top + 9)), 0)
        << "the frame's top edge";
    // A dense bar has four pixels for each plain one. More than a quarter of them must differ,
    // which a few blended edge pixels would not bring about.
    EXPECT_GT(NotDoubled(dense, plain, bar), bar.Width() * bar.Height()) << "the bar";

    // Each button's glyph, white at alpha 235 in its art at twice the size (about 62 x 64 over
    // the button's 40 x 40 pixels): light wherever the art covers a pixel wholly, the bar's blue
    // wherever it leaves one clear, there the very colour the bar shows in the row between the
    // first two buttons. Doubled from the plain picture, some pixels are neither.
    const XmlDesignWndTool::Picture glyphs[] = {XmlDesignWndTool::ButtonZoomIn, XmlDesignWndTool::ButtonZoomOut,
                                                XmlDesignWndTool::ButtonLeft,   XmlDesignWndTool::ButtonRight,
                                                XmlDesignWndTool::ButtonUp,     XmlDesignWndTool::ButtonDown,
                                                XmlDesignWndTool::ButtonReset};
    // White at alpha 235 leaves at least 235 in each channel whatever lies below it, so 230 allows
    // for a little rounding.
    const auto light = [](QRgb pixel) { return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 230; };
    const auto blue = [](QRgb pixel) { return qBlue(pixel) > qRed(pixel) + 25 && qRed(pixel) < 150; };
    for (int button = 0; button < 7; ++button) {
        SCOPED_TRACE(button);
        LtUserMemBitmap* art = Tool().GetPicture(glyphs[button])->GetSharperPicture();
        // The sharper picture is the art the expectations are worked out from, so the button
        // cannot be checked without it.
        ASSERT_NE(art, nullptr);
        const CRect place = box(page->GetNudgeButtonQuad(photo, button));
        // The scale in the coverage below counts on a button of 40 dense pixels, that is 20 plain
        // ones.
        ASSERT_EQ(place.Size(), CSize(20, 20));
        // Of the art pixels within one and a half of where a pixel's middle falls: all covered by
        // the glyph (1), none (-1) or some (0).
        const auto coverage = [&](int x, int y) {
            // Finds where the middle of a dense pixel falls in the art. With art 62 wide, x = 20
            // gives 20.5 x 62 / 40 = 31.8, and the columns 30 to 33 are looked at. The
            // surroundings are included because scaling blends neighbours. Positions beyond the
            // art count as clear.
            const double ax = (x + 0.5) * art->GetWidth() / 40.0, ay = (y + 0.5) * art->GetHeight() / 40.0;
            int glyph = 0, all = 0;
            for (int v = static_cast<int>(ay - 1.5); v <= static_cast<int>(ay + 1.5); ++v)
                for (int u = static_cast<int>(ax - 1.5); u <= static_cast<int>(ax + 1.5); ++u, ++all)
                    glyph += u >= 0 && v >= 0 && u < art->GetWidth() && v < art->GetHeight() &&
                                     art->GetScanLine(v)[4 * u + 3] != 0
                                 ? 1
                                 : 0;
            return glyph == all ? 1 : glyph == 0 ? -1 : 0;
        };
        // Neighbouring buttons are 4 plain pixels apart, 8 dense ones, so 4 past the first
        // button's right edge is the middle of that gap, where the bar shows without a glyph. The
        // colour is taken in the same row as the pixel compared, since the bar may change from row
        // to row.
        const int between = 2 * box(page->GetNudgeButtonQuad(photo, 0)).right + 4;
        int covered = 0, sharpMisses = 0, doubledMisses = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const int kind = coverage(x, y);
                // Pixels partly covered by the glyph may have some blended colour in between, so
                // they count neither as right nor as wrong.
                const auto misses = [&](QRgb shown) { return kind == 1 ? !light(shown) : kind == -1 && !blue(shown); };
                covered += kind == 1 ? 1 : 0;
                const QRgb shown = dense.pixel(2 * place.left + x, 2 * place.top + y);
                sharpMisses += misses(shown) || (kind == -1 && shown != dense.pixel(between, 2 * place.top + y)) ? 1 : 0;
                // Puts the same question to the plain picture blown up. It has to fail somewhere,
                // or the check could not tell sharp art from doubled art.
                doubledMisses += misses(plain.pixel(place.left + x / 2, place.top + y / 2)) ? 1 : 0;
            }
        // Makes sure that there were covered pixels to judge at all, so that no misses cannot mean
        // nothing tested.
        EXPECT_GT(covered, 20);
        EXPECT_EQ(sharpMisses, 0);
        EXPECT_GT(doubledMisses, 0);
    }
}

TEST_F(DesignCanvasTest, TheTrackerPrefersFilledLowerPlaceholdersKeepsTheHoveredOneAndTabCycles)
{
    XmlDesignWizardPage* page = frame->AddPage(u"Test Landscape", {0, 1, 2, -1});
    frame->Show(CSize(1000, 700));
    const O2DDblRect first = DeviceQuad(0).GetBBox();
    const CPoint overlap(static_cast<int>(first.right - 5), static_cast<int>(first.bottom - 5));
    // Starts from a point off the page, so that no earlier hover sways the choice at the overlap.
    Tool().OnMouseMove(0, CPoint(30, 300));
    EXPECT_EQ(Tracker().GetHitKind(), HitNone);
    Tool().OnMouseMove(0, overlap);
    EXPECT_EQ(Tracker().GetHitKind(), HitPlaceholder);
    EXPECT_EQ(Tracker().GetCurrentItem(), 0) << "from outside: the lower layout index";

    // From inside placeholder 1 into the overlap: it stays.
    const O2DDblRect second = DeviceQuad(1).GetBBox();
    // The lower right corner of item 1 at 1000,800 is beyond items 0 and 2, so the pointer is over
    // item 1 alone there.
    Tool().OnMouseMove(0, CPoint(static_cast<int>(second.right - 5), static_cast<int>(second.bottom - 5)));
    EXPECT_EQ(Tracker().GetCurrentItem(), 1);
    Tool().OnMouseMove(0, overlap);
    EXPECT_EQ(Tracker().GetCurrentItem(), 1);

    // Tab: 2, 1, 0 is the list order at the overlap; from 1 the next is 0, then 2.
    Tool().CycleHover();
    // The cycle works on the items under the pointer's last position and wraps round at the end of
    // their list, so three steps lead back to the item it began with.
    EXPECT_EQ(Tracker().GetCurrentItem(), 0);
    EXPECT_EQ(Tool().GetHoveredItem(), 0);
    Tool().CycleHover();
    EXPECT_EQ(Tracker().GetCurrentItem(), 2);
    Tool().CycleHover();
    EXPECT_EQ(Tracker().GetCurrentItem(), 1);

    // A filled placeholder wins over an empty one.
    page->SetPhotoItemID(0, GUID_NULL);
    // The pointer has to leave first; otherwise the item hovered so far would be kept and the
    // scores would not come into play. With item 0 empty, items 1 and 2 are both filled, and the
    // lower index wins.
    Tool().OnMouseMove(0, CPoint(30, 300));
    Tool().OnMouseMove(0, overlap);
    EXPECT_EQ(Tracker().GetCurrentItem(), 1);
    // The score ranks the candidates: 2 for a filled placeholder, 1 for an empty one, 0 for the
    // fixed picture, item 3, which cannot be hovered. The argument is an item, not a placeholder
    // number.
    EXPECT_EQ(XmlDesignWndToolHitTestTracker::Score(page, 0), 1);
    EXPECT_EQ(XmlDesignWndToolHitTestTracker::Score(page, 1), 2);
    EXPECT_EQ(XmlDesignWndToolHitTestTracker::Score(page, 3), 0);

    // Placeholder 4, its gap and its bar: one item throughout.
    page->SetPhotoItemID(3, frame->photos[0]->GetID());
    const O2DDblQuad apart = DeviceQuad(4);
    const O2DDblRect gap = page->GetNudgeGapQuad(apart).GetBBox();
    const O2DDblRect bar = page->GetNudgeBarQuad(apart).GetBBox();
    // Follows the way a user's pointer takes from the photo down to a button. Losing the item at
    // one of these stops would make the bar vanish before it could be reached.
    const std::pair<CPoint, int> path[] = {
        {Centre(apart), HitPlaceholder},
        {CPoint(static_cast<int>(gap.left + 20), static_cast<int>((gap.top + gap.bottom) / 2)), HitNudgeGap},
        {CPoint(static_cast<int>(bar.left + 3), static_cast<int>(bar.top + 2)), HitNudgeBar},
        {Centre(page->GetNudgeButtonQuad(apart, 6)), HitNudgeButton}};
    for (const auto& [point, kind] : path) {
        // Moved twice, because from the photo's side a button is reported as the bar first and as
        // a button at the second test.
        Tool().OnMouseMove(0, point);
        Tool().OnMouseMove(0, point);
        EXPECT_EQ(Tracker().GetHitKind(), kind) << point.x << "," << point.y;
        EXPECT_EQ(Tracker().GetCurrentItem(), 4);
        EXPECT_TRUE(Tool().IsHoverActive());
        EXPECT_EQ(Tool().GetHoveredItem(), 4);
    }
    EXPECT_EQ(Tracker().GetCurrentButton(), 6);
    Tool().OnMouseMove(0, CPoint(30, 300));
    EXPECT_FALSE(Tool().IsHoverActive());

    // No hover starts while a photo is dragged over the canvas.
    frame->canvas->DragEntered();
    Tool().OnMouseMove(0, Centre(apart));
    EXPECT_EQ(Tracker().GetHitKind(), HitPlaceholder);
    EXPECT_FALSE(Tool().IsHoverActive());
    frame->canvas->DragLeft();
}

TEST(IntPairSort, SortsStablyByEitherMemberAndDescendingReversesEqualOnes)
{
    std::vector<IntPair> pairs = {{1, 2}, {3, 2}, {5, 1}};
    IntPairSort sort;
    // The first argument asks for ascending order, and each sort works on the result of the one
    // before. Descending by second gives 2, 2, 1 with the equal pairs swapped. Ascending then puts
    // 5,1 first and keeps 3,2 ahead of 1,2, as it found them, which is the stable case.
    sort.SortBySecond(false, pairs.data(), 3);
    EXPECT_EQ(pairs, (std::vector<IntPair>{{3, 2}, {1, 2}, {5, 1}}));
    sort.SortBySecond(true, pairs.data(), 3);
    EXPECT_EQ(pairs, (std::vector<IntPair>{{5, 1}, {3, 2}, {1, 2}}));
    sort.SortByFirst(true, pairs.data(), 3);
    EXPECT_EQ(pairs, (std::vector<IntPair>{{1, 2}, {3, 2}, {5, 1}}));
}

// The page title edited in place: opened by a click on the title, ended by Return, Escape, a
// press elsewhere or the canvas's focus loss; only a changed title becomes a page command.
class DesignTitleEditTest : public DesignCanvasTest {
protected:
    // Fills the last placeholder and gives the page a title of six letters, whose length the
    // selection and caret checks count on. The tracker is held once the canvas is shown.
    void SetUp() override
    {
        DesignCanvasTest::SetUp();
        page = frame->AddPage(u"Test Landscape", {-1, -1, -1, 0}, u"Summer");
        frame->Show(CSize(1000, 700));
        HoldTrackerStill();
    }
    void TearDown() override
    {
        // The key state is not part of the frame. A test that stops halfway with Control down
        // would otherwise pass it on to the tests after it.
        SetKeyDown(VK_CONTROL, false);
        DesignCanvasTest::TearDown();
    }
    void ClickTitle()
    {
        // Moves first, because a press acts on what the tracker last found. The editor opens after
        // the double click time has run out, hence the wait. The asserts leave this helper alone,
        // not the test that calls it.
        const CPoint title = Centre(page->GetTitleQuad(false));
        Tool().OnMouseMove(0, title);
        ASSERT_EQ(Tracker().GetHitKind(), HitPageTitle);
        Tool().OnButtonDown(MK_LBUTTON, title);
        Tool().OnButtonUp(0, title);
        TestSupport::PumpMessagesUntil([&] { return !Tool().IsWaitingForDoubleClick(); });
        ASSERT_EQ(Tool().GetEditState(), 1);
        ASSERT_NE(Tool().GetEditor(), nullptr);
    }
    // Hands over characters without the key-downs a keyboard would send first, so commands tied to
    // keys are not set off.
    void Type(const char16_t* text)
    {
        for (const char16_t* c = text; *c; ++c)
            Tool().OnChar(*c, 1, 0);
    }
    // A key-down alone, with no character after it; tests that need both, such as Ctrl+Return,
    // send the character themselves.
    void Key(UINT key) { Tool().OnKeyDown(key, 1, 0); }

    XmlDesignWizardPage* page = nullptr;
};

TEST_F(DesignTitleEditTest, AClickOpensTheEditorOverTheTitleWithItsTextSelectedAndTheCaretBlinking)
{
    frame->hints.clear();
    ClickTitle();
    const XmlDesignWndStoryText& editor = *Tool().GetEditor();
    EXPECT_EQ(editor.GetText(), CString(u"Summer"));
    // All six letters are selected, so the first character typed replaces the old title and the
    // end key is needed to add to it.
    EXPECT_EQ(editor.GetSelectionStart(), 0);
    EXPECT_EQ(editor.GetSelectionEnd(), 6);
    EXPECT_TRUE(editor.IsMultiline());
    // It lies where the title stands.
    const O2DDblRect editorBox = editor.GetDeviceQuad().GetBBox();
    const O2DDblRect titleBox = page->GetTitleQuad(false).GetBBox();
    EXPECT_NEAR(editorBox.left, titleBox.left, 1e-6);
    EXPECT_NEAR(editorBox.bottom, titleBox.bottom, 1e-6);
    // The hints were cleared before the click, so this one comes from opening the editor.
    EXPECT_EQ(Count(HintXmlDesignInvalidatePage), 1) << "the page renders again without its title";
    EXPECT_EQ(GetFocus(), frame->canvas->GetSafeHwnd());

    // 500 ms on, 500 ms off.
    ASSERT_TRUE(Tool().GetNotifyWindow()->HasTimer(XmlDesignWndToolNotifyWnd::CaretTimer));
    EXPECT_TRUE(Tool().IsCaretVisible());
    Tool().OnTimer(XmlDesignWndToolNotifyWnd::CaretTimer);
    EXPECT_FALSE(Tool().IsCaretVisible());
    Tool().OnTimer(XmlDesignWndToolNotifyWnd::CaretTimer);
    EXPECT_TRUE(Tool().IsCaretVisible());

    // The editor draws the title's text over the canvas's picture, about the title's box only (the
    // box holds the glyphs tightly; the editor's lines are a little taller, and its selection and
    // caret reach past the glyphs by their side bearings).
    LtUserMemBitmap buffer;
    ASSERT_TRUE(buffer.Create(CSize(1000, 700), 32, Kernel::kColourOrderBGR, 1));
    // Every byte is set to 0xFF, giving white, so whatever is not white afterwards was drawn by
    // the overlay.
    for (int y = 0; y < 700; ++y)
        std::memset(buffer.GetScanLine(y), 0xFF, 4 * 1000);
    Tool().RenderOverlay(&buffer, CRect(0, 0, 1000, 700));
    // Sideways the ink may pass the box by a fifth of its height, up and down by its full height.
    // For a title from 100 to 120 that means 4 pixels sideways and the rows 80 to 140.
    const double bearings = titleBox.Height() / 5;
    int inside = 0, outside = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x)
            if (PixelAt(&buffer, x, y) != RGB(255, 255, 255))
                ++(titleBox.left - bearings <= x && x <= titleBox.right + bearings && 2 * titleBox.top - titleBox.bottom <= y &&
                           y <= 2 * titleBox.bottom - titleBox.top
                       ? inside
                       : outside);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(DesignTitleEditTest, ThePageUnderTheEditorRendersWithoutItsTitle)
{
    // Counts dark pixels in the title's box as the canvas paints it, editor and caret included,
    // which is why both have to be emptied before the page's own drawing can be judged.
    const auto darkInTitle = [&] {
        LtUserMemBitmap* shown = frame->Paint();
        const O2DDblRect box = page->GetTitleQuad(false).GetBBox();
        int dark = 0;
        for (int y = static_cast<int>(box.top); y < static_cast<int>(box.bottom); ++y)
            for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right); ++x)
                if (GetGValue(PixelAt(shown, x, y)) < 100)
                    ++dark;
        return dark;
    };
    EXPECT_GT(darkInTitle(), 50) << "the page's own title";
    ClickTitle();
    // An empty editor without its caret leaves only what the page drew.
    Tool().EditCut();
    Tool().OnTimer(XmlDesignWndToolNotifyWnd::CaretTimer);
    ASSERT_FALSE(Tool().IsCaretVisible());
    frame->Render();
    EXPECT_EQ(darkInTitle(), 0);
    Tool().EditCancel();
    frame->Render();
    EXPECT_GT(darkInTitle(), 50) << "the title is back";
}

TEST_F(DesignTitleEditTest, ReturnWithoutTypingEndsWithoutACommandAndCtrlReturnIsALineBreak)
{
    ClickTitle();
    frame->hints.clear();
    SetKeyDown(VK_CONTROL, true);
    // A real Ctrl+Return sends the key and then a carriage return character. The key must not end
    // the edit while Control is down, and the character replaces the selected text with a line
    // break, stored as a newline.
    Key(VK_RETURN);
    Tool().OnChar(u'\r', 1, 0);
    SetKeyDown(VK_CONTROL, false);
    ASSERT_EQ(Tool().GetEditState(), 1) << "Ctrl+Return keeps the edit";
    EXPECT_EQ(Tool().GetEditor()->GetText(), CString(u"\n"));
    // Undo restores the text, so the Return below ends an edit whose text equals the page's title,
    // and no title command may follow. The page is still invalidated once, since it had been
    // rendered without its title.
    Tool().EditUndo();
    EXPECT_EQ(Tool().GetEditor()->GetText(), CString(u"Summer"));

    Key(VK_RETURN);
    EXPECT_EQ(Tool().GetEditState(), 0);
    EXPECT_EQ(Tool().GetEditor(), nullptr);
    EXPECT_FALSE(Tool().GetNotifyWindow()->HasTimer(XmlDesignWndToolNotifyWnd::CaretTimer));
    EXPECT_EQ(Count(HintXmlDesignPageTitleAtts), 0);
    EXPECT_EQ(Count(HintXmlDesignInvalidatePage), 1) << "the title comes back";
    EXPECT_EQ(page->GetTitleText(), CString(u"Summer"));
}

TEST_F(DesignTitleEditTest, TypedTextIsCommittedByReturnAPressOutsideAnotherProgramOrAFocusLossAndEscapeThrowsItAway)
{
    struct Case {
        const char* name;
        std::function<void()> end;
        bool commits;
    };
    const Case cases[] = {
        {"return", [this] { Key(VK_RETURN); }, true},
        {"press outside",
         [this] {
             // The hook reports presses in screen coordinates, so the client point 5,5, which is
             // off the page, is converted first.
             CPoint outside(5, 5);
             frame->canvas->ClientToScreen(&outside);
             Tool().OnEditHookClick(outside);
         },
         true},
        {"focus loss", [this] { Tool().OnKillFocus(nullptr); }, true},
        {"another program's window",
         [this] {
             // The program loses the activation as the user goes to another program's window.
             ::SetActiveWindow(frame->parent.GetSafeHwnd());
             ActivateFromUser(nullptr, WA_INACTIVE);
             // The loss of activation reaches the edit through the message queue, not within the
             // call above, so the end has to be waited for.
             TestSupport::PumpMessagesUntil([&] { return Tool().GetEditState() == 0; }, 2);
         },
         true},
        {"escape", [this] { Key(VK_ESCAPE); }, false},
        {"cancel command", [this] { Tool().EditCancel(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A committing case leaves its text on the page, so the title is put back before the next
        // one.
        page->SetTitleText(u"Summer");
        // Puts the focus on the parent before the edit takes it, so that its return there can be
        // seen.
        frame->parent.SetFocus();
        ClickTitle();
        Type(u"Winter");
        // Deletes the r, leaving Winte, which the next characters make into Winter! The typing has
        // replaced the selected Summer, and Backspace acts on the character before the caret.
        Tool().OnChar(8, 1, 0); // Backspace
        Type(u"r!");
        EXPECT_EQ(Tool().GetEditor()->GetText(), CString(u"Winter!"));
        frame->hints.clear();
        c.end();
        EXPECT_EQ(Tool().GetEditState(), 0);
        EXPECT_EQ(Count(HintXmlDesignPageTitleAtts), c.commits ? 1 : 0);
        EXPECT_EQ(page->GetTitleText(), CString(c.commits ? u"Winter!" : u"Summer"));
        // The focus goes back where it was, except when the canvas lost it.
        EXPECT_EQ(GetFocus(), std::string(c.name) == "focus loss" ? frame->canvas->GetSafeHwnd()
                                                                   : frame->parent.GetSafeHwnd());
    }
}

TEST_F(DesignTitleEditTest, APressInsideTheEditorKeepsItOpenAndMovesTheCaretAndAPressInAnotherWindowCommits)
{
    ClickTitle();
    const O2DDblQuad quad = Tool().GetEditor()->GetDeviceQuad();
    CPoint inside = Centre(quad);
    CPoint screen = inside;
    frame->canvas->ClientToScreen(&screen);
    // The hook sees a press before the editor does and must leave the edit alone when the point is
    // within it. The press is then given to the editor, where it ends the selection and puts the
    // caret somewhere within the word, as the middle of the title was pressed.
    Tool().OnEditHookClick(screen);
    ASSERT_EQ(Tool().GetEditState(), 1);
    Tool().GetEditor()->OnLButtonDown(MK_LBUTTON, inside);
    EXPECT_EQ(Tool().GetEditor()->GetSelectionStart(), Tool().GetEditor()->GetSelectionEnd());
    EXPECT_GT(Tool().GetEditor()->GetCaret(), 0);
    EXPECT_LT(Tool().GetEditor()->GetCaret(), 6);

    // A press the program's queue hands any of its windows, here the frame around the canvas,
    // reaches the edit through its hook and commits it.
    Type(u"X");
    ASSERT_NE(InplaceTextEditHook::GetActive(), nullptr);
    ::PostMessage(frame->parent.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    TestSupport::PumpMessagesUntil([&] { return Tool().GetEditState() == 0; }, 2);
    EXPECT_EQ(Tool().GetEditState(), 0);
    // The hook goes with the edit; one left active would go on watching presses with no editor
    // behind it.
    EXPECT_EQ(InplaceTextEditHook::GetActive(), nullptr);
    EXPECT_NE(page->GetTitleText(), CString(u"Summer"));
}

TEST_F(DesignTitleEditTest, TheEditCommandsActInTheEditorOnlyAndDoNothingWithoutAnEdit)
{
    // Without an edit they touch neither the page nor the clipboard.
    Tool().EditUndo();
    Tool().EditPaste();
    EXPECT_EQ(Tool().GetEditState(), 0);
    EXPECT_EQ(page->GetTitleText(), CString(u"Summer"));

    ClickTitle();
    Tool().EditCopy();
    // Ends the selection with the caret after the last letter. Pasting without this would replace
    // the text by itself and show Summer once.
    Key(VK_END);
    Tool().EditPaste();
    EXPECT_EQ(Tool().GetEditor()->GetText(), CString(u"SummerSummer"));
    Tool().EditUndo();
    EXPECT_EQ(Tool().GetEditor()->GetText(), CString(u"Summer"));
    Tool().EditRedo();
    EXPECT_EQ(Tool().GetEditor()->GetText(), CString(u"SummerSummer"));
    Tool().EditSelectAll();
    // The cut puts the doubled text on the clipboard in place of the copy made above, so the paste
    // after it brings back twelve letters.
    Tool().EditCut();
    EXPECT_EQ(Tool().GetEditor()->GetText(), CString(u""));
    Tool().EditPaste();
    EXPECT_EQ(Tool().GetEditor()->GetText(), CString(u"SummerSummer"));
    EXPECT_EQ(page->GetTitleText(), CString(u"Summer")) << "the page changes only when the edit ends";
}

// The dark pixels of a picture within a rectangle, as a set of points.
std::set<std::pair<int, int>> DarkPixels(LtUserMemBitmap* bitmap, const CRect& within)
{
    // The rectangle is clipped to the bitmap, so callers can pass one that reaches past its edges.
    // Dark means a green value below 110, which leaves out the faint pixels at the glyphs' rims.
    std::set<std::pair<int, int>> dark;
    for (int y = std::max(0, within.top); y < std::min(within.bottom, bitmap->GetHeight()); ++y)
        for (int x = std::max(0, within.left); x < std::min(within.right, bitmap->GetWidth()); ++x)
            if (GetGValue(PixelAt(bitmap, x, y)) < 110)
                dark.insert({x, y});
    return dark;
}

// How many of the points have one of the others within two pixels.
std::size_t NearOnes(const std::set<std::pair<int, int>>& points, const std::set<std::pair<int, int>>& others)
{
    // Looks through the 5 x 5 square around each point and stops at the first match. The count is
    // one-sided: it says how much of the first set is near the second, not the reverse, so a full
    // comparison takes two calls.
    std::size_t near = 0;
    for (const auto& [x, y] : points) {
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy)
            for (int dx = -2; dx <= 2 && !found; ++dx)
                found = others.count({x + dx, y + dy}) != 0;
        near += found ? 1 : 0;
    }
    return near;
}

// The editor's text alone, over white.
LtUserMemBitmap* EditorOnWhite(XmlDesignWndTool& tool, LtUserMemBitmap& buffer, CSize size)
{
    // Creates the bitmap in the caller's buffer and returns that same buffer, so the result lasts
    // as long as the caller keeps it.
    EXPECT_TRUE(buffer.Create(size, 32, Kernel::kColourOrderBGR, 1));
    for (int y = 0; y < size.cy; ++y)
        std::memset(buffer.GetScanLine(y), 0xFF, 4 * static_cast<size_t>(size.cx));
    tool.RenderOverlay(&buffer, CRect(CPoint(0, 0), size));
    return &buffer;
}

// The editor opened over a title lies where the page drew it: on a straight and on a turned title
// its quadrilateral is the title's and most of its glyphs cover the title's own; an underlined
// title is underlined in the editor too.
TEST_F(DesignTitleEditTest, TheEditorsTextStandsWhereTheTitleStoodStraightTurnedAndUnderlined)
{
    struct Case {
        const char* layout;
        bool underline;
    };
    for (const Case& c : {Case{"Test Landscape", false}, Case{"Test Turned", false}, Case{"Test Landscape", true}}) {
        SCOPED_TRACE(std::string(c.layout) + (c.underline ? " underlined" : ""));
        // The round before leaves its editor open on the page that is about to be removed, so the
        // edit is ended first. The fixture's page pointer is then set to the new page, which
        // ClickTitle reads.
        Tool().EditCancel();
        frame->wizard->RemovePage(0);
        page = frame->AddPage(CString::FromUtf8(c.layout), {-1, -1, -1, 0}, u"Summer Days");
        page->SetTitleUnderline(c.underline);
        frame->wizard->SetActivePage(page);
        frame->Render();
        const O2DDblQuad titleQuad = page->GetTitleQuad(false);
        // Four pixels more on each side leave room for an underline and for glyph edges that reach
        // past the title's box.
        CRect around = CeilRect(titleQuad.GetBBox());
        around.InflateRect(4, 4);
        // The title's pixels are collected while the page still draws them; once the editor is
        // open the page renders without its title.
        const std::set<std::pair<int, int>> title = DarkPixels(frame->Paint(), around);
        ASSERT_GT(title.size(), 300u);

        ClickTitle();
        const O2DDblQuad editorQuad = Tool().GetEditor()->GetDeviceQuad();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(editorQuad.GetVertex(i).x, titleQuad.GetVertex(i).x, 1e-6) << "vertex " << i;
            EXPECT_NEAR(editorQuad.GetVertex(i).y, titleQuad.GetVertex(i).y, 1e-6) << "vertex " << i;
        }
        EXPECT_EQ(Tool().GetEditor()->GetUnderline(), c.underline ? TRUE : FALSE);
        Tool().EditSelectAll();
        // The end key drops the selection, whose shading could count as dark; the timer call below
        // does the same for the caret.
        Key(VK_END); // no selection shading
        Tool().OnTimer(XmlDesignWndToolNotifyWnd::CaretTimer);
        ASSERT_FALSE(Tool().IsCaretVisible());
        LtUserMemBitmap buffer;
        const std::set<std::pair<int, int>> editor = DarkPixels(EditorOnWhite(Tool(), buffer, CSize(1000, 700)), around);
        // Two rasterisers of one font differ by a pixel or two at the glyphs' edges.
        EXPECT_GT(NearOnes(editor, title), 0.85 * editor.size()) << "of the editor's " << editor.size();
        EXPECT_GT(NearOnes(title, editor), 0.85 * title.size()) << "of the title's " << title.size();
        if (!c.underline)
            continue;
        // A row below the letters dark across nearly the whole text: the underline.
        const O2DDblRect box = titleQuad.GetBBox();
        // Counts the dark pixels of each row, gaps or not, and keeps the highest count. A row
        // through the letters is broken by the spaces between and within them; the underline fills
        // more than 80 percent of the width.
        int longest = 0;
        for (int y = static_cast<int>(box.top); y <= static_cast<int>(box.bottom) + 4; ++y) {
            int run = 0;
            for (int x = static_cast<int>(box.left); x <= static_cast<int>(box.right); ++x)
                run += editor.count({x, y}) ? 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_GT(longest, 0.8 * box.Width());
    }
}

// A text typed over the title grows as the title is aligned: from the left edge of the title's
// glyphs, their centre or their right edge, on the title's baseline.
TEST_F(DesignTitleEditTest, TypedTextGrowsFromTheTitlesEdgeOrCentreAsItsAlignmentSays)
{
    // Longer than the text typed below, so that the title's left edge, centre and right edge are
    // clearly different places.
    page->SetTitleText(u"Summer Days");
    frame->Render();
    const O2DDblRect title = page->GetTitleQuad(false).GetBBox();
    const CRect around(static_cast<int>(title.left) - 200, static_cast<int>(title.top) - 40,
                       static_cast<int>(title.right) + 200, static_cast<int>(title.bottom) + 40);
    // The align values used are 0 for left, 6 for centre and 2 for right.
    const struct {
        int align;
        const char* name;
    } cases[] = {{0, "left"}, {6, "centre"}, {2, "right"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClickTitle();
        // Set on the editor alone, so the page's title and the box measured above stay as they
        // were for all three rounds.
        Tool().GetEditor()->SetAlign(c.align);
        Type(u"Sun");
        Tool().OnTimer(XmlDesignWndToolNotifyWnd::CaretTimer);
        ASSERT_FALSE(Tool().IsCaretVisible());
        LtUserMemBitmap buffer;
        const std::set<std::pair<int, int>> ink = DarkPixels(EditorOnWhite(Tool(), buffer, CSize(1000, 700)), around);
        ASSERT_GT(ink.size(), 50u);
        // Each bound starts at the opposite side, so the first point sets it; that needs the ink
        // to be non-empty, as asserted above.
        int left = around.right, right = around.left, top = around.bottom;
        for (const auto& [x, y] : ink) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
        }
        // Since the typed text takes up less than half the title's width, a wrong alignment would
        // move it by more than a quarter of that width, far beyond the 2.5 pixels allowed below.
        EXPECT_LT(right - left, title.Width() / 2) << "Sun is shorter than the title";
        // Measures the one place that should hold still for the alignment: the left edge, the
        // right edge, or the middle between the two.
        const double at = c.align == 0 ? left : c.align == 2 ? right : (left + right) / 2.0;
        const double expected = c.align == 0 ? title.left : c.align == 2 ? title.right : (title.left + title.right) / 2;
        EXPECT_NEAR(at, expected, 2.5);
        // Its S stands as tall as the title's.
        EXPECT_NEAR(top, title.top, 2.5);
        // Throws the typed text away, so the next round opens on the full title again.
        Tool().EditCancel();
    }
}
