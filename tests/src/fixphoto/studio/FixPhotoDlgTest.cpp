// The studio on photos of an album the tests write: it opens maximised with the crop offered at
// 90 % and the photo fitted, keeps its placement, recomposes a change 200 ms later off the UI
// thread (the timers driven here key by key), cancels a composition overtaken by a change, asks
// before discarding changes, says when a photo cannot be opened, and its result becomes one
// album undo step whose Undo brings the old file back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "outside/common/AppRegistry.h"
#include "platform/imaging/RasterFile.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/base/NotifyWnd.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/filters/DezavirArovudFilter.h"
#include "src/fixphoto/items/CmdItemFixPhoto.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoControlPanelDlg.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWndCompose.h"
#include "src/fixphoto/studio/FixPhotoStudio.h"
#include "src/fixphoto/panes/FixPhotoToolPropertiesDlg.h"
#include "platform/uihost/controls/SliderCtrl.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/imaging/BitmapTestSupport.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/FirstSightStudio.h"
#include "tests/support/PictureMeans.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

// A JPEG of the size whose pixels sit in the middle of the range, so brightening shows.
std::string MidGreyJpeg(int width, int height)
{
    LtUserMemBitmap bitmap;
    bitmap.Create(CSize(width, height), 24, 0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bitmap.GetScanLine(y) + 3 * x;
            p[0] = static_cast<BYTE>(90 + (x / 16) % 20);
            p[1] = static_cast<BYTE>(100 + (y / 16) % 20);
            p[2] = 110;
        }
    std::vector<BYTE> out;
    Imaging::EncodeJpeg(*bitmap.GetHandle(), 95, out);
    return std::string(out.begin(), out.end());
}

using TestSupport::Decoded;
using TestSupport::MeanByte;

// Empty when the pictures have the same pixels, else the first pixel that differs.
std::string FirstDifferingPixel(const LtUserMemBitmap& actual, const LtUserMemBitmap& expected)
{
    if (actual.GetWidth() != expected.GetWidth() || actual.GetHeight() != expected.GetHeight() ||
        actual.GetBitsPerPixel() != expected.GetBitsPerPixel())
        return "the sizes differ";
    const int bytes = actual.GetBitsPerPixel() / 8;
    for (int y = 0; y < actual.GetHeight(); ++y) {
        if (std::memcmp(actual.GetScanLine(y), expected.GetScanLine(y), static_cast<std::size_t>(actual.GetWidth()) * bytes) == 0)
            continue;
        for (int x = 0; x < actual.GetWidth(); ++x)
            if (std::memcmp(actual.GetScanLine(y) + x * bytes, expected.GetScanLine(y) + x * bytes, bytes) != 0)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
    }
    return {};
}

// A filter whose run over the whole-size photo waits for its release (or its cancel), so that
// a test sees what comes before it.
class HeldFilter : public FixPhotoFilter {
public:
    HeldFilter(HANDLE release, int heldWidth) : m_release(release), m_heldWidth(heldWidth) {}
    Kernel::CPtr<FixPhotoFilter> Clone() const override { return Kernel::CPtr<FixPhotoFilter>(new HeldFilter(*this)); }
    BOOL Apply(FixPhotoProgressSink* owner, Kernel::CPtr<LtUserMemBitmap> source, Kernel::CPtr<LtUserMemBitmap>* result,
               HANDLE cancelEvent, const CRect* area, BOOL scaleToView, const O2DLtBase* viewTransform) override
    {
        if (source && source->GetWidth() == m_heldWidth) {
            const HANDLE either[] = {m_release, cancelEvent};
            ::WaitForMultipleObjects(cancelEvent != nullptr ? 2 : 1, either, FALSE, INFINITE);
        }
        return FixPhotoFilter::Apply(owner, source, result, cancelEvent, area, scaleToView, viewTransform);
    }

private:
    HANDLE m_release;
    int m_heldWidth;
};

class HeldStudio : public FixPhotoDlg {
public:
    HeldStudio(AlbumItem* item, HANDLE release, int heldWidth)
        : FixPhotoDlg(item), m_release(release), m_heldWidth(heldWidth)
    {
    }
    void CreateFilter() override { SetFilter(Kernel::CPtr<FixPhotoFilter>(new HeldFilter(m_release, m_heldWidth)), FALSE); }

private:
    HANDLE m_release;
    int m_heldWidth;
};

// A studio whose panes are built only once the loader has announced the photo, and whose
// messages, the announcement among them, are handled meanwhile as a nested loop would.
class SlowlyBuiltStudio : public FixPhotoDlg {
public:
    using FixPhotoDlg::FixPhotoDlg;
    void CreateStudio() override
    {
        MSG msg;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!::PeekMessage(&msg, m_hWnd, WM_ASYNCIMAGELOADED, WM_ASYNCIMAGELOADED, PM_NOREMOVE) &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        announced = ::PeekMessage(&msg, m_hWnd, WM_ASYNCIMAGELOADED, WM_ASYNCIMAGELOADED, PM_NOREMOVE);
        TestSupport::PumpMessages();
        FixPhotoDlg::CreateStudio();
    }
    BOOL announced = FALSE;
};

// The answer the save question gets, and whether the box is ticked.
INT_PTR g_answer = IDCANCEL;
BOOL g_tick = FALSE;
int g_asked = 0;
CString g_notice;

class FixPhotoDlgTest : public ActionsTest {
protected:
    FixPhotoDlgTest()
    {
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        // A value that is not 44 bytes long counts as none: the studio opens maximised.
        OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot)->Set(nullptr, LoadResString(IDS_FIX_PHOTO_DLG), 0);
        doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
        doc.GetUser()->SetJPGSaveQuality(98);
        g_asked = 0;
        g_notice.Empty();
        FixPhotoDlg::SetQuestionRunner([](FixPhotoDlg&, BOOL& dontAskAgain) {
            ++g_asked;
            dontAskAgain = g_tick;
            return g_answer;
        });
        FixPhotoDlg::SetNoticeRunner([](FixPhotoDlg&, const CString& text) { g_notice = text; });
    }
    ~FixPhotoDlgTest() override
    {
        if (studio && studio->GetSafeHwnd() != nullptr)
            studio->DestroyWindow();
        studio.reset();
        Undo().RemoveAll();
        Redo().RemoveAll();
        FixPhotoDlg::SetQuestionRunner(nullptr);
        FixPhotoDlg::SetNoticeRunner(nullptr);
    }
    // The studio on the item, made as DoModal makes it, until the photo has arrived or failed.
    FixPhotoDlg& Open(AlbumItem* item, std::unique_ptr<FixPhotoDlg> made = nullptr)
    {
        if (studio && studio->GetSafeHwnd() != nullptr)
            studio->DestroyWindow();
        studio = made ? std::move(made) : std::make_unique<FixPhotoDlg>(item);
        EXPECT_TRUE(studio->Create(FixPhotoDlg::IDD, nullptr));
        studio->ShowWindow(SW_SHOW);
        TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); });
        return *studio;
    }
    // A brightness change issued as the brightness pane issues it.
    void Brighten(int value, BOOL mergeable = FALSE)
    {
        Kernel::CPtr<FixPhotoFilter> copy = studio->GetFilter()->Clone();
        copy->SetBrightness(value);
        auto* command = new CmdFixPhotoFilter(studio.get(), IDS_FIX_PHOTO, TRUE, copy,
                                              FixPhotoFilterType::TypeBrightnessContrast);
        command->SetMergeable(mergeable);
        IssueFixPhotoCmd(studio.get(), command);
    }
    FixPhotoMainBitmapWnd& Main() { return *studio->GetMainWnd(); }
    // The mean byte of the photo as the studio's filter renders it, run here on this thread.
    int ExpectedMean()
    {
        LtUserMemBitmapPtr rendered;
        Kernel::CPtr<FixPhotoFilter> filter = studio->GetFilter()->Clone();
        EXPECT_TRUE(filter->Apply(nullptr, Main().GetSourceBitmap(), &rendered, nullptr, nullptr, FALSE, nullptr));
        return rendered ? MeanByte(*rendered) : -1;
    }
    // The running composition's result, waited for on its thread without running the timers.
    LtUserMemBitmapPtr AwaitResult()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Main().GetComposeThread() != nullptr && !Main().GetComposeThread()->GetResult() &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Main().GetComposeThread() != nullptr ? Main().GetComposeThread()->GetResult() : LtUserMemBitmapPtr();
    }

    std::unique_ptr<FixPhotoDlg> studio;
};

TEST_F(FixPhotoDlgTest, APhotoOpensMaximisedFittedWithTheCropOfferedAndTheClosedStudioKeepsItsPlacement)
{
    AlbumItem* item = AddItem("harbour.jpg", MidGreyJpeg(1000, 800));
    FixPhotoDlg& dlg = Open(item);
    ASSERT_TRUE(dlg.IsLoaded());
    EXPECT_TRUE(::IsZoomed(dlg.m_hWnd));
    EXPECT_EQ(dlg.GetFilter()->GetCrop(), CRect(50, 40, 950, 760));
    EXPECT_EQ(dlg.GetFullCrop(), CRect(0, 0, 1000, 800));
    // The whole photo fits in the after view.
    const CRect visible = Main().GetAfterWnd()->GetVisibleBitmapRect();
    EXPECT_EQ(visible, CRect(0, 0, 1000, 800));
    EXPECT_LT(Main().GetAfterWnd()->GetZoom(), 1.0f);
    EXPECT_FALSE(dlg.IsModified());
    // Opening reached neither history.
    EXPECT_EQ(dlg.GetCmdStack(FALSE)->GetCount(), 0);

    // Closed minimised, it is kept as maximised, never to reopen as an icon.
    dlg.ShowWindow(SW_MINIMIZE);
    dlg.DestroyWindow();
    std::vector<BYTE> value;
    ASSERT_TRUE(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot)->Get(nullptr, LoadResString(IDS_FIX_PHOTO_DLG), value));
    ASSERT_EQ(value.size(), 44u);
    WINDOWPLACEMENT placement;
    std::memcpy(&placement, value.data(), sizeof(placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
}

TEST_F(FixPhotoDlgTest, ThePhotoIsDecodedWhileTheStudioIsBuiltAndShownOnceItsViewsAreThere)
{
    AlbumItem* item = AddItem("quick.jpg", MidGreyJpeg(200, 160));
    auto made = std::make_unique<SlowlyBuiltStudio>(item);
    SlowlyBuiltStudio* slow = made.get();
    studio = std::move(made);
    ASSERT_TRUE(studio->Create(FixPhotoDlg::IDD, nullptr));
    EXPECT_TRUE(slow->announced) << "the decode started before the panes were built";
    // The announcement handled while the views were missing is given again.
    EXPECT_FALSE(studio->IsLoaded());
    TestSupport::PumpMessages();
    ASSERT_TRUE(studio->IsLoaded());
    ASSERT_TRUE(Main().GetSourceBitmap());
    EXPECT_EQ(Main().GetSourceBitmap()->GetWidth(), 200);
    EXPECT_EQ(Main().GetAfterBitmap(), Main().GetSourceBitmap());
    EXPECT_EQ(studio->GetFilter()->GetCrop(), CRect(10, 8, 190, 152));
    EXPECT_EQ(Main().GetAfterWnd()->GetVisibleBitmapRect(), CRect(0, 0, 200, 160));
    EXPECT_TRUE(Main().GetAfterWnd()->IsWindowEnabled());
    EXPECT_FALSE(studio->HasLoadFailed());
}

TEST_F(FixPhotoDlgTest, TheArrivingPhotoIsPaintedBeforeTheNavigatorTakesItAndTheNavigatorShowsItNext)
{
    AlbumItem* item = AddItem("harbour.jpg", MidGreyJpeg(1000, 800));
    bool navigatorHadIt = false;
    auto made = std::make_unique<TestSupport::FirstSightStudio>(item, [&](FixPhotoDlg& dlg) {
        navigatorHadIt = dlg.GetStudio()->GetControlPanel()->GetNavigator()->GetBitmap() != nullptr;
    });
    TestSupport::FirstSightStudio* watched = made.get();
    Open(item, std::move(made));
    ASSERT_TRUE(studio->IsLoaded());
    EXPECT_TRUE(watched->IsPhotoShown()) << "the photo was painted as it arrived";
    EXPECT_FALSE(navigatorHadIt);
    FixPhotoControlPanelBitmapWnd* navigator = studio->GetStudio()->GetControlPanel()->GetNavigator();
    EXPECT_EQ(navigator->GetBitmap(), Main().GetSourceBitmap());
    // Fitted to the whole photo, as before it waited for the first paint.
    EXPECT_EQ(navigator->GetVisibleBitmapRect(), CRect(0, 0, 1000, 800));
    EXPECT_TRUE(navigator->IsWindowEnabled());
}

TEST_F(FixPhotoDlgTest, AChangeIsComposedTwoHundredMillisecondsLaterForTheVisiblePartOnly)
{
    AlbumItem* item = AddItem("dull.jpg", MidGreyJpeg(640, 480));
    Open(item);
    ASSERT_TRUE(studio->IsLoaded());
    const int before = MeanByte(*Main().GetAfterBitmap());
    Brighten(40);
    const int expected = ExpectedMean();
    ASSERT_GT(expected, before + 10);
    ASSERT_NE(Main().GetDelayWnd(), nullptr);
    EXPECT_EQ(Main().GetDelayWnd()->GetTimerKey(0), FixPhotoMainBitmapWnd::ComposeDelayKey);
    EXPECT_EQ(Main().GetDelayWnd()->GetTimerInterval(0), 200);
    EXPECT_TRUE(Main().IsComposing());
    EXPECT_EQ(Main().GetComposeThread(), nullptr);

    Main().OnNotify(FixPhotoMainBitmapWnd::ComposeDelayKey);
    ASSERT_NE(Main().GetComposeThread(), nullptr);
    EXPECT_EQ(Main().GetComposeThread()->GetArea(), Main().GetAfterWnd()->GetVisibleBitmapRect());
    ASSERT_NE(Main().GetPollWnd(), nullptr);
    EXPECT_EQ(Main().GetPollWnd()->GetTimerInterval(0), 100);
    ASSERT_TRUE(AwaitResult());
    Main().OnNotify(FixPhotoMainBitmapWnd::ComposePollKey);
    EXPECT_FALSE(Main().IsComposing());
    EXPECT_EQ(Main().GetComposeThread(), nullptr);
    EXPECT_NEAR(MeanByte(*Main().GetAfterBitmap()), expected, 1);
    EXPECT_EQ(Main().GetAfterWnd()->GetBitmap(), Main().GetAfterBitmap());
}

TEST_F(FixPhotoDlgTest, LettingGoOfTheSliderShowsACoarsePictureAtOnceAndThenTheFinalOne)
{
    CEvent release(FALSE, TRUE);
    AlbumItem* item = AddItem("large.jpg", MidGreyJpeg(2400, 1600));
    Open(item, std::make_unique<HeldStudio>(item, release.m_hObject, 2400));
    ASSERT_TRUE(studio->IsLoaded());
    FixPhotoBitmapWnd* after = Main().GetAfterWnd();
    ASSERT_LT(after->GetZoom(), 1.0f);
    TestSupport::PumpMessagesUntil([&] { return !Main().IsComposing() && Main().GetComposeThread() == nullptr; });
    const LtUserMemBitmapPtr shown = Main().GetAfterBitmap();
    studio->SetCurrentType(FixPhotoFilterType::TypeBrightnessContrast);
    CWnd* pane = studio->GetStudio()->GetToolProperties()->GetPane(FixPhotoFilterType::TypeBrightnessContrast);
    ASSERT_NE(pane, nullptr);
    const HWND slider = ::GetDlgItem(pane->GetSafeHwnd(), 1132);
    ::SendMessage(slider, TBM_SETPOS, TRUE, 150);
    pane->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 150), reinterpret_cast<LPARAM>(slider));
    ASSERT_NE(Main().GetDelayWnd(), nullptr);

    // Let go: the composition starts without its delay.
    pane->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider));
    EXPECT_EQ(Main().GetDelayWnd(), nullptr);
    ASSERT_NE(Main().GetComposeThread(), nullptr);
    TestSupport::PumpMessagesUntil([&] { return after->IsCoarsePreviewShown() != FALSE; });
    ASSERT_TRUE(after->IsCoarsePreviewShown());
    EXPECT_TRUE(Main().IsComposing());
    EXPECT_EQ(Main().GetAfterBitmap(), shown);
    const LtUserMemBitmapPtr coarse = after->GetCoarsePreview();
    CRect client;
    after->GetClientRect(&client);
    EXPECT_LE(coarse->GetWidth(), client.Width() + 2);
    EXPECT_GT(MeanByte(*coarse), MeanByte(*shown) + 10);

    release.SetEvent();
    TestSupport::PumpMessagesUntil([&] { return !Main().IsComposing(); });
    ASSERT_FALSE(Main().IsComposing());
    EXPECT_FALSE(after->IsCoarsePreviewShown());
    // The final picture is the filter's over the visible part, pixel for pixel.
    FixPhotoFilter plain;
    plain.CopyFrom(*studio->GetFilter());
    const CRect visible = after->GetVisibleBitmapRect();
    LtUserMemBitmapPtr expected;
    ASSERT_TRUE(plain.Apply(nullptr, Main().GetSourceBitmap(), &expected, nullptr, &visible, FALSE, nullptr));
    EXPECT_EQ(FirstDifferingPixel(*Main().GetAfterBitmap(), *expected), "");
}

TEST_F(FixPhotoDlgTest, APictureFilledAgainTakesBackOnlyWhatItCorrectedAndAnUndoneChangeShowsThePhotoItself)
{
    AlbumItem* item = AddItem("large.jpg", MidGreyJpeg(1600, 1200));
    Open(item);
    ASSERT_TRUE(studio->IsLoaded());
    FixPhotoBitmapWnd* after = Main().GetAfterWnd();
    after->SetZoom(1.0f, FALSE);
    const auto compose = [&](int brightness, int scroll) {
        after->SetHScrollPos(scroll, TRUE);
        Brighten(brightness);
        Main().OnNotify(FixPhotoMainBitmapWnd::ComposeDelayKey);
        EXPECT_TRUE(AwaitResult());
        Main().OnNotify(FixPhotoMainBitmapWnd::ComposePollKey);
        return Main().GetAfterBitmap();
    };
    LtUserMemBitmapPtr first = compose(20, 0);
    ASSERT_TRUE(first);
    const LtUserMemBitmap* firstPixels = first.GetPtr();
    first = nullptr;
    ASSERT_TRUE(compose(40, 600));
    const LtUserMemBitmapPtr third = compose(60, 300);
    ASSERT_TRUE(third);
    // The first picture, corrected where the view first was, is filled again for the third.
    EXPECT_EQ(third.GetPtr(), firstPixels);
    FixPhotoFilter plain;
    plain.CopyFrom(*studio->GetFilter());
    const CRect visible = after->GetVisibleBitmapRect();
    ASSERT_LT(visible.Width(), 1600);
    LtUserMemBitmapPtr expected;
    ASSERT_TRUE(plain.Apply(nullptr, Main().GetSourceBitmap(), &expected, nullptr, &visible, FALSE, nullptr));
    EXPECT_EQ(FirstDifferingPixel(*third, *expected), "");

    while (studio->GetCmdStack(FALSE)->GetCount() > 0)
        UndoFixPhotoCmd(studio.get());
    Main().OnNotify(FixPhotoMainBitmapWnd::ComposeDelayKey);
    EXPECT_FALSE(Main().IsComposing());
    EXPECT_EQ(Main().GetAfterBitmap(), Main().GetSourceBitmap());
}

TEST_F(FixPhotoDlgTest, ALaterChangeRestartsTheDelayAndCancelsARunningComposition)
{
    AlbumItem* item = AddItem("dull.jpg", MidGreyJpeg(640, 480));
    Open(item);
    ASSERT_TRUE(studio->IsLoaded());
    const LtUserMemBitmapPtr shown = Main().GetAfterBitmap();
    Brighten(20);
    NotifyWnd* firstDelay = Main().GetDelayWnd();
    Brighten(30, TRUE);
    // One composition, waiting from the second change.
    EXPECT_NE(Main().GetDelayWnd(), nullptr);
    EXPECT_EQ(Main().GetDelayWnd()->GetTimerCount(), 1);
    EXPECT_EQ(Main().GetComposeThread(), nullptr);
    (void)firstDelay;

    Main().OnNotify(FixPhotoMainBitmapWnd::ComposeDelayKey);
    ASSERT_NE(Main().GetComposeThread(), nullptr);
    Brighten(60, TRUE);
    // The running one was stopped and dropped, so its picture can never be shown.
    EXPECT_EQ(Main().GetComposeThread(), nullptr);
    EXPECT_EQ(Main().GetPollWnd(), nullptr);
    EXPECT_EQ(Main().GetAfterBitmap(), shown);
    EXPECT_TRUE(Main().IsComposing());

    Main().OnNotify(FixPhotoMainBitmapWnd::ComposeDelayKey);
    ASSERT_TRUE(AwaitResult());
    Main().OnNotify(FixPhotoMainBitmapWnd::ComposePollKey);
    EXPECT_NEAR(MeanByte(*Main().GetAfterBitmap()), ExpectedMean(), 1);
    EXPECT_GT(MeanByte(*Main().GetAfterBitmap()), MeanByte(*shown) + 10);
    EXPECT_EQ(studio->GetCmdStack(FALSE)->GetCount(), 1);
}

TEST_F(FixPhotoDlgTest, AReplacedPreviewIsFilledAgainOnlyWhenNothingElseHoldsIt)
{
    AlbumItem* item = AddItem("dull.jpg", MidGreyJpeg(640, 480));
    Open(item);
    ASSERT_TRUE(studio->IsLoaded());
    Kernel::CPtr<DezavirArovudFilter> effect(new DezavirArovudFilter);
    effect->SetType(FixPhotoFilterType::TypeBlackAndWhite);
    effect->SetBlackWhiteType(1);
    const auto compose = [&](int saturation) {
        effect->SetBlackWhiteColourSaturation(saturation);
        studio->SetFilter(Kernel::CPtr<FixPhotoFilter>(effect.GetPtr()), TRUE);
        Main().OnNotify(FixPhotoMainBitmapWnd::ComposeDelayKey);
        EXPECT_TRUE(AwaitResult());
        Main().OnNotify(FixPhotoMainBitmapWnd::ComposePollKey);
        return Main().GetAfterBitmap();
    };
    const LtUserMemBitmapPtr opened = Main().GetAfterBitmap();
    // Held here as an undo step or a renderer would hold it: never written again.
    const LtUserMemBitmapPtr held = compose(-60);
    ASSERT_TRUE(held);
    LtUserMemBitmapPtr second = compose(-20);
    ASSERT_TRUE(second);
    EXPECT_NE(second, held);
    EXPECT_NE(second, opened);
    const LtUserMemBitmapPtr third = compose(-40);
    EXPECT_NE(third, held);
    EXPECT_NE(third, second);
    EXPECT_EQ(Main().GetAfterWnd()->GetBitmap(), third);
    // The second, replaced and held by nobody, is the buffer of the next.
    const LtUserMemBitmap* free = second.GetPtr();
    second = nullptr;
    const LtUserMemBitmapPtr fourth = compose(-10);
    EXPECT_EQ(fourth.GetPtr(), free);
    EXPECT_NE(fourth, held);
    EXPECT_EQ(Main().GetAfterWnd()->GetBitmap(), fourth);
    EXPECT_EQ(Main().GetSourceBitmap()->GetWidth(), fourth->GetWidth());
}

TEST_F(FixPhotoDlgTest, SavingComposesTheWholePhotoAndTheAlbumStepWritesItAndUndoesItByteForByte)
{
    const std::string original = MidGreyJpeg(320, 240);
    AlbumItem* item = AddItem("dull.jpg", original);
    const CString file = item->GetStatus()->GetFileName(FALSE);
    Open(item);
    ASSERT_TRUE(studio->IsLoaded());
    // Nothing changed: no result and nothing for the album.
    EXPECT_TRUE(studio->FinishCompose());
    EXPECT_FALSE(studio->GetResultBitmap());

    Brighten(40);
    ASSERT_TRUE(studio->FinishCompose());
    const LtUserMemBitmapPtr result = studio->GetResultBitmap();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetWidth(), 320);
    EXPECT_EQ(result->GetHeight(), 240);
    const int expectedMean = MeanByte(*result);
    studio->DestroyWindow();
    studio.reset();

    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(item);
    Kernel::CPtr<CmdItemFixPhoto> command =
        new CmdItemFixPhoto(IDS_FIX_PHOTO_ITEM, TRUE, 10, items, result, O2DLtGeneral());
    Execute(command.GetPtr());
    Finish(command.GetPtr());
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), CString(u"Fix Photo"));
    const LtUserMemBitmapPtr written = Decoded(file);
    ASSERT_TRUE(written);
    EXPECT_NEAR(MeanByte(*written), expectedMean, 2);
    // Written once, the picture lives on in the ".png" copy only.
    EXPECT_FALSE(command->HoldsBitmap());
    EXPECT_FALSE(command->GetTemporaryFile().IsEmpty());

    Cmd* done = Undo().Pop();
    done->Undo();
    Finish(command.GetPtr());
    EXPECT_EQ(Read(file), original);
    done->Release();
}

// The album's step encodes the studio's picture once, as the picture's own encoding gives it, with
// the photo's metadata kept; it does not read the photo's pixels again, so a file whose picture
// data is cut off after the studio read it still takes the studio's picture. Redo writes the
// same picture from the ".png" copy made beside the encoding.
TEST_F(FixPhotoDlgTest, TheAlbumStepEncodesTheStudiosPictureOnceWithTheMetaDataAndRedoWritesTheSamePicture)
{
    const std::string original = ItemFixtures::Jpeg(320, 240, 1, "2020:01:02 03:04:05");
    AlbumItem* item = AddItem("dated.jpg", original);
    const CString file = item->GetStatus()->GetFileName(FALSE);
    Open(item);
    ASSERT_TRUE(studio->IsLoaded());
    Brighten(40);
    ASSERT_TRUE(studio->FinishCompose());
    const LtUserMemBitmapPtr result = studio->GetResultBitmap();
    ASSERT_TRUE(result);
    studio->DestroyWindow();
    studio.reset();
    const std::size_t scan = original.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    std::ofstream(file.ToUtf8(), std::ios::binary | std::ios::trunc) << original.substr(0, scan + 40);

    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(item);
    Kernel::CPtr<CmdItemFixPhoto> command = new CmdItemFixPhoto(IDS_FIX_PHOTO_ITEM, TRUE, 10, items, result, O2DLtGeneral());
    Execute(command.GetPtr());
    Finish(command.GetPtr());
    ASSERT_EQ(Undo().GetCount(), 1);
    // The quality the album's JPEG saves give the user's setting, through the toolkit's factor.
    const int factor = PreparedTempItem::JpegQualityFactor(doc.GetUser()->GetJPGSaveQuality());
    const CString reference = file + u".reference.jpg";
    ASSERT_TRUE(result->SaveFileWithOptions(reference.ToUtf8().c_str(), FILE_JPEG, 24, factor, 0, 0, 0, nullptr));
    const LtUserMemBitmapPtr written = Decoded(file);
    const LtUserMemBitmapPtr expected = Decoded(reference);
    ASSERT_TRUE(written);
    ASSERT_TRUE(expected);
    EXPECT_EQ(BitmapTest::SameAs(written.GetPtr(), expected.GetPtr()), "");
    EXPECT_EQ(ItemFixtures::DateTakenOf(file), CString(u"2020:01:02 03:04:05"));
    EXPECT_FALSE(command->HoldsBitmap());
    ASSERT_FALSE(command->GetTemporaryFile().IsEmpty());

    ASSERT_EQ(UndoCommand(Undo(), Redo()), 0u);
    Finish(command.GetPtr());
    EXPECT_EQ(Read(file), original.substr(0, scan + 40));
    ASSERT_EQ(RedoCommand(Redo(), Undo()), 0u);
    Finish(command.GetPtr());
    const LtUserMemBitmapPtr redone = Decoded(file);
    ASSERT_TRUE(redone);
    EXPECT_EQ(BitmapTest::SameAs(redone.GetPtr(), written.GetPtr()), "");
}

TEST_F(FixPhotoDlgTest, CancelAsksOnlyAfterAChangeAndTheTickedBoxSilencesTheQuestion)
{
    AlbumItem* item = AddItem("dull.jpg", MidGreyJpeg(320, 240));
    doc.GetUser()->SetModifiedStudioWarning(TRUE);
    Open(item);
    studio->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(g_asked, 0);

    Open(item);
    Brighten(30);
    g_answer = IDCANCEL;
    g_tick = TRUE;
    studio->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(g_asked, 1);
    EXPECT_FALSE(doc.GetUser()->GetModifiedStudioWarning());
    EXPECT_FALSE(studio->GetResultBitmap());

    // Silenced, the next studio closes without asking.
    Open(item);
    Brighten(30);
    studio->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(g_asked, 1);
    g_tick = FALSE;
}

TEST_F(FixPhotoDlgTest, YesToTheQuestionSavesAsSaveDoes)
{
    AlbumItem* item = AddItem("dull.jpg", MidGreyJpeg(320, 240));
    doc.GetUser()->SetModifiedStudioWarning(TRUE);
    Open(item);
    Brighten(30);
    g_answer = IDOK;
    g_tick = FALSE;
    studio->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(g_asked, 1);
    EXPECT_TRUE(doc.GetUser()->GetModifiedStudioWarning());
    EXPECT_TRUE(studio->GetResultBitmap());
    g_answer = IDCANCEL;
}

TEST_F(FixPhotoDlgTest, APhotoThatCannotBeReadSaysSoNamingTheFileWithEveryControlOff)
{
    std::string bytes = MidGreyJpeg(320, 240);
    AlbumItem* item = AddItem("cut.jpg", bytes);
    const CString file = item->GetStatus()->GetFileName(FALSE);
    // Cut to its header: nothing of the picture can be decoded.
    folder.Write("cut.jpg", bytes.substr(0, 200));
    Open(item);
    ASSERT_TRUE(studio->HasLoadFailed());
    EXPECT_FALSE(studio->IsLoaded());
    EXPECT_FALSE(Main().GetAfterWnd()->IsWindowEnabled());
    EXPECT_EQ(Main().GetAfterBitmap(), nullptr);
    // OK saves nothing; Cancel closes without asking.
    EXPECT_TRUE(studio->FinishCompose());
    EXPECT_FALSE(studio->GetResultBitmap());
    studio->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(g_asked, 0);
    EXPECT_EQ(Read(file), bytes.substr(0, 200));
}

TEST_F(FixPhotoDlgTest, AFailedCompositionEndsTheWaitSavesNothingAndKeepsTheStudioOpen)
{
    AlbumItem* item = AddItem("dull.jpg", MidGreyJpeg(320, 240));
    Open(item);
    Brighten(30);
    // A filter that can find no picture to run on fails by itself, without a cancel.
    Main().SetBitmap(LtUserMemBitmapPtr());
    studio->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Main().HasComposeFailed());
    EXPECT_FALSE(Main().IsComposing());
    EXPECT_FALSE(g_notice.IsEmpty());
    EXPECT_TRUE(studio->GetSafeHwnd() != nullptr && studio->IsWindowVisible());
    EXPECT_FALSE(studio->GetResultBitmap());
}

TEST_F(FixPhotoDlgTest, TheStripSpansTheWidthAClickChoosesAStepAndTheLayoutsKeepTheirSplit)
{
    AlbumItem* item = AddItem("dull.jpg", MidGreyJpeg(640, 480));
    Open(item);
    FixPhotoMainBitmapWnd& main = Main();
    main.MoveWindow(0, 0, 1000, 1200, TRUE);
    main.RecalcLayout();
    const auto& cells = main.GetIconCells();
    ASSERT_EQ(cells.GetSize(), 9);
    EXPECT_EQ(cells[0], CRect(10, 10, 110, 110));
    EXPECT_EQ(cells[1].left, 120);
    EXPECT_EQ(cells[2].left, 230);
    EXPECT_EQ(cells[8].right, 990);

    // Down on one icon and up on another chooses nothing; down and up on one chooses its step.
    const FixPhotoFilterType::Type first = studio->GetCurrentType();
    main.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cells[1].left + 5, 50));
    main.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cells[4].left + 5, 50));
    EXPECT_EQ(studio->GetCurrentType(), first);
    main.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cells[6].left + 5, 50));
    main.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cells[6].left + 9, 60));
    EXPECT_EQ(studio->GetCurrentType(), FixPhotoFilterType::TypeSaturation);
    EXPECT_EQ(main.GetCurrentType(), FixPhotoFilterType::TypeSaturation);

    // The side-by-side layouts make a before view; the split ones keep the line where it was.
    main.SendMessage(WM_COMMAND, ID_FIXPHOTO_LAYOUT_LEFT_RIGHT, 0);
    ASSERT_NE(main.GetBeforeWnd(), nullptr);
    EXPECT_LT(main.GetBeforeRect().right, main.GetAfterRect().left);
    EXPECT_EQ(main.GetBeforeRect().Width(), main.GetAfterRect().Width());
    main.SendMessage(WM_COMMAND, ID_FIXPHOTO_LAYOUT_VERTICAL_SPLIT, 0);
    EXPECT_EQ(main.GetBeforeWnd(), nullptr);
    int orientation = 0;
    double position = 0;
    main.GetAfterWnd()->SetSplit(2, 0.3);
    main.SendMessage(WM_COMMAND, ID_FIXPHOTO_LAYOUT_HORIZONTAL_SPLIT, 0);
    main.GetAfterWnd()->GetSplit(orientation, position);
    EXPECT_EQ(orientation, 1);
    EXPECT_DOUBLE_EQ(position, 0.3);
    main.SendMessage(WM_COMMAND, ID_FIXPHOTO_LAYOUT_AFTER, 0);
    main.SendMessage(WM_COMMAND, ID_FIXPHOTO_LAYOUT_VERTICAL_SPLIT, 0);
    main.GetAfterWnd()->GetSplit(orientation, position);
    EXPECT_EQ(orientation, 2);
    EXPECT_DOUBLE_EQ(position, 0.3);
    EXPECT_EQ(main.GetLayout(), FixPhotoMainBitmapWnd::LayoutVerticalSplit);
}

TEST_F(FixPhotoDlgTest, HelpAsksForTheStudiosPageOfTheHelpFolder)
{
    static CString shown;
    shown.Empty();
    SetHelpTopicShower([](const CString& text) { shown = text; });
    AlbumItem* item = AddItem("dull.jpg", MidGreyJpeg(320, 240));
    Open(item);
    Main().SendMessage(WM_COMMAND, ID_FIXPHOTO_HELP, 0);
    SetHelpTopicShower(nullptr);
    EXPECT_NE(shown.Find(u"::/Lumivault/Using_ZudivOda_Studio.htm>ContextWindow"), -1) << shown.ToUtf8();
}

// Save As in the studio, the file dialog and the album's question answered here: a file the
// album has is refused with a question, Yes offers the dialog again and No keeps nothing; a new
// file closes the studio with OK and the choice kept for the album's step.
TEST_F(FixPhotoDlgTest, SaveAsRefusesAFileTheAlbumHasAndANewFileClosesTheStudioWithTheChoiceKept)
{
    AlbumItem* item = AddItem("IMG_0041.jpg", MidGreyJpeg(320, 240));
    AddItem("other.jpg", MidGreyJpeg(64, 48));
    const CString where = PathOf(folder.Path());
    std::vector<CommonDialogRequest> shown;
    std::vector<CString> chosen;
    SetCommonDialogAnswer([&](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
        shown.push_back(request);
        CommonDialogAnswer answer;
        answer.ok = shown.size() <= chosen.size();
        if (answer.ok)
            answer.paths.push_back(chosen[shown.size() - 1]);
        answer.filterIndex = 1;
        return answer;
    });
    // The album's files exist: replacing one is agreed to first, then the album's question comes.
    std::vector<CString> questions;
    int reply = IDYES;
    SetMessageBoxAnswer([&](const CString& text, const CString& caption, UINT type) {
        if (text.Find(u"Do you want to replace it?") >= 0)
            return IDYES;
        questions.push_back(text);
        EXPECT_EQ(caption, CString(u"Save As"));
        EXPECT_EQ(type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
        return reply;
    });
    Open(item);
    ThemeBtn* button = Main().GetCommandBar().ThemeBtnBar::GetButton(ID_FIXPHOTO_SAVE_AS);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetState() & ThemeBtn::StateDisabled, 0u);
    Brighten(30);

    // The album's file, then No: the studio stays open with nothing chosen.
    chosen = {u"other.jpg"};
    reply = IDNO;
    Main().SendMessage(WM_COMMAND, ID_FIXPHOTO_SAVE_AS, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].folder, where);
    EXPECT_EQ(shown[0].fileName, CString(u"IMG_42"));
    EXPECT_EQ(shown[0].filterIndex, 1);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], CString(u"other.jpg already exists in this album, would you like to choose a different name?"));
    EXPECT_EQ(Main().GetSaveAsFileType(), nullptr);
    EXPECT_TRUE(Main().GetSaveAsPath().IsEmpty());
    EXPECT_FALSE(studio->GetResultBitmap());

    // The album's file again, Yes, and the dialog is offered again; Cancel there keeps nothing.
    shown.clear();
    questions.clear();
    chosen = {u"other.jpg"};
    reply = IDYES;
    Main().SendMessage(WM_COMMAND, ID_FIXPHOTO_SAVE_AS, 0);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(Main().GetSaveAsFileType(), nullptr);

    // A file of the same name in another case is another file.
    shown.clear();
    questions.clear();
    chosen = {u"OTHER.jpg"};
    Main().SendMessage(WM_COMMAND, ID_FIXPHOTO_SAVE_AS, 0);
    EXPECT_TRUE(questions.empty());
    ASSERT_NE(Main().GetSaveAsFileType(), nullptr);
    EXPECT_EQ(Main().GetSaveAsFileType()->GetTypeNumber(), 1);
    EXPECT_EQ(Main().GetSaveAsPath(), where + u"/OTHER.jpg");
    EXPECT_TRUE(studio->GetResultBitmap());
    SetCommonDialogAnswer(nullptr);
    SetMessageBoxAnswer(nullptr);
}

} // namespace
