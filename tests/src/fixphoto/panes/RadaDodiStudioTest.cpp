// The Radadodi studio on a photo of an album the tests write: it opens on the user's last brush
// with its renderer running, repaints what each rendered request changed and records every
// finished stroke as one studio undo step, composes nothing, and keeps the brush values on OK.
// Its six panes change the brushes at once without undo steps, hold a dragged blur size back
// until the drag ends, and show the dark-circle colour.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"
#include "src/document/CmdStack.h"
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/fixphoto/commands/CmdRadaDodiFilter.h"
#include "src/fixphoto/filters/RadaDodiFilter.h"
#include "src/fixphoto/panes/FixPhotoToolPropertiesDlg.h"
#include "src/fixphoto/panes/RadaDodiPanes.h"
#include "src/fixphoto/retouch/BrushRendererRequest.h"
#include "src/fixphoto/studio/RadaDodiBitmapWnd.h"
#include "src/fixphoto/studio/RadaDodiDlg.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/fixphoto/panes/PaneDriving.h"
#include "tests/src/fixphoto/retouch/RenderedRequest.h"

namespace {

// Being a namespace-scope constant, it is initialised with the program's globals, so the Qt host
// is chosen before a test body creates a window.
const bool g_qt = TestSupport::UseQtHost();
using Type = FixPhotoFilterType::Type;
using namespace PaneDriving;

class RadaDodiStudioTest : public ActionsTest {
protected:
    // Each question the dialog asks is answered with No on the spot, so no test waits for a
    // person. The runner is set through a static function and outlives a single dialog, so the
    // destructor has to clear it.
    RadaDodiStudioTest() { FixPhotoDlg::SetQuestionRunner([](FixPhotoDlg&, BOOL&) -> INT_PTR { return IDNO; }); }
    ~RadaDodiStudioTest() override
    {
        // The window has to go before the object behind it. The handle can already be null here,
        // for example after a test that closed the studio itself, and studio is empty if a test
        // ended before Open.
        if (studio && studio->GetSafeHwnd() != nullptr)
            studio->DestroyWindow();
        studio.reset();
        // Cleared last, so that a question asked while the dialog is being destroyed still finds
        // an answer.
        FixPhotoDlg::SetQuestionRunner(nullptr);
    }
    // Creates the studio on a 300 by 200 photo. With wait FALSE it returns while the photo may
    // still be loading, which lets a test look at the state before that. The check inside is an
    // EXPECT because gtest's ASSERT macros need a function returning void.
    RadaDodiDlg& Open(BOOL wait = TRUE)
    {
        AlbumItem* item = AddItem("face.png", PhotoBytes(300, 200));
        studio = std::make_unique<RadaDodiDlg>(item);
        EXPECT_TRUE(studio->Create(FixPhotoDlg::IDD, nullptr));
        studio->ShowWindow(SW_SHOW);
        // A failed load ends the wait as well. Waiting for IsLoaded alone would keep pumping on a
        // photo that cannot be read.
        if (wait)
            TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); });
        return *studio;
    }
    RadaDodiBitmapWnd& View() { return *dynamic_cast<RadaDodiBitmapWnd*>(studio->GetMainWnd()->GetAfterWnd()); }
    // Asks the studio on every call instead of keeping a pointer, so a check reads the filter the
    // studio holds at that moment. Open must have run before.
    RadaDodiFilter& Filter() { return *dynamic_cast<RadaDodiFilter*>(studio->GetFilter().GetPtr()); }
    template <class Pane>
    Pane& Show(Type type)
    {
        // Messages posted by the change of type are handled before the pane is fetched, so the
        // caller drives a pane that has settled.
        studio->SetCurrentType(type);
        TestSupport::PumpMessages();
        return *dynamic_cast<Pane*>(studio->GetStudio()->GetToolProperties()->GetPane(type));
    }
    int Steps() { return studio->GetCmdStack(FALSE)->GetCount(); }
    // A stroke the renderer's context holds: the surface before it kept, the rectangle painted white.
    void PaintStroke(const CRect& rect)
    {
        // The clone must be taken before the first pixel turns white, because undo brings back
        // what the snapshot holds. Painting goes straight into the view's own surface, without a
        // brush.
        const Kernel::CPtr<LtUserMemBitmap> surface = View().GetBitmap();
        const Kernel::CPtr<LtUserMemBitmap> snapshot = surface->Clone();
        View().GetRenderer()->SetUpContext(snapshot.GetPtr(), surface.GetPtr(), TRUE);
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                for (int c = 0; c < 3; ++c)
                    surface->GetScanLine(y)[x * (surface->GetBitsPerPixel() / 8) + c] = 255;
        // Follows SetUpContext, which provides the context it is set on. An empty rectangle paints
        // nothing above and marks a stroke that changed nothing.
        View().GetRenderer()->GetContext()->SetDirtyRect(rect);
    }
    // Reads the first colour byte alone. That is enough here, since PaintStroke gives all three
    // colour bytes the same value.
    BYTE PixelAt(int x, int y)
    {
        const Kernel::CPtr<LtUserMemBitmap> surface = View().GetBitmap();
        return surface->GetScanLine(y)[x * (surface->GetBitsPerPixel() / 8)];
    }
    // Lets a fixed time pass while messages are still handled, so timers can fire. A plain sleep
    // would hold their messages back.
    void PumpFor(int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        TestSupport::PumpMessagesUntil([&] { return std::chrono::steady_clock::now() >= end; });
    }

    std::unique_ptr<RadaDodiDlg> studio;
};

TEST_F(RadaDodiStudioTest, ItOpensOnTheWhitenTeethBrushWithItsRendererAndKeepsTheToolForATypeThatIsNoBrush)
{
    RadaDodiDlg& dlg = Open();
    ASSERT_TRUE(dlg.IsLoaded());
    CString title;
    dlg.GetWindowText(title);
    EXPECT_EQ(title, CString(u"Radadodi Studio"));
    EXPECT_EQ(dlg.GetCurrentType(), FixPhotoFilterType::TypeWhitenTeeth);
    // The first tool made current started the renderer.
    ASSERT_NE(View().GetRenderer(), nullptr);
    EXPECT_EQ(View().GetCurrentTool(), View().GetWhitenTeethTool());
    // Needed beside the comparison above, which two null pointers would pass too.
    EXPECT_NE(View().GetCurrentTool(), nullptr);
    FixPhotoToolPropertiesDlg& properties = *dlg.GetStudio()->GetToolProperties();
    EXPECT_EQ(properties.GetPaneCount(), 6);
    EXPECT_NE(dynamic_cast<WhitenTeethDlg*>(properties.GetCurrentPane()), nullptr);
    // No crop offered, and opening reached no history.
    EXPECT_EQ(Steps(), 0);

    // Nothing painted: OK stores nothing, so the photo's file is not written again.
    EXPECT_TRUE(dlg.FinishCompose());
    EXPECT_FALSE(dlg.GetResultBitmap());

    BitmapWndTool* before = View().GetCurrentTool();
    // Goes to the main window directly, because the point is how the view reacts to a type without
    // a brush: the current tool has to stay.
    dlg.GetMainWnd()->SetCurrentType(FixPhotoFilterType::TypeCrop);
    EXPECT_EQ(View().GetCurrentTool(), before);
    // Walks the types by number, so it relies on the six brush types having consecutive values
    // from TypeWhitenTeeth to TypeSmoothSkin. A type put between them would be visited too.
    for (int type = FixPhotoFilterType::TypeWhitenTeeth; type <= FixPhotoFilterType::TypeSmoothSkin; ++type) {
        dlg.SetCurrentType(static_cast<Type>(type));
        EXPECT_EQ(properties.GetCurrentPane()->GetSafeHwnd() != nullptr && properties.GetCurrentPane()->IsWindowVisible(),
                  TRUE)
            << type;
    }
}

TEST_F(RadaDodiStudioTest, RenderedRequestsRepaintTheirPixelsAndEachFinishedStrokeIsOneUndoStep)
{
    // Drops whatever is still waiting to be painted after opening, so that the update rectangle
    // read below comes from the request alone.
    Open();
    ::ValidateRect(View().m_hWnd, nullptr);
    RenderedRequest move(CRect(40, 30, 50, 45), kRequestFlagStrokePos);
    View().OnRequestRendered(move);
    CRect dirty;
    ASSERT_TRUE(::GetUpdateRect(View().m_hWnd, &dirty, FALSE));
    // The request's rectangle with 5 pixels added on each side: 40 - 5 = 35, 30 - 5 = 25, 50 + 5 =
    // 55 and 45 + 5 = 50.
    CRect grown(35, 25, 55, 50);
    CRect expected = View().BitmapToWindow(grown);
    // The invalid area has to contain the expected one and may be larger. One pixel of slack on
    // each side allows for rounding when bitmap coordinates become window coordinates.
    EXPECT_TRUE(dirty.left <= expected.left + 1 && dirty.top <= expected.top + 1 && dirty.right >= expected.right - 1 &&
                dirty.bottom >= expected.bottom - 1)
        << dirty.left << "," << dirty.top << " " << dirty.right << "," << dirty.bottom;
    // A stroke position asks for a repaint and nothing more; the undo step waits for the end of
    // the stroke.
    EXPECT_EQ(Steps(), 0);

    const BYTE original = PixelAt(70, 60);
    // The brushes paint into the after view's own copy; the source the studio keeps stays as it was.
    const Kernel::CPtr<LtUserMemBitmap> source = studio->GetMainWnd()->GetSourceBitmap();
    ASSERT_NE(source, View().GetBitmap());
    // The row offset uses the source's own pixel size, which need not equal the surface's. The
    // pointer stays usable because the smart pointer above holds the bitmap.
    const BYTE* sourcePixel = source->GetScanLine(60) + 70 * (source->GetBitsPerPixel() / 8);
    const BYTE sourceOriginal = *sourcePixel;
    PaintStroke(CRect(60, 50, 120, 90));
    View().GetRenderer()->Post(RenderedRequest(CRect(60, 50, 120, 90), kRequestFlagEndStroke));
    // Post only queues. The flush brings the request through rendering and back to the view, so
    // the step count can be read on the next line.
    View().FlushRenderer();
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(*sourcePixel, sourceOriginal);
    EXPECT_EQ(studio->GetCmdStack(FALSE)->Top()->GetUndoText(), CString(u"Fix Photo"));
    EXPECT_EQ(PixelAt(70, 60), 255);
    ASSERT_TRUE(UndoFixPhotoCmd(studio.get()));
    EXPECT_EQ(PixelAt(70, 60), original);
    ASSERT_TRUE(RedoFixPhotoCmd(studio.get()));
    EXPECT_EQ(PixelAt(70, 60), 255);

    // A stroke that changed nothing, a blemish click and a mask stroke's end.
    PaintStroke(CRect());
    // Even with the end flag an empty rectangle adds no step, so the count stays at 1.
    View().GetRenderer()->Post(RenderedRequest(CRect(), kRequestFlagEndStroke));
    View().FlushRenderer();
    EXPECT_EQ(Steps(), 1);
    // Either kind counts as a finished change by itself, without kRequestFlagEndStroke: one step
    // before the loop and one for each pass make 3.
    for (DWORD kind : {kRequestFlagBlemish, kRequestFlagEndMaskStroke}) {
        PaintStroke(CRect(5, 5, 15, 15));
        View().GetRenderer()->Post(RenderedRequest(CRect(5, 5, 15, 15), kind));
        View().FlushRenderer();
    }
    EXPECT_EQ(Steps(), 3);
}

TEST_F(RadaDodiStudioTest, OkRightAfterAStrokeRecordsItAndKeepsTheTypeAndTheThirteenValues)
{
    Open();
    studio->SetCurrentType(FixPhotoFilterType::TypeBrightenEyes);
    // Show makes whiten teeth current again after brighten eyes, and the next line moves on to
    // smooth skin. The last type is the one that must be saved, while the 71 set on an earlier
    // pane must survive the change.
    SlideTo(Show<WhitenTeethDlg>(FixPhotoFilterType::TypeWhitenTeeth), 1743, 71);
    studio->SetCurrentType(FixPhotoFilterType::TypeSmoothSkin);
    PaintStroke(CRect(10, 10, 30, 30));
    // Queued, not yet rendered: OK renders it and records it first.
    View().GetRenderer()->Post(RenderedRequest(CRect(10, 10, 30, 30), kRequestFlagEndStroke));
    // SendMessage returns after the handler has run, so the count and the result can be checked
    // without pumping.
    studio->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Steps(), 1);
    ASSERT_TRUE(studio->GetResultBitmap());
    // Pixel (20, 20) lies inside the painted square from 10 to 30, so white shows that the queued
    // stroke reached the result.
    EXPECT_EQ(studio->GetResultBitmap()->GetScanLine(20)[20 * (studio->GetResultBitmap()->GetBitsPerPixel() / 8)], 255);

    CurrentUser& user = *doc.GetUser();
    // Read before SaveSettings, to show that a value the test did not touch is written back as it
    // was.
    const int blurBefore = user.GetRadaDodiSmoothSkinBlurSize();
    studio->SaveSettings();
    EXPECT_EQ(user.GetInitialRadaDodiFilterType(), FixPhotoFilterType::TypeSmoothSkin);
    EXPECT_EQ(user.GetRadaDodiWhitenTeethOpacity(), 71);
    EXPECT_EQ(user.GetRadaDodiSmoothSkinBlurSize(), blurBefore);
    EXPECT_EQ(static_cast<int>(user.GetRadaDodiDarkCircleRemovalColour()), Filter().GetDarkCircleRemovalColour());
}

TEST_F(RadaDodiStudioTest, CancelKeepsTheSavedValues)
{
    CurrentUser& user = *doc.GetUser();
    // Set before Open, since the studio takes its first type from the user while it opens.
    user.SetInitialRadaDodiFilterType(FixPhotoFilterType::TypeSunTan);
    Open();
    EXPECT_EQ(studio->GetCurrentType(), FixPhotoFilterType::TypeSunTan);
    const int opacity = user.GetRadaDodiSunTanOpacity();
    // Seven above the saved opacity, so the final comparison would notice if the pane's value
    // reached the user's settings in spite of Cancel.
    SlideTo(Show<SunTanDlg>(FixPhotoFilterType::TypeSunTan), 1757, opacity + 7);
    studio->SetCurrentType(FixPhotoFilterType::TypeBlemishRemoval);
    studio->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(user.GetInitialRadaDodiFilterType(), FixPhotoFilterType::TypeSunTan);
    EXPECT_EQ(user.GetRadaDodiSunTanOpacity(), opacity);
}

TEST_F(RadaDodiStudioTest, TheFilterComposesNothingSoAResizeKeepsTheStrokes)
{
    Open();
    PaintStroke(CRect(100, 100, 140, 140));
    View().GetRenderer()->Post(RenderedRequest(CRect(100, 100, 140, 140), kRequestFlagEndStroke));
    View().FlushRenderer();
    CRect window;
    studio->GetWindowRect(&window);
    // Restored first, so that the move acts on an ordinary window even if it was shown maximised.
    studio->ShowWindow(SW_RESTORE);
    studio->MoveWindow(window.left, window.top, 900, 780, TRUE);
    // Gives work that the resize puts off to a timer the time to run. Checking at once could pass
    // merely because nothing had started yet.
    PumpFor(600);
    EXPECT_FALSE(studio->GetMainWnd()->IsComposing());
    EXPECT_EQ(PixelAt(120, 120), 255);
}

TEST_F(RadaDodiStudioTest, PaneChangesReachTheFilterAtOnceWithoutUndoStepsAndTypingWaitsForTheRange)
{
    Open();
    auto& teeth = Show<WhitenTeethDlg>(FixPhotoFilterType::TypeWhitenTeeth);
    SlideTo(teeth, 1743, 33);
    EXPECT_EQ(Filter().GetWhitenTeethOpacity(), 33);
    // A second step without an EndSlide between them shows that each step of the drag is passed
    // on, not just the last.
    SlideTo(teeth, 1743, 34);
    EXPECT_EQ(Filter().GetWhitenTeethOpacity(), 34);
    EndSlide(teeth, 1743);
    EXPECT_EQ(Steps(), 0);
    // With an empty history undo reports FALSE, and the opacity has to stay at 34.
    EXPECT_FALSE(UndoFixPhotoCmd(studio.get()));
    EXPECT_EQ(Filter().GetWhitenTeethOpacity(), 34);

    auto& blemish = Show<BlemishRemovalDlg>(FixPhotoFilterType::TypeBlemishRemoval);
    const int size = Filter().GetBlemishRemovalBrushSize();
    Clear(blemish, 1819);
    // A 3 is below the smallest size, 5. While the field has the focus the filter and the slider
    // keep the old size, so a number can be typed digit by digit; losing the focus raises the text
    // and the filter to 5.
    Keys(blemish, 1819, u"3");
    EXPECT_EQ(Filter().GetBlemishRemovalBrushSize(), size);
    EXPECT_EQ(SliderPos(blemish, 1818), size);
    LoseFocus(blemish, 1819);
    EXPECT_EQ(Text(blemish, 1819), CString(u"5"));
    EXPECT_EQ(Filter().GetBlemishRemovalBrushSize(), 5);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(RadaDodiStudioTest, ADraggedBlurSizeWaitsForTheDragsEndOrAPauseAndKeepsTheOtherChangesOfTheWait)
{
    Open();
    auto& skin = Show<SmoothSkinDlg>(FixPhotoFilterType::TypeSmoothSkin);
    // Finishing one drag at 5 gives a known starting value, which the loop below expects to stay
    // in the filter.
    SlideTo(skin, 1835, 5);
    EndSlide(skin, 1835);
    ASSERT_EQ(Filter().GetSmoothSkinBlurSize(), 5);
    for (int blur = 6; blur <= 20; ++blur) {
        SlideTo(skin, 1835, blur);
        EXPECT_EQ(Filter().GetSmoothSkinBlurSize(), 5) << blur;
    }
    // A non-zero id means that a blur size is being held back and the timer is running.
    EXPECT_NE(skin.GetTimerId(), 0u);
    // The end of the drag hands over the last position, 20, without waiting for the timer, and
    // stops it. The sizes 6 to 19 never reach the filter.
    EndSlide(skin, 1835);
    EXPECT_EQ(Filter().GetSmoothSkinBlurSize(), 20);
    EXPECT_EQ(skin.GetTimerId(), 0u);

    // Without the timer the brush size changes at every step.
    SlideTo(skin, 1840, 41);
    EXPECT_EQ(Filter().GetSmoothSkinBrushSize(), 41);
    // A brush size moved while the blur waits: both arrive when the wait ends.
    SlideTo(skin, 1835, 12);
    // While the blur size waits, the brush size is held with it, so the filter still has 41.
    SlideTo(skin, 1840, 44);
    EXPECT_EQ(Filter().GetSmoothSkinBrushSize(), 41);
    // No EndSlide this time: the pause alone has to end the wait, within these 500 milliseconds.
    PumpFor(500);
    EXPECT_EQ(Filter().GetSmoothSkinBlurSize(), 12);
    EXPECT_EQ(Filter().GetSmoothSkinBrushSize(), 44);
    EXPECT_EQ(skin.GetTimerId(), 0u);
    EXPECT_FALSE(skin.HasPending());

    // A typed blur size goes out at once.
    Clear(skin, 1836);
    Keys(skin, 1836, u"9");
    EXPECT_EQ(Filter().GetSmoothSkinBlurSize(), 9);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(RadaDodiStudioTest, TheDarkCirclePaneShowsTheColourAndItsPickerIsOffUntilThePhotoIsThere)
{
    Open(FALSE);
    auto* pane = dynamic_cast<DarkCircleRemovalDlg*>(
        studio->GetStudio()->GetToolProperties()->GetPane(FixPhotoFilterType::TypeDarkCircles));
    ASSERT_NE(pane, nullptr);
    // Loading may already have finished by now, so the disabled state is checked only while the
    // photo is still missing.
    if (!studio->IsLoaded()) {
        // The qualified name calls the base bar's GetButton, whatever the picker bar's own class
        // declares under that name.
        ThemeBtn* picker = pane->GetPickerBar().ThemeBtnBar::GetButton(DarkCircleRemovalDlg::PickerCommand);
        ASSERT_NE(picker, nullptr);
        EXPECT_NE(picker->GetState() & ThemeBtn::StateDisabled, 0u);
        EXPECT_FALSE(::IsWindowEnabled(Control(*pane, 1784)));
    }
    TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); });
    ThemeBtn* picker = pane->GetPickerBar().ThemeBtnBar::GetButton(DarkCircleRemovalDlg::PickerCommand);
    EXPECT_EQ(picker->GetState() & ThemeBtn::StateDisabled, 0u);
    EXPECT_EQ(pane->GetColour(), 0xFFFFFFu);
    EXPECT_EQ(Text(*pane, 1798), CString(u"RGB: ( 255, 255, 255 )"));
    EXPECT_FALSE(pane->GetSwatchRect().IsRectEmpty());

    // Red alone: its numbers in the order red, green, blue.
    Kernel::CPtr<FixPhotoFilter> red = studio->GetFilter()->Clone();
    // A COLORREF holds red in its lowest byte, so 0x0000FF is pure red. The colour goes into a
    // clone, and the studio's filter changes only through the command that follows.
    dynamic_cast<RadaDodiFilter&>(*red).SetDarkCircleRemovalColour(0x0000FF);
    RunFixPhotoCmd(new CmdRadaDodiFilter(studio.get(), IDS_FIX_PHOTO, TRUE, red, FixPhotoFilterType::TypeDarkCircles));
    EXPECT_EQ(Text(*pane, 1798), CString(u"RGB: ( 255, 0, 0 )"));
    EXPECT_EQ(pane->GetColour(), 0x0000FFu);
}

} // namespace
