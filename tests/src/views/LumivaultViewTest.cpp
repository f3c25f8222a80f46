// The album view: its back buffer, the mode factory, sizing and scrolling flags, and which hints
// repaint it and which reach its mode.
#include "tests/src/views/ViewFixture.h"

#include "platform/uihost/host/ScrollBars.h"

namespace ViewTests {
namespace {

const bool g_qt = TestSupport::UseQtHost();

using LumivaultViewTest = ViewFixture;

TEST_F(LumivaultViewTest, TheBackBufferHasTheVirtualDesktopsSizeAndIsMadeAnewOnlyWhenThatChanged)
{
    m_view->EnsureBackBuffer();
    LtUserMemBitmapPtr first = m_view->GetBackBuffer();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetWidth(), 640);
    EXPECT_EQ(first->GetHeight(), 480);
    EXPECT_EQ(first->GetBitsPerPixel(), 24);

    // Resizing the window never reallocates it.
    m_view->MoveWindow(0, 0, 120, 90);
    m_view->Invalidate(TRUE);
    m_view->UpdateWindow();
    EXPECT_EQ(m_view->GetBackBuffer().GetPtr(), first.GetPtr());

    m_view->desktop = CSize(1280, 480);
    m_view->EnsureBackBuffer();
    ASSERT_TRUE(m_view->GetBackBuffer());
    EXPECT_NE(m_view->GetBackBuffer().GetPtr(), first.GetPtr());
    EXPECT_EQ(m_view->GetBackBuffer()->GetWidth(), 1280);

    // A desktop of no size leaves no buffer.
    m_view->desktop = CSize(0, 480);
    m_view->EnsureBackBuffer();
    EXPECT_FALSE(m_view->GetBackBuffer());
}

TEST_F(LumivaultViewTest, SetModeRefusesIdsThatMakeNoModeAndKeepsTheModeOfTheIdShown)
{
    m_view->SetMode(2);
    AlbumViewMode* photowell = m_view->GetMode();
    ASSERT_NE(photowell, nullptr);
    EXPECT_EQ(photowell->GetModeId(), 2);
    EXPECT_EQ(photowell->GetView(), m_view.get());
    for (int id : {0, 1, 3, 0x10000, 2}) {
        m_view->SetMode(id);
        EXPECT_EQ(m_view->GetMode(), photowell) << id;
    }
    // An id of the table whose mode has not joined the program is refused the same way.
    const ModeConstructor joined = SetModeConstructor(ViewModeId::RevertHistory, nullptr);
    m_view->SetMode(ViewModeId::RevertHistory);
    EXPECT_EQ(m_view->GetMode(), photowell);
    SetModeConstructor(ViewModeId::RevertHistory, joined);

    // The new mode attaches before the old one goes; activation and layout come last.
    TheLog().clear();
    m_view->SetMode(16);
    EXPECT_EQ(TheLog(), (Log{"attach 16", "detach 2", "deleted 2", "activate 16", "layout 16"}));
    EXPECT_EQ(m_view->GetMode()->GetModeId(), 16);
}

TEST_F(LumivaultViewTest, SizingReachesTheModesLayoutWithTheFlagSetAndLeavesTheFlagAsItWas)
{
    // Before any mode only the default handling runs.
    m_view->SetSizing(TRUE);
    m_view->SendMessage(WM_SIZE, 0, MAKELPARAM(200, 100));
    EXPECT_TRUE(m_view->IsSizing());
    m_view->SetSizing(FALSE);
    m_view->SendMessage(WM_SIZE, 0, MAKELPARAM(200, 100));
    EXPECT_FALSE(m_view->IsSizing());

    m_view->SetMode(2);
    TheLog().clear();
    m_view->SendMessage(WM_SIZE, 0, MAKELPARAM(220, 120));
    EXPECT_EQ(TheLog(), Log{"layout 2"});
    EXPECT_FALSE(m_view->IsSizing());
}

TEST_F(LumivaultViewTest, ACaptureLossInAScrollBarDragClearsBothFlagsAndRepaintsOnce)
{
    m_view->SetMode(2);
    PaintsNow();
    m_view->SendMessage(WM_HSCROLL, SB_THUMBTRACK, 0);
    m_view->SendMessage(WM_VSCROLL, SB_THUMBTRACK, 0);
    EXPECT_TRUE(m_view->IsHorzScrolling());
    EXPECT_TRUE(m_view->IsVertScrolling());
    PaintsNow();

    m_view->SendMessage(WM_CAPTURECHANGED, 0, 0);
    EXPECT_FALSE(m_view->IsHorzScrolling());
    EXPECT_FALSE(m_view->IsVertScrolling());
    EXPECT_EQ(PaintsNow(), 1);

    // Without a drag in progress a capture change repaints nothing.
    m_view->SendMessage(WM_CAPTURECHANGED, 0, 0);
    EXPECT_EQ(PaintsNow(), 0);

    // The end of a scroll clears its own flag.
    m_view->SendMessage(WM_HSCROLL, SB_ENDSCROLL, 0);
    EXPECT_FALSE(m_view->IsHorzScrolling());
}

TEST_F(LumivaultViewTest, HintsRepaintOnlyWhenTheyConcernTheModeButEveryHintReachesIt)
{
    m_view->SetMode(2);
    PaintsNow();
    struct Case {
        int receivers;
        int modeMask;
        int paints;
    };
    const Case cases[] = {
        {HintReceiverAlbumView, 0, 1},
        {HintReceiverAlbumView, 2 | 16, 1},
        {HintReceiverAlbumView, 16, 0},
        {HintReceiverTags, 0, 0},
        {HintReceiverAll, 0, 1},
    };
    for (const Case& c : cases) {
        Hint hint(HintItemRating, HintStepDo, c.receivers, c.modeMask);
        m_document.BroadcastHint(HintBroadcastCode, &hint);
        EXPECT_EQ(PaintsNow(), c.paints) << c.receivers << " " << c.modeMask;
    }
    EXPECT_EQ(Mode()->wanted.size(), std::size(cases));

    // Another code only repaints.
    Hint hint(HintItemRating, HintStepDo, HintReceiverAlbumView, 16);
    m_view->OnBroadcast(HintBroadcastCode + 1, &hint);
    EXPECT_EQ(PaintsNow(), 1);
    EXPECT_EQ(Mode()->wanted.size(), std::size(cases));
}

TEST_F(LumivaultViewTest, TheViewAnswersItsQueryWithOneAndShowsNoContextMenuWithoutAMode)
{
    EXPECT_EQ(m_view->SendMessage(LumivaultView::ViewQueryMessage, 0, 0), 1);
    BOOL show = TRUE;
    BOOL send = TRUE;
    CMenu* menu = nullptr;
    CPoint point(5, 5);
    m_view->OnContextMenu(&menu, m_view.get(), &point, &show, &send);
    EXPECT_FALSE(show);
    EXPECT_TRUE(send);
}

TEST_F(LumivaultViewTest, AnInitialUpdateLeavesAModeThatSetModeActivatedAsItIs)
{
    // A swatch's view made while the frame's initial update walks the windows, as at start-up:
    // the walk reaches it after SetMode has activated its mode.
    TestView swatchView;
    m_document.AddView(&swatchView);
    ASSERT_TRUE(swatchView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 80}, &m_frame, 0xE901));
    swatchView.SetMode(2);
    TheLog().clear();
    swatchView.SendMessage(WM_INITIALUPDATE, 0, 0);
    swatchView.SendMessage(WM_INITIALUPDATE, 0, 0);
    EXPECT_EQ(TheLog(), Log{});

    // A mode set afterwards is activated once, by SetMode.
    swatchView.SetMode(16);
    swatchView.SendMessage(WM_INITIALUPDATE, 0, 0);
    EXPECT_EQ(TheLog(), (Log{"attach 16", "detach 2", "deleted 2", "activate 16", "layout 16"}));
    swatchView.DestroyWindow();
}

} // namespace
} // namespace ViewTests
