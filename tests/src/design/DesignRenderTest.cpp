// Design pages drawn: draw objects and their caches, the renderer and its order, the background
// renderer thread, backgrounds and titles, checked on the pixels they leave.
#include "outside/burn/XmlColour.h"
#include "outside/burn/XmlEffect.h"
#include "outside/burn/XmlObjectCollection.h"
#include "platform/core/Sync.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/render/XmlDesignASyncRenderer.h"
#include "src/design/render/XmlDesignBackgroundDrawObject.h"
#include "src/design/render/XmlDesignRenderer.h"
#include "src/design/render/XmlDesignTextDrawObject.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"

#include <QImage>

#include <cmath>
#include <fstream>
#include <thread>

namespace {

// Namespace-scope initialiser, so the Qt host is set up during static initialisation, before gtest
// runs any test body. The value itself is not read again in the tests.
const bool g_qt = TestSupport::UseQtHost();

// A design rectangle of the page at 96 dpi, the way the canvas asks for one.
XmlDesignRendererInfo PageInfo(CSize page, int dpi, int resampleMode = 2, HANDLE cancel = nullptr)
{
    // Design units are 72000 to the inch, so pixels are units * dpi / 72000: the 612000 by 792000
    // page at 96 dpi gives 816 by 1056. Rounding to nearest matters for sizes that do not divide
    // evenly, such as 7200 units, which are 9.6 pixels and become 10.
    const CRect device(0, 0, static_cast<int>(std::lround(page.cx * dpi / 72000.0)),
                       static_cast<int>(std::lround(page.cy * dpi / 72000.0)));
    XmlDesignRendererInfo info(page, device, CRect(0, 0, page.cx, page.cy), resampleMode, 0, 3, 72000, 0, cancel);
    // Tests index the result with fixed device pixels such as (95, 95). Cropping is switched off
    // so that the result keeps the device's size and origin; a test of cropping has to build its
    // own info.
    info.SetCropToContent(0);
    return info;
}

// 0xAARRGGBB.
DWORD Pixel(const LtUserMemBitmap* bitmap, int x, int y)
{
    // Red sits in bits 16 to 23 here, but in the low byte of a COLORREF. A library colour
    // therefore has to be rebuilt channel by channel before it is compared with this value.
    return ReadPixel32(bitmap, CPoint(x, y));
}

// The box of pixels whose colour is darker than the threshold in every channel.
CRect InkBox(const LtUserMemBitmap* bitmap, int threshold = 128)
{
    // The union ignores an empty rectangle, so the first ink pixel sets the box and a bitmap
    // without ink leaves it empty. Tests use IsRectEmpty as their "nothing drawn" check.
    CRect box;
    for (int y = 0; y < bitmap->GetHeight(); ++y)
        for (int x = 0; x < bitmap->GetWidth(); ++x) {
            // Assumes four bytes a pixel, with colour in bytes 0 to 2 and alpha in byte 3, so this
            // works on 32-bit bitmaps alone.
            const BYTE* p = bitmap->GetScanLine(y) + x * 4;
            // Without the alpha test a fully transparent pixel, whose colour bytes may be zero,
            // would count as black ink.
            if (p[3] > 128 && p[0] < threshold && p[1] < threshold && p[2] < threshold)
                box.UnionRect(box, CRect(x, y, x + 1, y + 1));
        }
    return box;
}

// The point size is in points, which AssignFrom turns into design units (24 becomes 24000). "Ink"
// and "Opaque" are names that the open design library resolves, and an unknown name falls back to
// black or opaque, so tests open the library before they draw a title.
Kernel::CPtr<XmlDesignTitleDrawObject> Title(const CString& text, int pointSize, int dpi = 150)
{
    Kernel::CPtr<XmlDesignTitleDrawObject> title(new XmlDesignTitleDrawObject(dpi));
    XmlDesignTitle model;
    model.SetText(text);
    model.SetFont(u"Arial");
    model.SetPointSize(pointSize);
    model.SetColour(u"Ink");
    model.SetOpacity(u"Opaque");
    title->AssignFrom(model);
    return title;
}

// A photo placeholder's shape in two parts: a blue rectangle, then a red square over its left half.
class TwoPartObject : public XmlDesignOutlineDrawObject, public XmlDesignItemRoot {
public:
    // One inch by half an inch, so the shape covers about 96 by 48 pixels at 96 dpi. The 150 is
    // the layout resolution; SetDim and the corners are already in design units and are not scaled
    // by it.
    TwoPartObject() : XmlDesignOutlineDrawObject(150)
    {
        SetDim(CSize(72000, 36000));
        const O2DDblPoint corners[4] = {{0, 0}, {72000, 0}, {72000, 36000}, {0, 36000}};
        auto* outline = new O2DOutline;
        outline->Add(corners, 4);
        SetOutline(outline);
    }
    // Parts are drawn in index order, and the object stays in need of a render until the last of
    // them is done.
    int GetPartCount() override { return 2; }
    // Both parts fill the same outline and differ in the brush alone. Part 1 at alpha 128 lets
    // part 0 show through, so the blended colour proves that both were drawn and in which order.
    // The caller owns the returned brush.
    OrvelGDI::CGDIBrush* CreateBrush(const XmlDesignRendererInfo&, int part, const CRect&) override
    {
        auto* brush = new OrvelGDI::CGDIBrush;
        const OrvelGDI::CFillSolid fill(part == 0 ? RGB(0, 0, 255) : RGB(255, 0, 0));
        const OrvelGDI::CTransparencyFlat opaque(part == 0 ? 255 : 128);
        brush->Set(&fill, &opaque);
        return brush;
    }
};

// Tests that draw by library names call Open first, or UseCopy and then OpenWizard when they need
// an altered library. Tests of pure layout or unit conversion do without either.
class DesignRenderTest : public DesignLibraryFixture {
protected:
    // Selects the shipped library before the wizard reads it. A test that has prepared its own
    // copy must call OpenWizard directly, or this would switch it back.
    void Open(int kind = DesignKindCalendar)
    {
        UseShippedBuild();
        OpenWizard(kind);
    }
    void OpenWizard(int kind)
    {
        // The calendar kind is replaced by the postcard kind here, so a plain Open() prepares a
        // postcard wizard; other kinds go through unchanged.
        wizard = std::make_unique<XmlDesignWizard>(u"Design", kind == DesignKindCalendar ? DesignKindPostcard : kind,
                                                   CPtrArray(), CPtrArray(), CPtrArray());
        // A failed ASSERT returns from this helper alone, and the calling test carries on. The
        // message names the directory that could not be prepared.
        ASSERT_TRUE(wizard->Prepare()) << wizard->GetFailedDirectory().ToUtf8();
    }
    XmlDesignLayout* Layout(const char16_t* name)
    {
        // Gives null when the name is unknown or belongs to an object of another type, so callers
        // assert the result before using it.
        return dynamic_cast<XmlDesignLayout*>(wizard->GetLayoutsDir()->GetObjectFromName(name));
    }
    // Neither name has to exist in the library: an unknown picture leaves the plain colour, and an
    // unknown colour gives white.
    Kernel::CPtr<XmlDesignBackgroundDrawObject> Background(const CString& image, const CString& colour)
    {
        Kernel::CPtr<XmlDesignBackgroundDrawObject> background(new XmlDesignBackgroundDrawObject(150));
        XmlDesignBackground model;
        model.SetImage(image);
        model.SetColour(colour);
        background->AssignFrom(model);
        return background;
    }
    // The calendar page of the shipped library: 8.5 by 11 inches.
    static CSize Page() { return CSize(612000, 792000); }

    // Also gives the tests the library's own colours, so that expected pixels are looked up and
    // not written down as constants.
    std::unique_ptr<XmlDesignWizard> wizard;
};

// --- Draw object base -------------------------------------------------------------------------

TEST_F(DesignRenderTest, ATwoPartObjectCompositesPartOneOverPartZeroAndIsDoneOnlyAfterIt)
{
    Kernel::CPtr<TwoPartObject> object(new TwoPartObject);
    const XmlDesignRendererInfo info = PageInfo(CSize(144000, 144000), 96);
    object->RenderPart(info, 0);
    // A bitmap is already cached at this point, yet with one of two parts drawn it is not a
    // finished picture.
    EXPECT_TRUE(object->IsRenderNeeded());
    const DWORD partZero = Pixel(object->GetCachedBitmap().GetPtr(), 20, 10);
    EXPECT_EQ(partZero, 0xFF0000FFu);
    object->RenderPart(info, 1);
    EXPECT_FALSE(object->IsRenderNeeded());
    // Half-opaque red over opaque blue: a purple that stays opaque.
    const DWORD both = Pixel(object->GetCachedBitmap().GetPtr(), 20, 10);
    EXPECT_EQ(both >> 24, 0xFFu);
    // Red is 255 * 128 / 255 = 128, and the blue left over is 255 * 127 / 255 = 127. The tolerance
    // of 2 allows for rounding in the blend.
    EXPECT_NEAR(int((both >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(int(both & 0xFF), 127, 2);

    // Passing false neither asks for a render nor withdraws one: the flag stays clear here, and
    // stays set below after a call with true.
    object->InvalidateRender(false);
    EXPECT_FALSE(object->IsRenderNeeded());
    object->InvalidateRender(true);
    object->InvalidateRender(false);
    EXPECT_TRUE(object->IsRenderNeeded());
}

TEST_F(DesignRenderTest, TranslateAlignmentsPutTheirAnchorOnTheTranslateAndOthersTheCentre)
{
    // The frame is 72000 by 36000. Value 0 moves it by nothing, 4 by half its size and 8 by its
    // whole size, so 8 puts the left-top at 10000 - 72000 = -62000 and 20000 - 36000 = -16000. The
    // values 9 and 42 are no known alignment and come out like 4.
    const struct {
        int align;
        double x, y; // where the frame's left-top lands for a translate of (10000, 20000)
    } cases[] = {{0, 10000, 20000}, {4, 10000 - 36000, 20000 - 18000}, {8, 10000 - 72000, 20000 - 36000},
                 {9, 10000 - 36000, 20000 - 18000}, {42, 10000 - 36000, 20000 - 18000}};
    for (const auto& c : cases) {
        Kernel::CPtr<TwoPartObject> object(new TwoPartObject);
        object->SetTranslate(O2DLtTranslate(10000, 20000));
        object->SetTranslateAlign(static_cast<XmlTransform::TranslateAlign>(c.align));
        CRect frame;
        // GetBounds fills four rectangles, and null is passed for those a caller does not want.
        object->GetBounds(&frame, nullptr, nullptr, nullptr);
        EXPECT_EQ(frame, CRect(int(c.x), int(c.y), int(c.x) + 72000, int(c.y) + 36000)) << c.align;
    }
}

TEST_F(DesignRenderTest, CompositeRefusesTargetsOtherThan24Or32BitsAndAZeroSizeItemKeepsItsLastPicture)
{
    Open();
    Kernel::CPtr<XmlDesignTitleDrawObject> title = Title(u"H", 24);
    const XmlDesignRendererInfo info = PageInfo(CSize(72000, 72000), 96);
    for (int depth : {8, 16}) {
        Kernel::CPtr<LtUserMemBitmap> target(new LtUserMemBitmap);
        // A depth that the bitmap class cannot create is skipped, so the refusal is checked just
        // for depths that exist.
        if (!target->Create(CSize(96, 96), depth, 1, 1))
            continue;
        // Rendered first so that there is a cached picture to composite; the refusal then comes
        // from the target's depth and not from an empty cache.
        title->RenderPart(info, 0);
        EXPECT_FALSE(title->CompositeInto(target.GetPtr(), info)) << depth;
    }
    OrvelGDI::CAlphaBitmapRC target(1);
    ASSERT_TRUE(target.Create(96, 96, 32));
    // A shape that shrinks to nothing keeps showing what it drew last (a text, which would show
    // its old words, draws nothing instead).
    Kernel::CPtr<TwoPartObject> shape(new TwoPartObject);
    ASSERT_TRUE(shape->Render(&target, info));
    // Holding a reference keeps the old bitmap alive. Otherwise it could be freed and a new one
    // made at the same address, and the pointer comparison below would pass by accident.
    Kernel::CPtr<LtUserMemBitmap> before = shape->GetCachedBitmap();
    // An outline without figures has zero size, which is what makes the next render keep the old
    // picture.
    shape->SetOutline(new O2DOutline);
    shape->InvalidateRender(true);
    EXPECT_TRUE(shape->Render(&target, info));
    EXPECT_EQ(shape->GetCachedBitmap().GetPtr(), before.GetPtr());
    // The old picture was shown but nothing new was drawn, so the request stays open and a later
    // outline with a size will be rendered.
    EXPECT_TRUE(shape->IsRenderNeeded());
}

TEST_F(DesignRenderTest, EffectsThatReachBeyondThePartAreShrunkToFit)
{
    Open();
    Kernel::CPtr<XmlDesignTitleDrawObject> title = Title(u"H", 24);
    CLayerEffects effects;
    effects.Add(CLayerEffect{CLayerEffect::DropShadow, RGB(0, 0, 0), 255, 30, 60, 60});
    title->SetLayerEffects(effects);
    OrvelGDI::CAlphaBitmapRC target(1);
    ASSERT_TRUE(target.Create(300, 300, 32));
    ASSERT_TRUE(title->Render(&target, PageInfo(CSize(216000, 216000), 96)));
    Kernel::CPtr<LtUserMemBitmap> cached = title->GetCachedBitmap();
    // The shadow lies below and right of the letter, and inside the bitmap.
    const CRect letter = InkBox(cached.GetPtr(), 1);
    CRect drawn;
    GetAlphaBounds32(cached.GetPtr(), drawn);
    EXPECT_GT(drawn.right, letter.right + 40);
    EXPECT_GT(drawn.bottom, letter.bottom + 40);
    // The right edge of a rectangle is exclusive, so it may equal the width but not pass it.
    EXPECT_LE(drawn.right, cached->GetWidth());
}

// --- Renderer ---------------------------------------------------------------------------------

TEST_F(DesignRenderTest, ATitleListedBeforeTheBackgroundIsDrawnOverIt)
{
    Open();
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"", u"White");
    Kernel::CPtr<XmlDesignTitleDrawObject> title = Title(u"H", 24);
    const XmlDesignRendererInfo info = PageInfo(CSize(72000, 72000), 96);
    XmlDesignRenderer renderer;
    // The title comes first in the list on purpose. Drawn in list order it would be covered by the
    // opaque white background, and the ink check below would find nothing.
    ASSERT_TRUE(renderer.Render(info, {title.GetPtr(), background.GetPtr()}));
    Kernel::CPtr<LtUserMemBitmap> page = renderer.GetResult();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetWidth(), 96);
    EXPECT_FALSE(InkBox(page.GetPtr()).IsRectEmpty());
    // The last pixel of the 96 by 96 page, far from the letter, shows that the background reaches
    // the edge.
    EXPECT_EQ(Pixel(page.GetPtr(), 95, 95), 0xFFFFFFFFu);
}

// An emptied title draws nothing, neither what it drew before nor anything else, and the page
// behind it is still drawn: whether it was empty from the start or emptied after a render.
TEST_F(DesignRenderTest, AnEmptyTitleDrawsNothingAndThePageBehindItIsDrawn)
{
    Open();
    // The second round starts from a title with a cached picture, which must not come back once
    // its text is gone.
    for (const bool drawnFirst : {false, true}) {
        SCOPED_TRACE(drawnFirst ? "emptied after a render" : "empty from the start");
        Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"", u"White");
        Kernel::CPtr<XmlDesignTitleDrawObject> title = Title(drawnFirst ? u"H" : u"", 24);
        const XmlDesignRendererInfo info = PageInfo(CSize(72000, 72000), 96);
        XmlDesignRenderer renderer;
        if (drawnFirst) {
            ASSERT_TRUE(renderer.Render(info, {background.GetPtr(), title.GetPtr()}));
            ASSERT_FALSE(InkBox(renderer.GetResult().GetPtr()).IsRectEmpty());
            title->SetText(u"");
        }
        ASSERT_TRUE(renderer.Render(info, {background.GetPtr(), title.GetPtr()}));
        Kernel::CPtr<LtUserMemBitmap> page = renderer.GetResult();
        ASSERT_TRUE(page);
        // Threshold 250 sits just below white, so even a faint grey trace of the old letter would
        // count as ink.
        EXPECT_TRUE(InkBox(page.GetPtr(), 250).IsRectEmpty()) << "the empty title drew something";
        EXPECT_EQ(Pixel(page.GetPtr(), 48, 48), 0xFFFFFFFFu);
        // A title without text counts as done, so it does not ask for a render on each pass. A
        // shape whose outline has shrunk to nothing does keep asking.
        EXPECT_FALSE(title->IsRenderNeeded());
    }
}

TEST_F(DesignRenderTest, ACancelledPassFailsAndLeavesNoResult)
{
    Open();
    // Manual-reset and signalled from the start: the pass is cancelled before it begins, and
    // looking at the event does not clear it for later checks.
    HANDLE cancel = ::CreateEvent(nullptr, TRUE, TRUE, nullptr);
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"Linen Picture", u"White");
    XmlDesignRenderer renderer;
    EXPECT_FALSE(renderer.Render(PageInfo(Page(), 96, 2, cancel), {background.GetPtr()}));
    EXPECT_FALSE(renderer.GetResult());
    ::CloseHandle(cancel);
    // An info built with the defaults reports no cancellation, so a foreground pass needs no
    // event.
    EXPECT_FALSE(XmlDesignRendererInfo().IsCancelled());
}

TEST_F(DesignRenderTest, EffectsScaleIsTheSmallerFactorOfDesignToDevice)
{
    // Across, 96 pixels for 72000 units is a factor of 1; down, 96 pixels for 36000 units is a
    // factor of 2. The smaller one wins, so effects are not enlarged by the roomier direction.
    const XmlDesignRendererInfo wide(CSize(72000, 36000), CRect(0, 0, 96, 96), CRect(0, 0, 72000, 36000), 0, 0, 0,
                                     72000, 0, nullptr);
    EXPECT_NEAR(wide.GetEffectsScale(), 1.0, 1e-9);
    const XmlDesignRendererInfo page = PageInfo(Page(), 300);
    // 612000 units at 300 dpi are 2550 pixels against 816 at 96 dpi, a factor of 3.125 in both
    // directions. The tolerance leaves room for device sizes rounded to whole pixels.
    EXPECT_NEAR(page.GetEffectsScale(), 300.0 / 96.0, 0.01);
    EXPECT_EQ(page.GetPartPad(), 1);
}

TEST_F(DesignRenderTest, CroppingToContentKeepsTheDeviceSizeWhenNothingIsDrawnBeyondIt)
{
    Open();
    Kernel::CPtr<XmlDesignTitleDrawObject> title = Title(u"H", 24);
    // Built directly because PageInfo switches cropping off. The letter's em is 32 pixels at 96
    // dpi, so its ink stays inside the 96 by 96 device.
    XmlDesignRendererInfo info(CSize(72000, 72000), CRect(0, 0, 96, 96), CRect(0, 0, 72000, 72000), 0, 0, 0, 72000,
                               0, nullptr);
    XmlDesignRenderer renderer;
    ASSERT_TRUE(renderer.Render(info, {title.GetPtr()}));
    EXPECT_EQ(renderer.GetResult()->GetWidth(), 96);
    EXPECT_EQ(renderer.GetResult()->GetHeight(), 96);
}

// --- Background renderer thread ---------------------------------------------------------------

class RenderDoneWnd : public NotifyWnd {
public:
    // Null means that messages are just recorded and the finished request stays with the renderer,
    // for the test to take itself.
    XmlDesignASyncRenderer* renderer = nullptr;
    // One pair for each message: 1 for a finished pass or 0 for a failed one, then the request's
    // key.
    std::vector<std::pair<WPARAM, LPARAM>> received;
    Kernel::CPtr<LtUserMemBitmap> taken;

protected:
    // Runs on the thread that owns the window: during a message pump for a pass on the worker, and
    // inside AddRequest itself for a synchronous request.
    LRESULT OnDone(WPARAM wParam, LPARAM lParam)
    {
        received.emplace_back(wParam, lParam);
        // TakeResult hands over ownership, so the request is freed at the end of the statement;
        // the counted reference in taken keeps the bitmap beyond it. A null result leaves taken as
        // it was.
        if (renderer)
            if (std::unique_ptr<XmlDesignASyncRendererRequest> request{renderer->TakeResult(lParam)})
                taken = request->GetResult();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RenderDoneWnd, NotifyWnd)
ON_MESSAGE(WM_XMLDESIGN_RENDER_DONE, OnDone)
END_MESSAGE_MAP()

// A draw object that holds the pass until the renderer is told to stop.
class WaitingObject : public XmlDesignBackgroundDrawObject {
public:
    // Waits for the event, or for the render's cancel event when none is given.
    explicit WaitingObject(HANDLE release = nullptr) : XmlDesignBackgroundDrawObject(150), m_release(release) {}
    // Atomic because the worker thread sets it while the test thread polls it.
    std::atomic<bool> entered{false};
    // The flag is raised before the wait, so once a test sees it the worker is certainly inside
    // the pass. The wait gives up after 5000 ms, so a lost signal shows as a failed check and not
    // as a hung run.
    bool Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info) override
    {
        entered = true;
        ::WaitForSingleObject(m_release ? m_release : info.GetCancelEvent(), 5000);
        return XmlDesignBackgroundDrawObject::Render(target, info);
    }

private:
    // Borrowed: the test that created the event closes it, and must not do so while a pass may
    // still be waiting on it.
    HANDLE m_release;
};

TEST_F(DesignRenderTest, OfTwoQueuedRequestsForOneTargetOnlyTheSecondIsRenderedAndEqualsTheForegroundPage)
{
    Open();
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"Meadow Picture", u"White");
    Kernel::CPtr<XmlDesignTitleDrawObject> title = Title(u"Meadow", 32);
    const XmlDesignRenderer::DrawObjects page{background.GetPtr(), title.GetPtr()};
    // The same objects drawn without a thread give the picture that the worker's result must match
    // byte for byte.
    XmlDesignRenderer foreground;
    ASSERT_TRUE(foreground.Render(PageInfo(Page(), 96), page));

    XmlDesignASyncRenderer renderer;
    RenderDoneWnd window;
    window.renderer = &renderer;
    renderer.SetNotifyWindow(window.GetSafeHwnd());
    ASSERT_TRUE(renderer.Start(THREAD_PRIORITY_BELOW_NORMAL));
    // The worker is held on another target's page while both requests arrive.
    HANDLE release = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    Kernel::CPtr<WaitingObject> blocker(new WaitingObject(release));
    // Key 1 differs from the key 7 used below, so this request neither replaces those two nor is
    // replaced by them.
    renderer.AddRequest(new XmlDesignASyncRendererRequest({blocker.GetPtr()}, PageInfo(CSize(7200, 7200), 96), 1), true);
    // Until the worker has taken the blocker, the blocker would itself count as pending and the
    // count of 1 checked below would be wrong.
    while (!blocker->entered)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Both carry the renderer's stop event as their cancel event, so Stop can break off a pass
    // that is under way.
    auto* first = new XmlDesignASyncRendererRequest(page, PageInfo(Page(), 96, 2, renderer.GetStopEvent()), 7);
    auto* second = new XmlDesignASyncRendererRequest(page, PageInfo(Page(), 96, 2, renderer.GetStopEvent()), 7);
    // Compared before either is added: the stamp is given on construction, and after the hand-over
    // the renderer may drop the first request.
    EXPECT_LT(first->GetTimeStamp(), second->GetTimeStamp());
    renderer.AddRequest(first, true);
    renderer.AddRequest(second, true);
    // The second request has replaced the first under key 7, so the pointer to the first must not
    // be used from here on.
    EXPECT_EQ(renderer.GetPendingCount(), 1);
    ::SetEvent(release);
    // Cleared before any message is pumped, so the handler just records and the result for key 7
    // is still there for TakeResult. The messages wait in this thread's queue until the pump
    // below, so doing this after the event is set is early enough.
    window.renderer = nullptr;
    TestSupport::PumpMessagesUntil([&] { return window.received.size() >= 2; });
    ASSERT_EQ(window.received.size(), 2u);
    EXPECT_EQ(window.received[1], std::make_pair(WPARAM(1), LPARAM(7)));
    // The blocker and the second request. A count of 3 would mean that the replaced request was
    // rendered as well.
    EXPECT_EQ(renderer.GetRenderCount(), 2);
    std::unique_ptr<XmlDesignASyncRendererRequest> result{renderer.TakeResult(7)};
    ASSERT_TRUE(result);
    window.taken = result->GetResult();
    ::CloseHandle(release);
    ASSERT_TRUE(window.taken);
    Kernel::CPtr<LtUserMemBitmap> expected = foreground.GetResult();
    ASSERT_EQ(window.taken->GetWidth(), expected->GetWidth());
    ASSERT_EQ(window.taken->GetHeight(), expected->GetHeight());
    // Compared row by row over width * 4 bytes, so any padding at the end of a scan line stays out
    // of the comparison.
    for (int y = 0; y < expected->GetHeight(); ++y)
        ASSERT_EQ(std::memcmp(window.taken->GetScanLine(y), expected->GetScanLine(y), expected->GetWidth() * 4), 0)
            << "row " << y;
    // Ends the worker while the window, the page objects and the renderer still exist.
    renderer.Stop();
}

TEST_F(DesignRenderTest, TakeResultGivesTheNewestOfAKeyAndASynchronousRequestIsTakenByItsHandler)
{
    Open();
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"", u"White");
    XmlDesignASyncRenderer renderer;
    const auto request = [&](INT_PTR key) {
        return new XmlDesignASyncRendererRequest({background.GetPtr()}, PageInfo(CSize(72000, 72000), 96), key);
    };
    XmlDesignASyncRendererRequest* older = request(3);
    XmlDesignASyncRendererRequest* newer = request(3);
    // Read before the hand-over, because the renderer owns both requests afterwards.
    const std::uint64_t newest = newer->GetTimeStamp();
    renderer.AddRequest(older, false);
    renderer.AddRequest(newer, false);
    // With false as second argument the request is rendered inside AddRequest, so both are
    // finished although no thread was started. Finished requests of one key are kept side by side,
    // unlike pending ones.
    EXPECT_EQ(renderer.GetFinishedCount(), 2);
    std::unique_ptr<XmlDesignASyncRendererRequest> taken{renderer.TakeResult(3)};
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->GetTimeStamp(), newest);
    // Taking the newest also discards the older result of that key, so a stale picture cannot turn
    // up on the next call.
    EXPECT_EQ(renderer.GetFinishedCount(), 0);
    EXPECT_EQ(renderer.TakeResult(3), nullptr);

    RenderDoneWnd window;
    window.renderer = &renderer;
    renderer.SetNotifyWindow(window.GetSafeHwnd());
    renderer.AddRequest(request(4), false);
    // No pump has run since AddRequest, so the handler was called directly and had taken the
    // result before AddRequest returned.
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0], std::make_pair(WPARAM(1), LPARAM(4)));
    EXPECT_TRUE(window.taken);
    EXPECT_EQ(renderer.GetFinishedCount(), 0);
}

TEST_F(DesignRenderTest, PrioritiseMovesPendingKeysFirstAndStopWithoutAThreadEmptiesBothLists)
{
    Open();
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"", u"White");
    XmlDesignASyncRenderer renderer;
    // No thread is started in this test, so these requests stay pending and can be counted.
    for (INT_PTR key : {1, 2, 3})
        renderer.AddRequest(new XmlDesignASyncRendererRequest({background.GetPtr()}, PageInfo(CSize(72000, 72000), 96), key),
                            true);
    renderer.AddRequest(new XmlDesignASyncRendererRequest({background.GetPtr()}, PageInfo(CSize(72000, 72000), 96), 9),
                        false);
    // Keys without a pending request are passed over, and reordering neither adds nor drops a
    // request: the count is still 3 after both calls.
    renderer.Prioritise({42, 43});
    renderer.Prioritise({3});
    EXPECT_EQ(renderer.GetPendingCount(), 3);
    renderer.RemovePending(3);
    renderer.RemovePending(1);
    EXPECT_EQ(renderer.GetPendingCount(), 1);
    // Three references: the test's, and one of each request still held.
    EXPECT_EQ(background->GetRefCount(), 3);
    // With no worker to wait for, Stop has to return at once; a wait for a thread that was never
    // started would show in the time.
    const auto started = std::chrono::steady_clock::now();
    renderer.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(renderer.GetPendingCount(), 0);
    EXPECT_EQ(renderer.GetFinishedCount(), 0);
    // Back to the test's own reference: emptying the lists has freed the pending request for key 2
    // and the finished one for key 9, with the objects they held.
    EXPECT_EQ(background->GetRefCount(), 1);
}

TEST_F(DesignRenderTest, StopDuringAPassFailsItAndPostsAFailure)
{
    Open();
    // Given no event of its own, it waits on the cancel event of the render info, so the request
    // below must carry the renderer's stop event.
    Kernel::CPtr<WaitingObject> waiting(new WaitingObject);
    Kernel::CPtr<XmlDesignTitleDrawObject> title = Title(u"H", 24);
    XmlDesignASyncRenderer renderer;
    RenderDoneWnd window;
    renderer.SetNotifyWindow(window.GetSafeHwnd());
    ASSERT_TRUE(renderer.Start(THREAD_PRIORITY_LOWEST));
    renderer.AddRequest(new XmlDesignASyncRendererRequest({waiting.GetPtr(), title.GetPtr()},
                                                          PageInfo(CSize(72000, 72000), 96, 2, renderer.GetStopEvent()),
                                                          5),
                        true);
    // Stop must come while the pass is running. If the request were still pending, Stop would just
    // empty the queue, which is a different case.
    while (!waiting->entered)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    renderer.Stop();
    // The failure was posted by the worker, so it sits in the queue and reaches the window only
    // when messages are pumped.
    TestSupport::PumpMessages();
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0], std::make_pair(WPARAM(0), LPARAM(5)));
    EXPECT_EQ(renderer.GetFinishedCount(), 0);
    // The waiting background comes first in the pass, and the cancelled pass ended before it
    // reached the title.
    EXPECT_FALSE(title->GetCachedBitmap());
}

// --- Backgrounds ------------------------------------------------------------------------------

TEST_F(DesignRenderTest, ABackgroundWithoutAPictureIsItsColourOrWhiteAndAlwaysOpaque)
{
    Open();
    // A pixel value of 0 marks a colour to be looked up in the library. It cannot clash with a
    // real expectation, since each of those has alpha 0xFF.
    const struct {
        const char16_t* colour;
        DWORD pixel;
    } cases[] = {{u"Berry", 0}, {u"", 0xFFFFFFFFu}, {u"No Such Colour", 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"No Such Picture", c.colour);
        XmlDesignRenderer renderer;
        ASSERT_TRUE(renderer.Render(PageInfo(CSize(72000, 72000), 96), {background.GetPtr()}));
        DWORD expected = c.pixel;
        if (expected == 0) {
            const COLORREF berry = dynamic_cast<XmlColour*>(wizard->GetColoursDir()->GetObjectFromName(c.colour))->GetColour();
            // GetRValue reads the low byte of the COLORREF, which has to move up to bits 16 to 23
            // of the pixel; the alpha is set to full.
            expected = 0xFF000000u | (GetRValue(berry) << 16) | (GetGValue(berry) << 8) | GetBValue(berry);
        }
        for (CPoint at : {CPoint(0, 0), CPoint(95, 95), CPoint(40, 70)})
            EXPECT_EQ(Pixel(renderer.GetResult().GetPtr(), at.x, at.y), expected) << CString(c.colour).ToUtf8();
        CRect frame;
        background->GetBounds(&frame, nullptr, nullptr, nullptr);
        // A background has no frame of its own and fills whatever page it is drawn on, so callers
        // must expect a null rectangle here.
        EXPECT_TRUE(frame.IsRectNull());
    }
}

TEST_F(DesignRenderTest, TheFirstRenderDecodesThePictureAndCoversThePageWithIt)
{
    Open();
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"Night Picture", u"White");
    // Picture pixels count as 96 to the inch, 72000 / 96 = 750 units each, so 528 by 408 pixels
    // are 396000 by 306000 units. The size is known before anything is rendered.
    EXPECT_EQ(background->GetImageSize(), CSize(528 * 750, 408 * 750));
    XmlDesignRenderer renderer;
    ASSERT_TRUE(renderer.Render(PageInfo(Page(), 96), {background.GetPtr()}));
    Kernel::CPtr<LtUserMemBitmap> page = renderer.GetResult();
    ASSERT_EQ(page->GetWidth(), 816);
    ASSERT_EQ(page->GetHeight(), 1056);
    // The picture, scaled by 1056 / 408 and centred: its middle pixel lands on the page's middle.
    QImage picture(QString::fromStdString((SourceRoot() / "resources/design/pictures/backgrounds/night.png").string()));
    ASSERT_FALSE(picture.isNull());
    for (CPoint at : {CPoint(408, 528), CPoint(300, 200), CPoint(500, 900)}) {
        // Works back from a page pixel's centre to the picture. Covering takes the larger factor,
        // 1056 / 408 over 816 / 528, so the sides are cut off and x is measured from the middle,
        // 264. Page pixel (408, 528) leads to 264 + 0.5 * 0.386 = 264.2 and 528.5 * 0.386 = 204.2,
        // so picture pixel (264, 204).
        const QRgb expected = picture.pixel(int(264 + (at.x + 0.5 - 408) * 408.0 / 1056), int((at.y + 0.5) * 408.0 / 1056));
        const DWORD got = Pixel(page.GetPtr(), at.x, at.y);
        EXPECT_EQ(got >> 24, 0xFFu);
        // The expected value is one source pixel while the drawn one is blended from its
        // neighbours, hence the wide tolerance.
        EXPECT_NEAR(int((got >> 16) & 0xFF), qRed(expected), 24) << at.x << "," << at.y;
        EXPECT_NEAR(int((got >> 8) & 0xFF), qGreen(expected), 24);
        EXPECT_NEAR(int(got & 0xFF), qBlue(expected), 24);
    }
}

TEST_F(DesignRenderTest, TheResampledPictureIsMadeOnceAndAgainForANewModeZoomOrPicture)
{
    Open();
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"Dawn Picture", u"White");
    // A new renderer for each pass, so whatever is reused between passes must be held by the
    // background itself.
    const auto render = [&](int dpi, int mode) {
        XmlDesignRenderer renderer;
        EXPECT_TRUE(renderer.Render(PageInfo(Page(), dpi, mode), {background.GetPtr()}));
    };
    render(96, 2);
    render(96, 2);
    // Two passes with the same size and mode share one resampled picture.
    EXPECT_EQ(background->GetResampleCount(), 1);
    render(96, 1);
    EXPECT_EQ(background->GetResampleCount(), 2);
    render(48, 1);
    EXPECT_EQ(background->GetResampleCount(), 3);
    render(48, 3);
    EXPECT_EQ(background->GetResampleCount(), 4);
    background->SetImage(u"Rose Picture");
    render(48, 3);
    EXPECT_EQ(background->GetResampleCount(), 5);
    // Mode 0 adds nothing to the count, although the mode has changed since the last pass.
    render(48, 0);
    EXPECT_EQ(background->GetResampleCount(), 5);
}

TEST_F(DesignRenderTest, OneBackgroundDrawnOnTwoThreadsAtTwoSizesGivesEachItsOwnPicture)
{
    Open();
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"Meadow Picture", u"White");
    // Each call has its own renderer and result, so the background object is all that the two
    // threads share. A missing page gives 0, which no opaque pixel can equal.
    const auto middle = [&](int dpi) {
        XmlDesignRenderer renderer;
        EXPECT_TRUE(renderer.Render(PageInfo(Page(), dpi), {background.GetPtr()}));
        const Kernel::CPtr<LtUserMemBitmap> page = renderer.GetResult();
        return page ? Pixel(page.GetPtr(), page->GetWidth() / 2, page->GetHeight() / 2) : 0;
    };
    // The reference pixels are taken one after the other, before the second thread exists.
    const DWORD small = middle(48), large = middle(96);
    // Both threads add to it, one for each pass whose middle pixel differs from its reference.
    std::atomic<int> wrong{0};
    std::thread other([&] {
        for (int i = 0; i < 20; ++i)
            wrong += middle(48) != small;
    });
    for (int i = 0; i < 20; ++i)
        wrong += middle(96) != large;
    // Joined before the count is read, and before the locals that the thread captured by reference
    // go out of scope.
    other.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(DesignRenderTest, AnUndecodablePictureGivesTheColour)
{
    // The file is overwritten before the wizard opens, so the library still lists the picture by
    // name but its data cannot be decoded.
    UseCopy([](const std::filesystem::path& library, std::string&) {
        std::ofstream(library / "pictures/backgrounds/linen.png", std::ios::binary | std::ios::trunc) << "not a picture";
    });
    // Not Open(), which would go back to the shipped library.
    OpenWizard(DesignKindPostcard);
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"Linen Picture", u"Ink");
    XmlDesignRenderer renderer;
    ASSERT_TRUE(renderer.Render(PageInfo(CSize(72000, 72000), 96), {background.GetPtr()}));
    // "Ink" is a dark colour, so this tells the background's own colour apart from the white used
    // when no colour is found.
    const COLORREF ink = dynamic_cast<XmlColour*>(wizard->GetColoursDir()->GetObjectFromName(u"Ink"))->GetColour();
    EXPECT_EQ(Pixel(renderer.GetResult().GetPtr(), 50, 50),
              0xFF000000u | (GetRValue(ink) << 16) | (GetGValue(ink) << 8) | GetBValue(ink));
}

// --- Texts and titles -------------------------------------------------------------------------

O2DDblRect LaidOut(const CString& text, int align = 0, int pointSize = XmlDesignTextDrawObject::WorkingHeight)
{
    // LayOut works on the model alone, so measuring text needs neither an open library nor a
    // bitmap. The default size is the working height, at which one line is 1200 units.
    XmlDesignText model;
    model.SetText(text);
    model.SetFont(u"Arial");
    model.SetAlign(align);
    model.SetPointSize(pointSize);
    O2DOutline outline;
    XmlDesignTextDrawObject::LayOut(model, outline);
    return outline.GetBBox();
}

TEST_F(DesignRenderTest, LinesLieOneCharacterHeightApartAndATrailingLineFeedAddsNoSize)
{
    const O2DDblRect one = LaidOut(u"H");
    const O2DDblRect two = LaidOut(u"HH\r\nH");
    // Both texts end in a line holding the same letter, so the difference in height is purely the
    // distance between lines.
    EXPECT_NEAR(two.Height() - one.Height(), 1200.0, 0.5);
    const O2DDblRect trailing = LaidOut(u"H\n");
    EXPECT_NEAR(trailing.Width(), one.Width(), 1e-9);
    EXPECT_NEAR(trailing.Height(), one.Height(), 1e-9);
    // A carriage return followed by a line feed is one break, a carriage return alone is none, and
    // a line feed at the end opens an empty last line. That last line is what must not add to the
    // box measured above.
    EXPECT_EQ(XmlDesignTextDrawObject::SplitLines(u"ab\r\nc").size(), 2u);
    EXPECT_EQ(XmlDesignTextDrawObject::SplitLines(u"a\rb").size(), 1u);
    EXPECT_EQ(XmlDesignTextDrawObject::SplitLines(u"a\n").size(), 2u);
    // Scaled to the point size: 24 points is 24000 design units high a line.
    EXPECT_NEAR(LaidOut(u"HH\r\nH", 0, 24000).Height() - LaidOut(u"H", 0, 24000).Height(), 24000.0, 10.0);
}

TEST_F(DesignRenderTest, AlignmentMovesShorterLinesAndUnknownValuesLayOutLeft)
{
    // Of a longest line of 11 and a line of 4, centring (6) shifts by 7 / 2 = 3 in whole numbers
    // and right alignment (2) by the full 7. The unknown value 3 shifts by nothing.
    EXPECT_EQ(XmlDesignTextDrawObject::AlignmentShift(6, 11, 4), 3);
    EXPECT_EQ(XmlDesignTextDrawObject::AlignmentShift(2, 11, 4), 7);
    EXPECT_EQ(XmlDesignTextDrawObject::AlignmentShift(3, 11, 4), 0);
    EXPECT_EQ(LaidOut(u"HHHH\nH", 3), LaidOut(u"HHHH\nH", 0));
    // Centred, the short line's glyph starts near the middle of the long one.
    XmlDesignText model;
    model.SetText(u"HHHH\nH");
    model.SetFont(u"Arial");
    model.SetAlign(6);
    model.SetPointSize(1200);
    O2DOutline outline;
    XmlDesignTextDrawObject::LayOut(model, outline);
    // Starts above any real coordinate, so the first point found replaces it. If no point lies on
    // the second line it stays there and the check below fails.
    double secondLeft = 1e9;
    for (int f = 0; f < outline.GetFigureCount(); ++f)
        for (const O2DDblPoint& p : outline.GetFigure(f))
            if (p.y > 1300)
                secondLeft = std::min(secondLeft, p.x);
    const double width = outline.GetBBox().Width(), letter = LaidOut(u"H").Width();
    EXPECT_NEAR(secondLeft, (width - letter) / 2, 2.0);
}

TEST_F(DesignRenderTest, UnknownColourAndOpacityDrawBlackAndOpaque)
{
    Open();
    Kernel::CPtr<XmlDesignTitleDrawObject> title = Title(u"H", 24);
    title->SetColour(u"No Such Colour");
    title->SetOpacity(u"No Such Opacity");
    // The brush is made without a render; its colour and opacity come from the title's two names,
    // so default info and an empty rectangle will do. The caller owns it, hence the unique_ptr.
    std::unique_ptr<OrvelGDI::CGDIBrush> brush(title->CreateBrush(XmlDesignRendererInfo(), 0, CRect()));
    EXPECT_EQ(brush->GetColour(), RGB(0, 0, 0));
    EXPECT_EQ(brush->GetOpacity(), 255);
    title->SetColour(u"Berry");
    title->SetOpacity(u"Half");
    // The names are looked up again for each new brush, so a change needs no render or
    // invalidation before it shows here.
    brush.reset(title->CreateBrush(XmlDesignRendererInfo(), 0, CRect()));
    EXPECT_NE(brush->GetColour(), RGB(0, 0, 0));
    EXPECT_LT(brush->GetOpacity(), 255);
}

TEST_F(DesignRenderTest, AColourChangeRedrawsTheSameOutlineAndAShapeChangeRebuildsAndResizes)
{
    Open();
    Kernel::CPtr<XmlDesignTitleDrawObject> title = Title(u"Hello", 24);
    OrvelGDI::CAlphaBitmapRC target(1);
    ASSERT_TRUE(target.Create(300, 100, 32));
    const XmlDesignRendererInfo info = PageInfo(CSize(216000, 72000), 96);
    ASSERT_TRUE(title->Render(&target, info));
    EXPECT_EQ(title->GetShapeBuildCount(), 1);
    const CSize size = title->GetDim();
    const int drawn = title->GetPartsDrawn();
    ASSERT_TRUE(title->Render(&target, info));
    // A second render with nothing changed composites the cached picture and draws no part.
    EXPECT_EQ(title->GetPartsDrawn(), drawn);
    title->SetColour(u"Berry");
    ASSERT_TRUE(title->Render(&target, info));
    EXPECT_EQ(title->GetShapeBuildCount(), 1);
    // A title has one part, so a redraw adds exactly 1 while the count of built shapes stays put.
    EXPECT_EQ(title->GetPartsDrawn(), drawn + 1);
    // SetPointSize on the draw object takes design units, so 30000 is 30 points; on the model the
    // same setter takes plain points.
    const std::function<void()> changes[] = {[&] { title->SetText(u"Hello there"); }, [&] { title->SetFont(u"DejaVu Serif"); },
                                             [&] { title->SetPointSize(30000); }, [&] { title->SetBold(1); },
                                             [&] { title->SetItalic(1); }, [&] { title->SetUnderline(1); }};
    int builds = 1;
    CSize last = size;
    for (const auto& change : changes) {
        change();
        ASSERT_TRUE(title->Render(&target, info));
        EXPECT_EQ(title->GetShapeBuildCount(), ++builds);
        // The changes pile up on one title, so each size is compared with the one just before it
        // and not with the first.
        EXPECT_NE(title->GetDim(), last);
        last = title->GetDim();
    }
}

TEST_F(DesignRenderTest, AssignFromTurnsLayoutPixelsAndPointsIntoDesignUnits)
{
    XmlDesignTitle item;
    // At 150 layout pixels to the inch, one pixel is 72000 / 150 = 480 design units: 150 pixels
    // become 72000 and 300 become 144000. The point size is multiplied by 1000 instead and does
    // not depend on the resolution.
    item.SetTranslate(O2DLtTranslate(150, 300));
    item.SetPointSize(24);
    item.SetText(u"T");
    Kernel::CPtr<XmlDesignTitleDrawObject> title(new XmlDesignTitleDrawObject(150));
    EXPECT_TRUE(title->AssignFrom(item));
    EXPECT_EQ(title->GetTranslate().GetDx(), 72000);
    EXPECT_EQ(title->GetTranslate().GetDy(), 144000);
    EXPECT_EQ(title->GetPointSize(), 24000);
    // A freshly assigned title has neither outline nor picture, so it needs both.
    EXPECT_TRUE(title->IsShapeNeeded());
    EXPECT_TRUE(title->IsRenderNeeded());
}

// The library's box of 300 by 60 layout pixels at 150 dots per inch: the text is anchored on the
// side of the box its alignment names, at the row the box's own anchor gives.
TEST_F(DesignRenderTest, AssignFromAnchorsTheTextOnTheSideOfItsBoxThatItsAlignmentNames)
{
    // The box is 300 wide, and its anchor at x = 150 fixes its left side: 150 for a left anchor, 0
    // for a centre one, -150 for a right one. The text alignment then adds 0, 150 or 300, so right
    // in a left-anchored box is 150 + 300 = 450, and right in a right-anchored box is -150 + 300 =
    // 150. The unknown alignment 5 counts as left.
    const struct {
        int align, translateAlign;
        double dx; // layout pixels
        int placedAlign;
    } cases[] = {
        {XmlDesignText::AlignLeft, XmlTransform::AlignLeftTop, 150, XmlTransform::AlignLeftTop},
        {XmlDesignText::AlignCentre, XmlTransform::AlignLeftTop, 300, XmlTransform::AlignCentreTop},
        {XmlDesignText::AlignRight, XmlTransform::AlignLeftTop, 450, XmlTransform::AlignRightTop},
        {XmlDesignText::AlignLeft, XmlTransform::AlignCentreCentre, 0, XmlTransform::AlignLeftCentre},
        {XmlDesignText::AlignRight, XmlTransform::AlignRightBottom, 150, XmlTransform::AlignRightBottom},
        {5, XmlTransform::AlignCentreTop, 0, XmlTransform::AlignLeftTop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.align << ", translate-align " << c.translateAlign);
        XmlDesignTitle item;
        item.SetTranslate(O2DLtTranslate(150, 300));
        item.SetTranslateAlign(static_cast<XmlTransform::TranslateAlign>(c.translateAlign));
        item.SetDim(CSize(300, 60));
        item.SetAlign(c.align);
        item.SetText(u"T");
        Kernel::CPtr<XmlDesignTitleDrawObject> title(new XmlDesignTitleDrawObject(150));
        ASSERT_TRUE(title->AssignFrom(item));
        EXPECT_DOUBLE_EQ(title->GetTranslate().GetDx(), c.dx * 480);
        // The vertical position is the item's own 300 * 480, whatever the box height, because the
        // row part of the anchor is carried over unchanged.
        EXPECT_DOUBLE_EQ(title->GetTranslate().GetDy(), 144000);
        EXPECT_EQ(title->GetTranslateAlign(), c.placedAlign);
    }
}

TEST_F(DesignRenderTest, A24PointHAt96DpiHasTheInkOfTheFontFile)
{
    Open();
    Kernel::CPtr<XmlDesignTitleDrawObject> title = Title(u"H", 24);
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"", u"White");
    // 18000 units are 24 pixels at 96 dpi, and the ink itself is expected to start there, to
    // within a pixel.
    title->SetTranslate(O2DLtTranslate(18000, 18000));
    XmlDesignRenderer renderer;
    ASSERT_TRUE(renderer.Render(PageInfo(CSize(72000, 72000), 96), {background.GetPtr(), title.GetPtr()}));
    const CRect ink = InkBox(renderer.GetResult().GetPtr());
    // Liberation Sans' "H" is 1144 by 1409 of 2048 units: 17.9 by 22.0 pixels at 32 to the em.
    EXPECT_NEAR(ink.Width(), 18, 1);
    EXPECT_NEAR(ink.Height(), 22, 1);
    EXPECT_NEAR(ink.left, 24, 1);
    EXPECT_NEAR(ink.top, 24, 1);
}

TEST_F(DesignRenderTest, AShippedPageDrawsItsPictureAndItsTitleWhereTheLayoutPutsIt)
{
    Open();
    XmlDesignLayout* layout = Layout(u"Calendar Grid");
    ASSERT_TRUE(layout && layout->GetTitle());
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background = Background(u"Paper Picture", u"White");
    // The layout's own resolution is passed in, since the positions in its title are pixels at
    // that resolution.
    Kernel::CPtr<XmlDesignTitleDrawObject> title(new XmlDesignTitleDrawObject(layout->GetDpi()));
    ASSERT_TRUE(title->AssignFrom(*layout->GetTitle()));
    CLayerEffects effects;
    CStringArray names;
    names.Add(u"Soft Shadow");
    ASSERT_TRUE(wizard->ApplyEffectNames(effects, names));
    ASSERT_EQ(effects.GetCount(), 1);
    title->SetLayerEffects(effects);
    // Both pages use the same background object, so a pixel that differs between them can come
    // only from the title or its effect.
    XmlDesignRenderer plain, titled;
    ASSERT_TRUE(plain.Render(PageInfo(Page(), 96), {background.GetPtr()}));
    ASSERT_TRUE(titled.Render(PageInfo(Page(), 96), {title.GetPtr(), background.GetPtr()}));
    // Where the two differ is the title and its shadow, centred in the layout's box of 1125 pixels
    // from (75, 40) at 150 dpi: 48 to 768 pixels across and 26 down, by the title's 32 points.
    CRect changed;
    Kernel::CPtr<LtUserMemBitmap> a = plain.GetResult(), b = titled.GetResult();
    for (int y = 0; y < a->GetHeight(); ++y)
        for (int x = 0; x < a->GetWidth(); ++x)
            if (Pixel(a.GetPtr(), x, y) != Pixel(b.GetPtr(), x, y))
                changed.UnionRect(changed, CRect(x, y, x + 1, y + 1));
    // The middle of the box is 75 + 1125 / 2 = 637.5 layout pixels, times 96 / 150 gives 408. The
    // tolerance leaves room for the shadow, which pulls the changed area off centre.
    EXPECT_NEAR(changed.CenterPoint().x, 408, 4);
    // The top of the box, 40 layout pixels, is 25.6 pixels at 96 dpi.
    EXPECT_NEAR(changed.top, 26, 6);
    EXPECT_LT(changed.bottom, 26 + 60);
    EXPECT_GT(changed.Width(), 40);
    // Opacity is sampled on a coarse grid over the whole page: blending the title and its soft
    // shadow must not leave any of these pixels see-through.
    for (int y = 0; y < b->GetHeight(); y += 37)
        for (int x = 0; x < b->GetWidth(); x += 41)
            ASSERT_EQ(Pixel(b.GetPtr(), x, y) >> 24, 0xFFu);
}

} // namespace
