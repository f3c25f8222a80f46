// The full-screen slideshow frame over the real main frame: the keys of its table reaching the
// slideshow command target, the bar's buttons following the show, the floating bar's place kept
// between shows, closing and toggling the bar, and the cursor and bar hidden after a rest.
#include "tests/src/slideshow/SlideShowPlayerFixture.h"

#include <QCursor>

#include "outside/common/AppRegistry.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "src/commandtargets/SlideShowCT.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/slideshow/SlideShowBar.h"
#include "src/slideshow/SlideShowDlg.h"
#include "src/slideshow/SlideShowFrame.h"
#include "src/slideshow/SlideShowProgress.h"
#include "src/views/LumivaultView.h"

namespace SlideShowTests {
namespace {

// Drives a slideshow frame over the fixture's main frame with posted keys, button clicks and
// hand-sent timer and mouse messages, then reads the outcome from the player, the bar and the
// progress strip. Open builds the frame into m_frame, and Key, Close, Button, Enabled and BarPlace
// go through that pointer, so they need a successful Open first. The raw pointer a test gets from
// Open is good until Close or the next Open. The expected times come from a show whose three
// slides begin at 0, 6000 and 12000 ms.
const bool qtHost = TestSupport::UseQtHost();

void Pump() { PumpProgramMessages(); }

class FrameTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        // The maker is static and outlives a test, so TearDown sets it back to null. It has to be
        // in place before Open, because the frame's command target is expected to be a
        // SlideShowCT.
        SlideShowFrame::SetTargetMaker(&SlideShowCT::Make);
        MainFrameTest::SetUp();
    }
    void TearDown() override
    {
        // The frame was created over m_main, so it goes before the base class tears its own
        // windows down.
        m_frame.reset();
        MainFrameTest::TearDown();
        SlideShowFrame::SetTargetMaker(nullptr);
    }
    SlideShowFrame* Open(SlideShow* show)
    {
        m_frame = std::make_unique<SlideShowFrame>();
        // One default transform for each file of the show, which leaves the pictures unturned.
        const std::vector<O2DLtGeneral> transforms(static_cast<std::size_t>(show->GetFileCount()));
        // On failure m_frame still holds the object without a usable window. The callers stop at
        // their ASSERT on the null result, and TearDown frees it.
        if (!m_frame->Create(m_main, show, transforms, CRect(0, 0, 800, 600), TRUE))
            return nullptr;
        Pump();
        return m_frame.get();
    }
    void Key(UINT key)
    {
        m_frame->SetFocus();
        // Posted rather than sent, so the key passes through the message loop, where accelerator
        // tables are translated. A sent message would go straight to the window procedure and miss
        // the table.
        m_frame->PostMessage(WM_KEYDOWN, key, 0);
        Pump();
    }
    void Close()
    {
        // The close message goes first, while the window still exists; then the window and the
        // object go, so the next Open starts with an entirely new frame.
        m_frame->SendMessage(WM_SLIDESHOW_CLOSE, 0, 0);
        m_frame->DestroyWindow();
        m_frame.reset();
        Pump();
    }
    ThemeBtn* Button(UINT command) const
    {
        return m_frame->GetBar()->GetDialog()->GetButtonBar()->GetButton(command);
    }
    bool Enabled(UINT command)
    {
        // Refreshes the buttons at once instead of waiting for idle time, so the state read next
        // matches the player as it is now. A missing button counts as disabled.
        m_frame->GetBar()->OnUpdateCmdUI(m_frame.get(), TRUE);
        ThemeBtn* button = Button(command);
        return button != nullptr && (button->GetState() & ThemeBtn::StateDisabled) == 0;
    }
    CPoint BarPlace() const
    {
        CRect place;
        // Screen coordinates, which the kept place is compared in.
        m_frame->GetBar()->GetFloatingFrame()->GetWindowRect(&place);
        return place.TopLeft();
    }

    std::unique_ptr<SlideShowFrame> m_frame;
};

TEST_F(FrameTest, TheKeysOfTheTableReachTheSlideShowCommandTarget)
{
    SlideShowFrame* frame = Open(ThreeStills(1, TRUE));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(dynamic_cast<SlideShowCT*>(frame->GetCommandTarget()), nullptr);
    SlideShowPlayer* player = frame->GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetCursorMode(), SlideShowPlayer::CursorHiddenAfterRest);
    EXPECT_TRUE(player->HasContextMenu());
    struct Step {
        UINT key;
        LONGLONG time; // -1: not checked
        bool paused;
    };
    // Each step starts where the one before left the show, so the order matters: Right goes from 0
    // to 6000, Up to 12000, Left back to 6000, Down to 0. The time is left unchecked where the
    // show is or has just been playing, since it depends on the machine's speed.
    const Step steps[] = {
        {VK_RIGHT, 6000, true}, {VK_UP, 12000, true},  {VK_LEFT, 6000, true}, {VK_DOWN, 0, true},
        {VK_END, -1, true},     {VK_HOME, 0, true},    {VK_SPACE, -1, false}, {VK_SPACE, -1, true},
        {VK_PRIOR, -1, false},
    };
    for (const Step& step : steps) {
        Key(step.key);
        if (step.time >= 0) {
            EXPECT_EQ(player->GetTime(), step.time) << step.key;
        }
        EXPECT_EQ(player->IsPaused() != FALSE, step.paused) << step.key;
    }
    // End goes to the end of the slide it was on: the first, whose fade ends at 6000.
    Key(VK_HOME);
    // Home left the show paused at 0; playing and pausing once moves it a little way into the
    // first slide, so End starts from inside the slide and not from its very start.
    Key(VK_SPACE);
    Key(VK_SPACE);
    Key(VK_END);
    EXPECT_GE(player->GetTime(), 5000);
    EXPECT_LE(player->GetTime(), 6000);
    // PageUp played again from the start.
    Key(VK_PRIOR);
    // The show is playing again, so the time has already moved on from 0; the margin allows for
    // the pumping.
    EXPECT_LT(player->GetTime(), 1000);
    EXPECT_FALSE(player->IsPaused());
    // Tab hides and shows the bar.
    ASSERT_TRUE(frame->IsBarVisible());
    Key(VK_TAB);
    EXPECT_FALSE(frame->IsBarVisible());
    Key(VK_TAB);
    EXPECT_TRUE(frame->IsBarVisible());
    // Esc ends the frame's modal loop.
    frame->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    // Escape is already in the queue when the loop starts. Posted any later it would never be
    // reached, because this call returns only when the loop ends.
    EXPECT_EQ(frame->RunModalLoop(0), 0);
}

TEST_F(FrameTest, TheButtonsFollowTheShow)
{
    SlideShowFrame* frame = Open(ThreeStills(1, TRUE));
    ASSERT_NE(frame, nullptr);
    SlideShowPlayer* player = frame->GetPlayer();
    for (UINT command : {ID_SLIDESHOW_PREVIOUS, ID_SLIDESHOW_PLAY, ID_SLIDESHOW_PAUSE, ID_SLIDESHOW_STOP,
                         ID_SLIDESHOW_NEXT, ID_SLIDESHOW_CLOSE})
        EXPECT_NE(Button(command), nullptr) << command;
    EXPECT_EQ(Button(ID_SLIDESHOW_CLOSE)->GetText(), CString(u"Close"));
    // 5500 falls in the fade from the first slide to the second, which still counts as the first,
    // so there is no previous slide. 13000 is inside the last one, which begins at 12000, so there
    // is no next.
    player->Seek(5500);
    EXPECT_FALSE(Enabled(ID_SLIDESHOW_PREVIOUS));
    EXPECT_TRUE(Enabled(ID_SLIDESHOW_NEXT));
    EXPECT_TRUE(Enabled(ID_SLIDESHOW_PLAY));
    player->Seek(13000);
    EXPECT_TRUE(Enabled(ID_SLIDESHOW_PREVIOUS));
    EXPECT_FALSE(Enabled(ID_SLIDESHOW_NEXT));
    player->Play();
    EXPECT_FALSE(Enabled(ID_SLIDESHOW_PLAY));
    EXPECT_TRUE(Enabled(ID_SLIDESHOW_PAUSE));
    // A click on a button runs its command.
    Button(ID_SLIDESHOW_PAUSE)->Execute();
    EXPECT_TRUE(player->IsPaused());
    Button(ID_SLIDESHOW_PREVIOUS)->Execute();
    // Previous goes to the start of the slide before, not of the current one: from just past 13000
    // in the third slide to 6000, where the second begins.
    EXPECT_EQ(player->GetTime(), 6000);
    // The strip follows the show every 100 ms.
    player->OnSlideShowNotify(SlideShowPlayer::ProgressKey);
    EXPECT_EQ(frame->GetProgress()->GetTime(), 6000);
    EXPECT_EQ(frame->GetProgress()->GetTotalTime(), 17001);
}

TEST_F(FrameTest, TheBarFloatsWhereItWasLeftAndClosingItOnlyHidesIt)
{
    SlideShowFrame* frame = Open(ThreeStills(1, TRUE));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetBar()->GetFloatingFrame(), nullptr);
    EXPECT_EQ(BarPlace(), SlideShowFrame::FirstBarPlace);
    // SWP_NOSIZE makes the two zeros for width and height count for nothing; the bar is only
    // moved.
    frame->GetBar()->GetFloatingFrame()->SetWindowPos(nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Close();

    frame = Open(ThreeStills(1, TRUE));
    ASSERT_NE(frame, nullptr);
    // This is a second frame object, so the place must have been kept outside the first one.
    EXPECT_EQ(BarPlace(), CPoint(200, 150));
    EXPECT_TRUE(frame->IsBarVisible());
    frame->GetBar()->GetFloatingFrame()->SendMessage(WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(frame->IsBarVisible());
    ASSERT_NE(m_frame->GetBar()->GetFloatingFrame(), nullptr) << "closing keeps the floating frame";
    // The same command shows a hidden bar and hides a shown one. Tab then brings back the bar this
    // command hid, so both work on the same visibility.
    frame->SendMessage(WM_COMMAND, ID_SLIDESHOW_VIEW_TOOLBAR, 0);
    EXPECT_TRUE(frame->IsBarVisible());
    frame->SendMessage(WM_COMMAND, ID_SLIDESHOW_VIEW_TOOLBAR, 0);
    EXPECT_FALSE(frame->IsBarVisible());
    Key(VK_TAB);
    EXPECT_TRUE(frame->IsBarVisible());
}

TEST_F(FrameTest, ARestHidesCursorAndBarAndAMoveShowsThemAgain)
{
    SlideShowFrame* frame = Open(ThreeStills(1, TRUE));
    ASSERT_NE(frame, nullptr);
    SlideShowPlayer* player = frame->GetPlayer();
    EXPECT_EQ(player->GetHideDelay(), 3000u);
    // Far from the bar, which floats at the top left.
    QCursor::setPos(600, 500);
    player->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(600, 500));
    EXPECT_TRUE(player->IsRestTimerRunning());
    // The same place again leaves the running timer alone.
    player->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(600, 500));
    EXPECT_TRUE(player->IsRestTimerRunning());
    // Stands for the 3000 ms running out, without waiting for them.
    player->SendMessage(WM_TIMER, SlideShowPlayer::RestTimer, 0);
    EXPECT_TRUE(player->IsCursorHidden());
    EXPECT_FALSE(frame->IsBarVisible());
    EXPECT_TRUE(player->IsBarHiddenByRest());
    EXPECT_FALSE(player->IsRestTimerRunning());
    // Only a changed position counts as a move: from (600, 500) to (610, 505) it brings cursor and
    // bar back and starts the rest timer again.
    player->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(610, 505));
    EXPECT_FALSE(player->IsCursorHidden());
    EXPECT_TRUE(frame->IsBarVisible());
    EXPECT_TRUE(player->IsRestTimerRunning());
}

} // namespace
} // namespace SlideShowTests
