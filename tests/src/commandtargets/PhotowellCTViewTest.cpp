// The photowell's view commands in the real main frame: sorting and thumbnail details with their
// settings and steps, thumbnail sizes and the full-size view, and the status navigator's zoom and
// selection buttons with the states the target gives them.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "src/document/CmdStack.h"
#include "src/settings/CurrentUser.h"
#include "src/views/photowell/PhotowellModeLayout.h"

namespace PhotowellCT {
namespace {

using ViewTest = Fixture;

// Tells the two kinds of view change apart: a new sort order is stored and shown but leaves both
// stacks empty, while a new level of detail goes on the Back stack and never on Undo.
TEST_F(ViewTest, SortingIsNoStepWhileThumbnailDetailsIsABackStep)
{
    ASSERT_NE(Show({"a.jpg", "b.jpg"}), nullptr);
    CurrentUser* user = m_document->GetUser();
    // The rows build on each other. A key command keeps the direction and a direction command
    // keeps the key: descending leaves the rating key, the creation time key stays descending, and
    // ascending then leaves the creation time key. Changing the order of the rows changes what
    // they must expect.
    const struct {
        UINT command;
        int key;
        BOOL ascending;
    } sorts[] = {
        {ID_SORT_RATING, PhotowellModeSortRating, TRUE},
        {ID_SORT_DESCENDING, PhotowellModeSortRating, FALSE},
        {ID_SORT_FILE_CREATION_TIME, PhotowellModeSortFileCreationTime, FALSE},
        {ID_SORT_ASCENDING, PhotowellModeSortFileCreationTime, TRUE},
    };
    for (const auto& sort : sorts) {
        Command(sort.command);
        EXPECT_EQ(Mode()->GetSortKey(), sort.key) << sort.command;
        EXPECT_EQ(user->GetPhotowellSort(), sort.key) << sort.command;
        EXPECT_EQ(Mode()->GetSortAscending(), sort.ascending) << sort.command;
        // The setting is a number, so the direction is compared as 1 or 0.
        EXPECT_EQ(user->GetPhotowellModeAscending(), sort.ascending ? 1 : 0) << sort.command;
        EXPECT_TRUE(StateOf(sort.command).checked) << sort.command;
    }
    // The last row left creation time, ascending, so the marks set by earlier rows must be gone.
    EXPECT_FALSE(StateOf(ID_SORT_RATING).checked);
    EXPECT_FALSE(StateOf(ID_SORT_DESCENDING).checked);
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(Back().GetCount(), 0);

    const int level = Mode()->GetLevelOfDetail();
    // The command switches between levels 1 and 2. Starting from the level found, the test holds
    // for either default: 1 leads to 2, 2 leads to 1.
    const int other = level == 1 ? 2 : 1;
    EXPECT_EQ(StateOf(ID_VIEW_THUMBNAIL_DETAILS).checked, level == 2);
    Command(ID_VIEW_THUMBNAIL_DETAILS);
    EXPECT_EQ(Mode()->GetLevelOfDetail(), other);
    EXPECT_EQ(user->GetPhotowellModeLoD(), other);
    EXPECT_EQ(Back().GetCount(), 1);
    EXPECT_EQ(Undo().GetCount(), 0);
    Command(ID_VIEW_BACK);
    EXPECT_EQ(Mode()->GetLevelOfDetail(), level) << "Back returns to the other level";
}

TEST_F(ViewTest, ASizeChosenInTheFullSizeViewReturnsToTheGridAtItsPresetSize)
{
    ASSERT_NE(Show({"a.jpg", "b.jpg", "c.jpg"}), nullptr);
    const CurrentUser* user = m_document->GetUser();
    EXPECT_TRUE(StateOf(ID_THUMBNAIL_FULL_SIZE).enabled);
    Command(ID_THUMBNAIL_FULL_SIZE);
    ASSERT_TRUE(Mode()->IsMaximised());
    EXPECT_TRUE(StateOf(ID_THUMBNAIL_FULL_SIZE).checked);

    const UINT sizes[] = {ID_THUMBNAIL_SMALL, ID_THUMBNAIL_LARGE, ID_THUMBNAIL_MEDIUM};
    for (UINT command : sizes) {
        Command(command);
        // Turns the command into a preset index by its distance from the Small ID, so Small is 0.
        // This needs the size commands' IDs to follow each other in the order of the presets.
        const int index = static_cast<int>(command - ID_THUMBNAIL_SMALL);
        EXPECT_FALSE(Mode()->IsMaximised()) << command;
        // The preset depends on the level of detail as well as on the size, so the mode's current
        // level is passed along.
        EXPECT_EQ(Mode()->GetLayout()->GetCellSize(), user->GetPresetItemDim(index, Mode()->GetLevelOfDetail()))
            << command;
        EXPECT_TRUE(StateOf(command).checked) << command;
        EXPECT_FALSE(StateOf(ID_THUMBNAIL_FULL_SIZE).checked);
        // Goes back to the full-size view, so that each size is chosen from there and not from the
        // grid the last one left.
        Command(ID_THUMBNAIL_FULL_SIZE);
    }
    EXPECT_EQ(Undo().GetCount(), 0);
}

// The navigator's controls in the order Zoom Out, slider, Zoom In, Home, Previous, Next, End.
std::vector<bool> Controls(StatusNavigator* navigator);
// Zoom Out, the slider and Zoom In alone.
std::vector<bool> ZoomControls(StatusNavigator* navigator)
{
    // Controls lists the zoom controls first, so its first three entries are all that is needed; a
    // change to its order must be made here too.
    const std::vector<bool> controls = Controls(navigator);
    return {controls.begin(), controls.begin() + 3};
}

// The comparisons with FALSE give real bools; a BOOL inside the braces would be a narrowing
// conversion. Callers cut the list at index 3, where the selection buttons begin.
std::vector<bool> Controls(StatusNavigator* navigator)
{
    return {navigator->IsButtonEnabled(ID_ZOOM_OUT) != FALSE,
            navigator->GetSlider()->IsWindowEnabled() != FALSE,
            navigator->IsButtonEnabled(ID_ZOOM_IN) != FALSE,
            navigator->IsButtonEnabled(ID_SELECTION_HOME) != FALSE,
            navigator->IsButtonEnabled(ID_SELECTION_PREVIOUS) != FALSE,
            navigator->IsButtonEnabled(ID_SELECTION_NEXT) != FALSE,
            navigator->IsButtonEnabled(ID_SELECTION_END) != FALSE};
}

TEST_F(ViewTest, TheNavigatorsSelectionButtonsFollowTheSelectedEnds)
{
    ASSERT_NE(Show({"a.jpg", "b.jpg", "c.jpg"}), nullptr);
    StatusNavigator* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    // Each step starts from the selection the one before it left, over three photos at 0, 1 and 2.
    // The second and fifth steps press a button at the end it points to, where the selection must
    // stay as it is.
    const struct {
        UINT command;
        int selected;
        bool home, previous, next, end;
    } steps[] = {
        {ID_SELECTION_HOME, 0, false, false, true, true},
        {ID_SELECTION_PREVIOUS, 0, false, false, true, true}, // no neighbour: nothing changes
        {ID_SELECTION_NEXT, 1, true, true, true, true},
        {ID_SELECTION_END, 2, true, true, false, false},
        {ID_SELECTION_NEXT, 2, true, true, false, false},
        {ID_SELECTION_PREVIOUS, 1, true, true, true, true},
    };
    for (const auto& step : steps) {
        // Sent to the navigator as a press of its own button would be. SendMessage returns after
        // the command is handled, so the state can be read at once.
        navigator->SendMessage(WM_COMMAND, step.command);
        ASSERT_EQ(Mode()->GetSelection().GetCount(), 1) << step.command;
        EXPECT_EQ(Mode()->GetSelection().GetAt(0), Mode()->GetItem(step.selected)) << step.command;
        // The focus must move with the selection, or the next step would start from the wrong
        // photo.
        EXPECT_EQ(Mode()->GetSelectionFocus(), Mode()->GetItem(step.selected)) << step.command;
        const std::vector<bool> controls = Controls(navigator);
        // Drops the two zoom buttons and the slider, which this test says nothing about.
        EXPECT_EQ((std::vector<bool>(controls.begin() + 3, controls.end())),
                  (std::vector<bool>{step.home, step.previous, step.next, step.end}))
            << step.command;
    }
    EXPECT_EQ(Undo().GetCount(), 0);
}

TEST_F(ViewTest, WithoutPhotosEveryControlOfTheNavigatorIsDisabled)
{
    ASSERT_NE(Show({}), nullptr);
    StatusNavigator* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    Broadcast(HintDocumentCleared);
    // The parentheses ask for seven entries of false, one for each control that Controls reports.
    EXPECT_EQ(Controls(navigator), std::vector<bool>(7, false));
}

TEST_F(ViewTest, EachSizeFromTheMenuPutsTheSliderAndTheZoomButtonsAtTheNewSize)
{
    // The mode finds the slider through the application's main window.
    CWinApp local{u"Lumivault"};
    CWinApp* app = AfxGetApp();
    // Kept so that the last line can put it back; the application object is not the fixture's to
    // change for good.
    CWnd* const previousMain = app->m_pMainWnd;
    app->m_pMainWnd = m_frame;
    ASSERT_NE(Show({"a.jpg", "b.jpg", "c.jpg"}), nullptr);
    StatusNavigator* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    CSliderCtrl* slider = navigator->GetSlider();
    // The sizes go down and up again, and Small is reached from Large and from Medium, so the
    // slider has to follow in both directions. Zoom In stays enabled throughout, as no preset is
    // the top of the slider.
    const struct {
        UINT command;
        bool zoomOut; // Small is the slider's lowest position
    } sizes[] = {{ID_THUMBNAIL_LARGE, true}, {ID_THUMBNAIL_SMALL, false}, {ID_THUMBNAIL_MEDIUM, true},
                 {ID_THUMBNAIL_SMALL, false}, {ID_THUMBNAIL_LARGE, true}};
    for (const auto& size : sizes) {
        Command(size.command);
        // No valid percentage, so a call that left it untouched could not pass for a position of
        // 0.
        int percent = -1;
        ASSERT_TRUE(Mode()->GetZoomPercent(percent));
        EXPECT_EQ(slider->GetPos(), percent) << size.command;
        EXPECT_EQ(ZoomControls(navigator), (std::vector<bool>{size.zoomOut, true, true})) << size.command;
    }

    // A wider view makes the same cells a smaller share of the largest, and the slider follows.
    const int before = slider->GetPos();
    CRect frame;
    m_frame->GetWindowRect(&frame);
    // SWP_NOMOVE makes the two zeros meaningless: the frame stays in place and only grows, by 400
    // across and 300 down.
    m_frame->SetWindowPos(nullptr, 0, 0, frame.Width() + 400, frame.Height() + 300, SWP_NOMOVE | SWP_NOZORDER);
    TestSupport::PumpMessages();
    int percent = -1;
    // Asked again after the pumping, since the share is worked out against the new size of the
    // view.
    ASSERT_TRUE(Mode()->GetZoomPercent(percent));
    EXPECT_LT(percent, before);
    EXPECT_EQ(slider->GetPos(), percent);
    app->m_pMainWnd = previousMain;
}

TEST_F(ViewTest, TheZoomButtonsStepTheSliderAndDoNothingAtItsEnds)
{
    ASSERT_NE(Show({"a.jpg", "b.jpg", "c.jpg"}), nullptr);
    StatusNavigator* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    CSliderCtrl* slider = navigator->GetSlider();
    // SetPos moves the thumb without telling the parent, so the scroll message of a released
    // slider is sent by hand. Its LPARAM is the slider's own handle, as with a real one.
    auto moveSlider = [&](int position) {
        slider->SetPos(position);
        navigator->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider->m_hWnd));
    };

    // The slider at the top shows the anchor at full size; Zoom In goes no further.
    moveSlider(100);
    EXPECT_TRUE(Mode()->IsMaximised());
    EXPECT_EQ(ZoomControls(navigator), (std::vector<bool>{true, true, false}));
    // Taken before the button is pressed, to show that Zoom In at the top leaves the cells alone
    // as well as the slider.
    const CSize full = Mode()->GetLayout()->GetCellSize();
    navigator->SendMessage(WM_COMMAND, ID_ZOOM_IN);
    EXPECT_EQ(slider->GetPos(), 100);
    EXPECT_EQ(Mode()->GetLayout()->GetCellSize(), full);

    navigator->SendMessage(WM_COMMAND, ID_ZOOM_OUT);
    // One press is one position: 100 becomes 99, which is already enough to leave the full-size
    // view.
    EXPECT_EQ(slider->GetPos(), 99);
    EXPECT_FALSE(Mode()->IsMaximised());

    // At the bottom only Zoom In is enabled, and Zoom Out changes nothing.
    moveSlider(0);
    const CSize smallest = Mode()->GetLayout()->GetCellSize();
    EXPECT_EQ(ZoomControls(navigator), (std::vector<bool>{false, true, true}));
    navigator->SendMessage(WM_COMMAND, ID_ZOOM_OUT);
    EXPECT_EQ(slider->GetPos(), 0);
    EXPECT_EQ(Mode()->GetLayout()->GetCellSize(), smallest);
    navigator->SendMessage(WM_COMMAND, ID_ZOOM_IN);
    EXPECT_EQ(slider->GetPos(), 1);
    // A single position, from 0 to 1, must already make the cells wider and not just move the
    // thumb.
    EXPECT_GT(Mode()->GetLayout()->GetCellSize().cx, smallest.cx);
    EXPECT_EQ(::GetFocus(), View()->m_hWnd) << "letting go of the slider gave the thumbnails the keys";
    EXPECT_EQ(Undo().GetCount(), 0);
}

} // namespace
} // namespace PhotowellCT
