// The player window: frames of the engine painted over it as they come, the show's pause on
// start and repeat, the cursor hidden over a hover preview's player, and the progress strip's
// spans, scale, bands and seeking.
#include "tests/src/slideshow/SlideShowPlayerFixture.h"

#include "platform/ui/Messages.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/slideshow/SlideShowProgress.h"

namespace SlideShowTests {
namespace {

const bool qtHost = TestSupport::UseQtHost();

std::uint32_t CentreOf(const OrvelAV::Frame& frame)
{
    return frame.pixels[static_cast<std::size_t>(frame.height / 2) * frame.width + frame.width / 2] & 0xFFFFFF;
}

TEST_F(PlayerTest, PaintsTheEnginesFramesAsTheyCome)
{
    SlideShowPlayer* player = Play(ThreeStills());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsWindowVisible());
    EXPECT_EQ(player->GetStyle() & SlideShowPlayer::WindowStyle, SlideShowPlayer::WindowStyle);
    PumpUntil([&] { return player->GetFramesShown() > 0; });
    ASSERT_GT(player->GetFramesShown(), 0);
    EXPECT_EQ(player->GetShownFrame().width, 320);
    EXPECT_EQ(player->GetShownFrame().height, 240);
    // The first still fills the middle of the frame.
    EXPECT_EQ(CentreOf(player->GetShownFrame()), kRed);
    ASSERT_NE(player->GetNotify(), nullptr);
    EXPECT_TRUE(player->GetNotify()->HasTimer(SlideShowPlayer::ProgressKey));
    EXPECT_TRUE(player->GetNotify()->HasTimer(SlideShowPlayer::CommandStateKey));
}

TEST_F(PlayerTest, AShowThatCannotBeOpenedMakesNoWindow)
{
    CStringArray files;
    files.Add(CString::FromUtf8((m_folder / "missing.bmp").string()));
    Kernel::CPtr<SlideShow> show(new SlideShow);
    show->Set(u"Missing", files, FALSE, 5, 1, 1, TRUE, FALSE, CString(), FALSE, FALSE, OrvelAV::CTPos(), 0);
    SlideShowPlayer player;
    EXPECT_FALSE(player.Create(&m_parent, show.GetPtr(), {O2DLtGeneral()}, CRect(0, 0, 100, 100), FALSE, 0));
    EXPECT_EQ(player.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(player.IsOpen());
}

TEST_F(PlayerTest, PauseOnStartOpensPausedAtZeroAndPlaysFromThere)
{
    SlideShowPlayer* player = Play(ThreeStills(1, TRUE));
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPaused());
    EXPECT_EQ(player->GetTime(), 0);
    // A paused show still shows where it stands.
    PumpUntil([&] { return player->GetFramesShown() > 0; });
    EXPECT_EQ(CentreOf(player->GetShownFrame()), kRed);
    ASSERT_TRUE(player->TogglePlay());
    EXPECT_FALSE(player->IsPaused());
    PumpUntil([&] { return player->GetTime() > 0; });
    EXPECT_LT(player->GetTime(), 2000);
}

TEST_F(PlayerTest, RepeatStartsAgainAtTheEndAndWithoutItTheShowStays)
{
    for (const BOOL repeat : {TRUE, FALSE}) {
        SlideShowPlayer* player = Play(ThreeStills(1, FALSE, repeat));
        ASSERT_NE(player, nullptr);
        player->Seek(player->GetTotalDuration() - 1);
        PumpUntil([&] { return player->GetTime() >= player->GetTotalDuration(); });
        ASSERT_GE(player->GetTime(), player->GetTotalDuration()) << repeat;
        // The 100 ms notification is the one that looks.
        player->OnSlideShowNotify(SlideShowPlayer::ProgressKey);
        if (repeat) {
            EXPECT_LT(player->GetTime(), 100);
            EXPECT_FALSE(player->IsPaused());
        } else {
            EXPECT_EQ(player->GetTime(), player->GetTotalDuration());
        }
    }
}

TEST_F(PlayerTest, AHoverPlayerHidesTheCursorAndHandsClicksToTheWindowUnderIt)
{
    // The window under the player records the clicks it is handed.
    class Under : public CWnd {
    public:
        std::vector<CPoint> clicks;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
                clicks.emplace_back(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } under;
    ASSERT_TRUE(under.Create(AfxRegisterWndClass(0), u"Under", WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &m_parent, 5));
    auto player = std::make_unique<SlideShowPlayer>();
    Kernel::CPtr<SlideShow> show(ThreeStills());
    ASSERT_TRUE(player->Create(&under, show.GetPtr(), std::vector<O2DLtGeneral>(3), CRect(20, 10, 120, 90), FALSE,
                               SlideShowPlayer::CursorHiddenOverPlayer));
    EXPECT_EQ(player->GetFrame(), nullptr);
    EXPECT_FALSE(player->HasContextMenu());
    player->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(player->IsCursorHidden());
    player->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    player->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 8));
    EXPECT_EQ(under.clicks, (std::vector<CPoint>{CPoint(25, 16), CPoint(27, 18)}));
    // No menu of its own, so no rest timer either.
    EXPECT_FALSE(player->IsRestTimerRunning());
    player.reset();
    under.DestroyWindow();
}

class ProgressTest : public PlayerTest {
protected:
    // A strip of the width given following the player's show.
    SlideShowProgress& Strip(SlideShowPlayer* player, int width)
    {
        m_strip = std::make_unique<SlideShowProgress>();
        EXPECT_TRUE(m_strip->Create(CRect(0, 0, width, 20), &m_parent, SlideShowProgress::ControlId, 0x50800000));
        m_strip->SetPlayer(player, 0);
        return *m_strip;
    }
    // The strip as it paints: whether the middle of the band row at x shows the window colour.
    static std::vector<bool> BandColumns(const SlideShowProgress& strip)
    {
        CRect client;
        strip.GetClientRect(&client);
        LtUserMemBitmap buffer;
        EXPECT_TRUE(buffer.Create(client.Size(), 24, Kernel::kColourOrderBGR, 1));
        SlideShowProgress& painted = const_cast<SlideShowProgress&>(strip);
        // The thumb is left out of the columns: it sits at the far left.
        painted.Render(buffer, client);
        const int row = (client.Height() - strip.GetThumbSize().cy) / 2 + strip.GetThumbSize().cy / 2;
        const COLORREF window = GetSysColor(COLOR_WINDOW);
        std::vector<bool> band;
        for (int x = 0; x < client.Width(); ++x) {
            const BYTE* pixel = buffer.GetScanLine(row) + 3 * x;
            band.push_back(RGB(pixel[2], pixel[1], pixel[0]) != window);
        }
        return band;
    }
    static int Runs(const std::vector<bool>& band, int from)
    {
        int runs = 0;
        for (std::size_t x = static_cast<std::size_t>(from); x < band.size(); ++x)
            if (band[x] && (x == static_cast<std::size_t>(from) || !band[x - 1]))
                ++runs;
        return runs;
    }
    std::unique_ptr<SlideShowProgress> m_strip;
};

TEST_F(ProgressTest, SpansScaleAndBandsOfAShowWithAndWithoutTransitions)
{
    SlideShowPlayer* faded = Play(ThreeStills(1, TRUE));
    ASSERT_NE(faded, nullptr);
    SlideShowProgress& strip = Strip(faded, 600);
    using Spans = std::vector<std::pair<LONGLONG, LONGLONG>>;
    EXPECT_EQ(strip.GetSlideSpans(), (Spans{{0, 5000}, {6000, 11000}, {12000, 17000}}));
    EXPECT_EQ(strip.GetTotalTime(), 17001);
    EXPECT_EQ(strip.GetTransitionTime(), 1000);
    const int w = strip.GetThumbSize().cx;
    ASSERT_GT(w, 0);
    EXPECT_DOUBLE_EQ(strip.GetScale(), (600.0 + 1 - w) / 17001);
    EXPECT_EQ(strip.TimeToX(0), w / 2);
    // Back from a pixel to within a pixel's time.
    EXPECT_NEAR(static_cast<double>(strip.XToTime(strip.TimeToX(6000))), 6000, 1 / strip.GetScale());
    EXPECT_FALSE(strip.SpansTouch());
    // The thumb covers the strip's start; the bands are counted right of it.
    EXPECT_EQ(Runs(BandColumns(strip), w + 1), 3);

    SlideShowPlayer* plain = Play(ThreeStills(0, TRUE));
    ASSERT_NE(plain, nullptr);
    SlideShowProgress& joined = Strip(plain, 600);
    EXPECT_EQ(joined.GetSlideSpans(), (Spans{{0, 5000}, {5000, 10000}, {10000, 15000}}));
    EXPECT_TRUE(joined.SpansTouch());
    EXPECT_EQ(Runs(BandColumns(joined), w + 1), 1);
}

TEST_F(ProgressTest, AClickSeeksAndLeavesTheShowPausedAndDragsClampAndResume)
{
    SlideShowPlayer* player = Play(ThreeStills());
    ASSERT_NE(player, nullptr);
    SlideShowProgress& strip = Strip(player, 600);
    // A quick click: the button-up already waits.
    const int x = strip.TimeToX(8000);
    strip.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 10));
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 10));
    EXPECT_FALSE(strip.IsDragging());
    EXPECT_TRUE(player->IsPaused());
    EXPECT_NEAR(static_cast<double>(player->GetTime()), 8000, 40);
    TestSupport::PumpMessages();

    struct Case {
        BOOL playing;
        int x;
        LONGLONG seeked;
    };
    const Case cases[] = {
        {TRUE, -40, 0},
        {FALSE, 5000, player->GetTotalDuration() - 1},
    };
    for (const Case& c : cases) {
        if (c.playing)
            player->Play();
        else
            player->Pause();
        // A press held past the double-click time is a drag.
        strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(strip.TimeToX(3000), 10));
        ASSERT_TRUE(strip.IsDragging());
        strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x, 10));
        EXPECT_EQ(player->GetTime(), c.seeked) << c.playing;
        EXPECT_TRUE(player->IsPaused());
        strip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, 10));
        EXPECT_FALSE(strip.IsDragging());
        EXPECT_EQ(player->IsPaused(), !c.playing) << c.playing;
    }
}

} // namespace
} // namespace SlideShowTests
