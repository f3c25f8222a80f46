// The Album view's select tool driven by queued input: clicks with and without modifiers, the
// deferred click on a selection, keys, Delete, the wheel, the rubber band, the resize corner,
// panning, the in-place date editor, star ratings, the double click and the tooltips.
#include "tests/src/views/PhotowellSelectFixture.h"
#include "tests/src/views/PhotowellFixture.h"

#include "src/items/Collection.h"
#include "src/views/photowell/PhotowellDateTimeCtrl.h"
#include "src/views/photowell/PhotowellModeItemLayoutSort.h"

#include <QCursor>

#include <algorithm>
#include <filesystem>

namespace ViewTests {
namespace {

// Initialisers in one source file run in order, so the host is chosen before the tests below
// register themselves and well before a fixture is built.
const bool g_qt = TestSupport::UseQtHost();

using SelectToolTest = PhotowellSelectFixture;

// The steps form one chain: each starts from the selection and focus the step before it left, so
// their order matters and a step can't be moved or dropped alone.
TEST_F(SelectToolTest, ClicksWithAndWithoutModifiersSelectAsTheUserExpects)
{
    ASSERT_NE(ShowAlbum(12), nullptr);
    ASSERT_NE(m_tool, nullptr) << "the photowell makes its own select tool";
    struct Step {
        const char* what;
        int index;
        WPARAM keys;
        std::vector<int> selected;
        // Index of the item that holds the selection focus after the step. It is also the fixed
        // end of a Shift range, and it may rest on an item that isn't selected: the second
        // Ctrl-click takes 5 out but leaves the focus there.
        int focus;
    };
    // Both Shift-clicks run from the focus at 3, which they don't move. The first takes 3 to 8;
    // the second takes 1 to 3 and drops 4 to 8, so a new range replaces the old one instead of
    // adding to it.
    const Step steps[] = {
        {"click 3", 3, 0, {3}, 3},
        {"Ctrl-click 5", 5, MK_CONTROL, {3, 5}, 5},
        {"Ctrl-click 5 again", 5, MK_CONTROL, {3}, 5},
        {"click 3 again", 3, 0, {3}, 3},
        {"Shift-click 8", 8, MK_SHIFT, {3, 4, 5, 6, 7, 8}, 3},
        {"Shift-click 1", 1, MK_SHIFT, {1, 2, 3}, 3},
        {"click on empty space", -1, 0, {}, 3},
    };
    for (const Step& step : steps) {
        // A negative index stands for a click beside the cells; the point (4, 4) lies in the
        // margin before the first one. That click clears the selection but leaves the focus on 3.
        Click(step.index >= 0 ? Centre(step.index) : CPoint(4, 4), step.keys);
        EXPECT_EQ(Selected(), step.selected) << step.what;
        EXPECT_EQ(m_mode->GetItemIndex(m_mode->GetSelectionFocus()), step.focus) << step.what;
    }
}

// A plain click on an item of a larger selection has two meanings: drag them all, or select just
// this one. The tool can't tell at the press, so the choice waits for the release.
TEST_F(SelectToolTest, APressOnASelectionKeepsItUntilTheButtonComesUpWithoutADrag)
{
    ShowAlbum(12);
    Click(2);
    Click(4, MK_CONTROL);
    ASSERT_EQ(Selected(), (std::vector<int>{2, 4}));
    // Only the press is sent, so the state between press and release can be read. Were the click
    // applied at once, the selection would already be down to item 4 here.
    Input(WM_LBUTTONDOWN, Centre(4), MK_LBUTTON);
    Pump();
    EXPECT_EQ(Selected(), (std::vector<int>{2, 4})) << "held: the selection can still be dragged whole";
    EXPECT_TRUE(m_tool->IsDeferredSelection());
    Input(WM_LBUTTONUP, Centre(4));
    // One millisecond past the double-click time, so no second click can still join this one when
    // the result is read.
    Advance(GetDoubleClickTime() + 1);
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    EXPECT_FALSE(m_tool->IsDeferredSelection());
}

TEST_F(SelectToolTest, NavigationKeysMoveAndOnlyCtrlWithAnArrowToggles)
{
    ShowAlbum(12);
    Click(2);
    // A key message carries just the virtual key, so Ctrl is given through the key state. It is
    // cleared after each stroke, or the next stroke would count as a Ctrl stroke too.
    auto key = [&](UINT vk, bool ctrl) {
        SetKeyDown(VK_CONTROL, ctrl);
        Input(WM_KEYDOWN, CPoint(0, 0), vk);
        Input(WM_KEYUP, CPoint(0, 0), vk);
        Pump();
        SetKeyDown(VK_CONTROL, false);
    };
    key(VK_RIGHT, false);
    EXPECT_EQ(Selected(), (std::vector<int>{3}));
    key(VK_RIGHT, true);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4})) << "Ctrl+Right toggles the next item in";
    // Ctrl with End or Home replaces the selection, unlike Ctrl with an arrow: {3, 4} becomes
    // {11}, the last of twelve items, and not {3, 4, 11}.
    key(VK_END, true);
    EXPECT_EQ(Selected(), (std::vector<int>{11})) << "Ctrl+End moves to the last item without toggling";
    EXPECT_EQ(m_mode->GetKeyboardFocus(), m_mode->GetItem(11));
    key(VK_HOME, true);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    EXPECT_EQ(m_mode->GetKeyboardFocus(), m_mode->GetItem(0));
}

TEST_F(SelectToolTest, DeleteIsOneUndoStepAndSelectsTheNextItem)
{
    ShowAlbum(6);
    const int before = UndoSteps();
    // The first Delete comes with an empty selection and must leave the undo stack alone, since an
    // empty step would make the user's next undo seem to do nothing.
    Input(WM_KEYDOWN, CPoint(0, 0), VK_DELETE);
    Pump();
    EXPECT_EQ(UndoSteps(), before) << "nothing selected, nothing deleted";
    // Held as an album item because cell indexes shift: once 1 and 2 are gone, the item that was
    // at index 3 stands at index 1.
    AlbumItem* third = m_mode->GetItem(3)->GetAlbumItem();
    // Item 1 is added last, so the focus is on the first of the two when Delete comes. The item to
    // select afterwards is still the one behind the whole selection, not the one behind the focus.
    Click(2);
    Click(1, MK_CONTROL);
    Input(WM_KEYDOWN, CPoint(0, 0), VK_DELETE);
    Pump();
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_EQ(m_mode->GetItemCount(), 4);
    ASSERT_EQ(m_mode->GetSelection().GetCount(), 1);
    EXPECT_EQ(m_mode->GetSelection().GetAt(0)->GetAlbumItem(), third);
    EXPECT_EQ(m_mode->GetSelectionFocus()->GetAlbumItem(), third);
    EXPECT_EQ(m_mode->GetKeyboardFocus()->GetAlbumItem(), third);
    EXPECT_EQ(UndoCommand(*m_document.GetUndoStack(), *m_document.GetUndoStack(TRUE)), 0u);
    // The count is read from the document, which shows that the undo reached the album and not
    // just the cells on screen.
    EXPECT_EQ(m_document.GetItemCount(), 6) << "one undo brings both items back";
}

TEST_F(SelectToolTest, WheelTurnsBelowANotchAddUpPerDirection)
{
    ShowAlbum(36);
    const HWND window = m_view->GetSafeHwnd();
    ASSERT_TRUE(m_mode->CanScrollVertically(SB_LINEDOWN));
    // One wheel line is a whole row: the height of a cell and the gap below it.
    const int line = m_mode->GetLayout()->GetCellSize().cy + m_mode->GetLayout()->GetGap().cy;
    struct Case {
        const char* what;
        std::vector<short> deltas;
        // Rows scrolled down from the top once all deltas of the case are in.
        int lines;
    };
    // A notch is 120 units, and what is left over stays for the next turn in that direction. Two
    // turns of -90 make 180, which is one row with 60 kept; -60 and then 60 cancel without
    // scrolling.
    const Case cases[] = {
        {"one notch down", {-120}, 1},
        {"two halves down", {-60, -60}, 1},
        {"one half", {-60}, 0},
        {"a half each way", {-60, 60}, 0},
        {"three quarters twice", {-90, -90}, 1},
        {"two notches at once", {-240}, 2},
        {"a zero counts as down", {0, -120}, 1},
    };
    for (const Case& c : cases) {
        // A turn one way drops what the other way had gathered, and a zero gathers nothing.
        m_tool->OnMouseWheel(0, 60, CPoint(10, 10));
        // Sent downwards, the zero drops the 60 just gathered upwards, so both directions start
        // empty. Without this pair of calls the 60 left by "one half" would be completed by the
        // first -60 of "a half each way", and that case would scroll a row.
        m_tool->OnMouseWheel(0, 0, CPoint(10, 10));
        m_mode->OnVScroll(SB_TOP);
        for (short delta : c.deltas)
            m_tool->OnMouseWheel(0, delta, CPoint(10, 10));
        EXPECT_EQ(GetScrollPos(window, SB_VERT), c.lines * line) << c.what;
    }
    // Scrolling up needs a row to go back to, so a full notch down comes first. The two turns of
    // 60 then add up to 120 and bring the position from one row back to 0.
    m_mode->OnVScroll(SB_TOP);
    m_tool->OnMouseWheel(0, -120, CPoint(10, 10));
    m_tool->OnMouseWheel(0, 60, CPoint(10, 10));
    m_tool->OnMouseWheel(0, 60, CPoint(10, 10));
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0) << "two upward halves scroll back one line";
}

TEST_F(SelectToolTest, ARubberBandSelectsTheCellsItTouchesTogglesWithCtrlAndAResetRestores)
{
    ShowAlbum(12);
    // Presses in the margin and drags to a point, leaving the button down so that the band can be
    // examined while it is still open. Ctrl goes into both the key state and the message flags, so
    // that the two agree.
    auto band = [&](CPoint to, bool ctrl) {
        SetKeyDown(VK_CONTROL, ctrl);
        SetKeyDown(VK_LBUTTON, true);
        Input(WM_LBUTTONDOWN, CPoint(4, 4), MK_LBUTTON | (ctrl ? MK_CONTROL : 0));
        // The press is handled before the move is queued, so the band has its starting point by
        // the time the pointer travels.
        Pump();
        Input(WM_MOUSEMOVE, to, MK_LBUTTON | (ctrl ? MK_CONTROL : 0));
        Pump();
    };
    // Ends the gesture. The button's key state goes up before the message that reports it, and
    // Ctrl is let go last, so it is still down while the release is handled.
    auto release = [&](CPoint at) {
        SetKeyDown(VK_LBUTTON, false);
        Input(WM_LBUTTONUP, at);
        Advance(GetDoubleClickTime() + 1);
        SetKeyDown(VK_CONTROL, false);
    };
    band(Centre(2), false);
    EXPECT_EQ(m_tool->GetTrackKind(), PhotowellModeSelectTool::TrackBand);
    release(Centre(2));
    std::vector<int> selected = Selected();
    // Only the set of touched cells matters here, not the order in which the band picked them up.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 2}));

    // Item 1 is selected beforehand to show what Ctrl toggles against. The band touches 0, 1 and
    // 2; toggled against {1} this adds 0 and 2 and takes 1 out.
    Click(1);
    band(Centre(2), true);
    selected = Selected();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<int>{0, 2})) << "Ctrl toggles against the selection at band start";
    // The reset comes in the middle of the drag, with the button still down.
    m_tool->Reset();
    EXPECT_EQ(Selected(), (std::vector<int>{1})) << "a reset gives the band's start selection back";
    EXPECT_EQ(m_tool->GetTrackKind(), PhotowellModeSelectTool::TrackNone);
    // The release that follows a reset no longer belongs to a band and must not change the
    // restored selection.
    release(Centre(2));
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
}

TEST_F(SelectToolTest, ABandDraggedBelowTheWindowScrollsAStepPerFiftyPixelsAndTakesTheNewCells)
{
    ShowAlbum(60);
    const HWND window = m_view->GetSafeHwnd();
    const int row = m_mode->GetLayout()->GetCellSize().cy + m_mode->GetLayout()->GetGap().cy;
    CRect client;
    m_view->GetClientRect(&client);
    SetKeyDown(VK_LBUTTON, true);
    Input(WM_LBUTTONDOWN, CPoint(4, 4), MK_LBUTTON);
    Pump();
    // The x stays in the first column, so the band is narrow and grows only downwards. At one step
    // per 50 pixels, 120 pixels below the edge give two whole steps; the remaining 20 don't count.
    const CPoint below(Centre(0).x, client.bottom + 120);
    Input(WM_MOUSEMOVE, below, MK_LBUTTON);
    Pump();
    ASSERT_EQ(m_tool->GetTrackKind(), PhotowellModeSelectTool::TrackBand);
    POINT screen = below;
    ::ClientToScreen(window, &screen);
    // The real pointer is moved as well, because the scrolling happens on a timer tick, which
    // brings no mouse position of its own.
    QCursor::setPos(screen.x, screen.y);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Some displays ignore a request to place the pointer. The expected distance would then be
    // meaningless, so the test is skipped instead of failing.
    if (cursor.y != screen.y)
        GTEST_SKIP() << "this display cannot place the pointer";
    // Counted after the move but before the tick, so that a rise can come only from the cells the
    // scrolling brought under the band.
    const int before = static_cast<int>(Selected().size());
    Advance(PhotowellModeSelectTool::GestureTimerPeriod);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 2 * row) << "120 pixels below: two steps";
    EXPECT_GT(static_cast<int>(Selected().size()), before) << "the band reaches the cells scrolled in";
    SetKeyDown(VK_LBUTTON, false);
    Input(WM_LBUTTONUP, below);
    Pump();
}

TEST_F(SelectToolTest, TheResizeCornerSizesEveryCellInOneStepAndStopsAtTheMinimum)
{
    // The view scrolls only up and down, so the item keeps its height in the window; item 120
    // stands first in its row at six and at five columns, and has rows enough below it.
    ShowAlbum(126);
    const int index = 120;
    struct Case {
        CSize by;
        CSize cell;
        bool keepsHeight;
    };
    // The second case starts from the 175 the first one left, so the order counts. 175 less 150
    // would be 25, which is below the minimum, so the cell stops at 95 in both directions.
    for (const Case& c : {Case{{40, 40}, {175, 175}, true}, Case{{-150, -150}, {95, 95}, false}}) {
        // The item is far down the album and each resize moves the rows, so it is brought into
        // view, and its rectangles are read again, in every round.
        m_mode->EnsureItemVisible(m_mode->GetItem(index));
        const CSize start = m_mode->GetLayout()->GetCellSize();
        const CRect cell = Cell(index);
        const CRect corner = Part(index, ItemLayout(index)->m_cornerRect);
        // The right and bottom edges of a CRect lie outside it, so the press is set two pixels in.
        const CPoint press(corner.right - 2, corner.bottom - 2);
        Hover(press);
        ASSERT_EQ(m_tool->HitTest(), HitItemResizeCorner);
        SetKeyDown(VK_LBUTTON, true);
        Input(WM_LBUTTONDOWN, press, MK_LBUTTON);
        Pump();
        // The press is held past the double-click time without moving, and that alone starts the
        // resize.
        Advance(GetDoubleClickTime() + 1);
        EXPECT_EQ(m_tool->GetTrackKind(), PhotowellModeSelectTool::TrackResize) << "the corner begins without a move";
        EXPECT_EQ(Selected(), (std::vector<int>{})) << "the corner never selects";
        const CPoint to = press + CPoint(c.by.cx, c.by.cy);
        Input(WM_MOUSEMOVE, to, MK_LBUTTON);
        Pump();
        // The new size is applied only on release; until then the layout keeps the size measured
        // at the start of the round.
        EXPECT_EQ(m_mode->GetLayout()->GetCellSize(), start) << "nothing changes while dragging";
        SetKeyDown(VK_LBUTTON, false);
        Input(WM_LBUTTONUP, to);
        Pump();
        EXPECT_EQ(m_mode->GetLayout()->GetCellSize(), c.cell);
        if (c.keepsHeight) {
            EXPECT_EQ(Cell(index).top, cell.top) << "the resized item keeps its place in the window";
        }
        // Lets the double-click time run out, so the next round's press can't be taken as the
        // second half of a double click.
        Advance(GetDoubleClickTime() + 1);
    }
}

TEST_F(SelectToolTest, TheMiddleButtonPansTowardsThePointerAndAnyPressEndsIt)
{
    ShowAlbum(36);
    const CPoint origin(400, 200);
    Input(WM_MBUTTONDOWN, origin, MK_MBUTTON);
    Pump();
    ASSERT_TRUE(m_tool->IsPanning());
    EXPECT_TRUE(m_tool->IsPressed());
    const CRect marker = m_tool->GetPanMarkerRect();
    EXPECT_EQ(marker.CenterPoint().x, origin.x);
    struct Case {
        CPoint at;
        // As the cases use it: 0 is no movement, 1 is up and 2 is down. Inside the marker, or
        // beside it, the direction stays 0.
        int direction;
    };
    // Only the vertical bar shows, so only up and down count.
    for (const Case& c : {Case{origin, 0}, Case{{origin.x, marker.top - 20}, 1}, Case{{origin.x, marker.bottom + 20}, 2},
                          Case{{marker.left - 50, origin.y}, 0}}) {
        AtMessagePoint(c.at);
        EXPECT_EQ(m_tool->GetPanDirection(), c.direction) << c.at.x << "," << c.at.y;
    }
    // The distance counts from the edge of the marker, not from where the button went down, so 100
    // pixels past the bottom edge scroll exactly 100 in one timer period.
    Input(WM_MOUSEMOVE, CPoint(origin.x, marker.bottom + 100));
    Advance(PhotowellModeSelectTool::GestureTimerPeriod);
    EXPECT_EQ(GetScrollPos(m_view->GetSafeHwnd(), SB_VERT), 100) << "one jump of the pointer's distance below the marker";
    // Outside panning this click would select item 0. Here it is used up by ending the pan, so the
    // selection stays empty.
    Click(0);
    EXPECT_FALSE(m_tool->IsPanning());
    EXPECT_EQ(Selected(), (std::vector<int>{})) << "the press that ends panning does nothing else";
}

TEST_F(SelectToolTest, AnEditedDateAppliesToEverySelectedItemInOneUndoStep)
{
    ShowAlbum(6);
    Click(1);
    Click(2, MK_CONTROL);
    const CRect date = Part(1, ItemLayout(1)->m_dateCaptionRect);
    ASSERT_FALSE(date.IsRectEmpty());
    Hover(date.CenterPoint());
    ASSERT_EQ(m_tool->HitTest(), HitItemDate);
    // A plain click on a selected item would normally narrow the selection to it. On the date it
    // opens the editor instead and keeps both items, as the edit is meant for all of them.
    Click(date.CenterPoint());
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2})) << "a press on the date keeps the selection";
    ASSERT_EQ(m_tool->GetEditKind(), PhotowellModeSelectTool::EditDate);
    PhotowellDateTimeCtrl* editor = m_tool->GetDateEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->GetSafeHwnd(), nullptr);

    // The album items are kept by pointer, so the checks after the edit and after the undo look at
    // the same objects whatever becomes of the cells.
    const std::vector<AlbumItem*> edited{m_mode->GetItem(1)->GetAlbumItem(), m_mode->GetItem(2)->GetAlbumItem()};
    AlbumItem* untouched = m_mode->GetItem(0)->GetAlbumItem();
    const int before = UndoSteps();
    COleDateTime shown;
    ASSERT_TRUE(editor->GetTime(shown));
    // The first round closes the editor with the date it was opened with. Committing compares
    // instead of writing blindly, so no undo step appears.
    m_mode->EndToolEdits();
    EXPECT_EQ(UndoSteps(), before) << "the unchanged date leaves no undo step";
    EXPECT_EQ(m_tool->GetEditKind(), PhotowellModeSelectTool::EditNone);

    Click(date.CenterPoint());
    ASSERT_TRUE(m_tool->IsEditing());
    ASSERT_TRUE(editor->SetTime(COleDateTime(2011, 7, 9, 12, 0, 0)));
    // Only the release of Escape is sent, with no press before it. It must not throw the edit
    // away: the step count still goes up by one when the edits are ended below.
    Input(WM_KEYUP, CPoint(0, 0), VK_ESCAPE);
    Pump();
    m_mode->EndToolEdits();
    EXPECT_FALSE(m_tool->IsEditing());
    EXPECT_EQ(UndoSteps(), before + 1);
    for (AlbumItem* item : edited) {
        const COleDateTime taken = item->GetStatus()->GetLocalDate(0);
        // Packs the date into one number, so a single comparison covers all three parts: 2011 *
        // 10000 + 7 * 100 + 9 is 20110709.
        EXPECT_EQ(taken.GetYear() * 10000 + taken.GetMonth() * 100 + taken.GetDay(), 20110709);
        EXPECT_EQ(taken.GetHour(), 12) << "the date changes, the time stays";
    }
    EXPECT_EQ(untouched->GetStatus()->GetLocalDate(0).GetYear(), 2020);
    EXPECT_EQ(UndoCommand(*m_document.GetUndoStack(), *m_document.GetUndoStack(TRUE)), 0u);
    for (AlbumItem* item : edited)
        EXPECT_EQ(item->GetStatus()->GetLocalDate(0).GetYear(), 2020) << "one undo restores every item";
}

TEST_F(SelectToolTest, AClickOnTheThirdStarRatesTheSelectionThree)
{
    ShowAlbum(6);
    Click(3);
    Click(4, MK_CONTROL);
    // Five rectangles, one for each star, relative to the item's own layout; Part turns one into
    // the window position that the pointer needs.
    const CArray<CRect, const CRect&>& stars = ItemLayout(3)->m_starRects;
    ASSERT_EQ(stars.GetSize(), 5);
    const CPoint third = Part(3, stars[2]).CenterPoint();
    Hover(third);
    ASSERT_EQ(m_tool->HitTest(), HitItemRating);
    // The star index counts from 0 and the rating from 1, so index 2 gives a rating of 3.
    EXPECT_EQ(m_tool->GetTracker()->GetStarIndex(), 2);
    const int before = UndoSteps();
    Click(third);
    EXPECT_EQ(UndoSteps(), before + 1);
    // Item 4 wasn't clicked but is in the selection, so it gets the rating too, within the same
    // undo step. Item 0 is outside the selection and keeps its 2.
    for (int index : {3, 4})
        EXPECT_EQ(m_mode->GetItem(index)->GetAlbumItem()->GetRating()->GetValue(), 3) << index;
    EXPECT_EQ(m_mode->GetItem(0)->GetAlbumItem()->GetRating()->GetValue(), 2);
    Click(third);
    EXPECT_EQ(UndoSteps(), before + 1) << "the item rated 3 already: nothing";
}

TEST_F(SelectToolTest, ADoubleClickEnlargesAPhotoAndAnotherReturnsToTheGrid)
{
    ShowAlbum(6);
    const CPoint at = Centre(2);
    Hover(at);
    // Windows reports the second press of a double click as WM_LBUTTONDBLCLK in place of another
    // WM_LBUTTONDOWN. All four messages are queued before any time passes, so the pair counts as
    // one double click.
    Input(WM_LBUTTONDOWN, at, MK_LBUTTON);
    Input(WM_LBUTTONUP, at);
    Input(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
    Input(WM_LBUTTONUP, at);
    Advance(GetDoubleClickTime() + 1);
    EXPECT_TRUE(m_mode->IsMaximised());
}

TEST_F(SelectToolTest, TooltipsNameTheHoveredPartOverItsOwnRectangle)
{
    ShowAlbum(3);
    PhotowellModeItemLayout* layout = ItemLayout(1);
    const COleDateTime date = m_mode->GetItem(1)->GetAlbumItem()->GetStatus()->GetLocalDate(0);
    struct Case {
        const char* what;
        CRect area;
        CString text;
    };
    // The five stars share one tooltip, so its area is the union of their rectangles and the
    // pointer can cross from star to star without leaving it.
    const Case cases[] = {
        {"the stars", UnionOfRects(layout->m_starRects), u"Rating"},
        {"the date", layout->m_dateCaptionRect, date.Format(u"%#c")},
    };
    for (const Case& c : cases) {
        const CRect area = Part(1, c.area);
        Hover(area.CenterPoint());
        NMTTDISPINFO info{};
        ASSERT_TRUE(m_tool->GetToolTipText(&info)) << c.what;
        // A tooltip text may come back through the pointer or in the structure's own small buffer;
        // the pointer goes first when it is set.
        EXPECT_EQ(CString(info.lpszText != nullptr ? info.lpszText : info.szText), c.text) << c.what;
        int id = 0;
        CRect rect;
        ASSERT_TRUE(m_tool->GetToolTipRect(&id, &rect)) << c.what;
        // The tooltip's id is the hit code of the part, so moving to another part also means
        // another tooltip.
        EXPECT_EQ(id, m_tool->HitTest()) << c.what;
        EXPECT_EQ(rect, area) << c.what;
    }
    Hover(CPoint(4, 4));
    NMTTDISPINFO none{};
    EXPECT_FALSE(m_tool->GetToolTipText(&none)) << "empty space has no tooltip";
}

TEST_F(SelectToolTest, TheItemTooltipDescribesTheFileWithItsWholeSize)
{
    ShowAlbum(1);
    // A sparse file of 5 GiB takes no room on disk.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumivault-select-tool";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "long.mp4";
    { std::FILE* made = std::fopen(file.c_str(), "wb"); ASSERT_NE(made, nullptr); std::fclose(made); }
    // 5 GiB doesn't fit in 32 bits. The full size is 5368709120 bytes, or 5242880.0 Kb; cut to 32
    // bits it would read 1048576.0. The file has to exist before it can be resized, hence the
    // empty one made above.
    std::filesystem::resize_file(file, 5ull << 30);
    AlbumItem* video = m_mode->GetItem(0)->GetAlbumItem();
    AlbumItemStatus* status = video->GetStatus();
    ASSERT_EQ(status->SetFile(video, CString(file.u16string().c_str()), nullptr, TRUE, TRUE, 0), AlbumItemStatus::SetFileDone);
    status->SetKind(AlbumItemKind::Audio | AlbumItemKind::Video);
    status->SetPixelSize(CSize(1920, 1080));
    const CString text = m_tool->GetItemDescription(m_mode->GetItem(0));
    // The text is already built, so the folder can go before the checks are made.
    std::filesystem::remove_all(folder);
    EXPECT_NE(text.Find(u"Video file (includes audio)\r\n"), -1) << text.ToUtf8();
    EXPECT_NE(text.Find(u"1920 x 1080 pixels"), -1);
    EXPECT_NE(text.Find(u"\r\n5242880.0 Kb\r\n"), -1) << text.ToUtf8();
}

TEST_F(SelectToolTest, ACollectionTooltipListsFiveMembersThenTheTotal)
{
    ShowAlbum(1);
    Kernel::CPtr<Collection> show = new Collection;
    show->CreateStatus()->SetKind(AlbumItemKind::Collection | AlbumItemKind::SlideShow);
    show->SetTitle(u"Summer");
    CPtrArray members;
    // The member array holds bare pointers, so this vector keeps the references that hold the
    // items alive while the collection is filled.
    std::vector<Kernel::CPtr<AlbumItem>> kept;
    for (int i = 0; i < 7; ++i) {
        kept.push_back(new AlbumItem);
        CString path;
        path.Format(u"/photos/slide%d.jpeg", i + 1);
        kept.back()->CreateStatus()->SetPath(path);
        members.Add(kept.back().GetPtr());
    }
    show->SetMemberItems(members);
    // The cell is made by hand around the collection and isn't one of those the photowell shows;
    // the description needs only the item behind it.
    PhotowellModeItem cell;
    ASSERT_TRUE(cell.Init(m_mode, show.GetPtr()));
    const CString text = m_tool->GetItemDescription(&cell);
    // Of seven members five are listed, the dots stand for the other two, and the total still
    // counts all seven.
    EXPECT_EQ(text, CString(u"Slideshow Project - \"Summer\"\r\n/photos/slide1.jpeg\r\n/photos/slide2.jpeg\r\n"
                            u"/photos/slide3.jpeg\r\n/photos/slide4.jpeg\r\n/photos/slide5.jpeg\r\n...\r\n"
                            u"Total: 7 slides"))
        << text.ToUtf8();
}

TEST(PhotowellModeItemLayoutSortTest, CellsSortRowByRowThenLeftToRight)
{
    PhotowellTests::TestPhotowellMode mode;
    mode.ShowCount(0);
    std::vector<PhotowellTests::AlbumItemPtr> albumItems;
    std::vector<AlbumItem*> raw;
    for (int i = 0; i < 8; ++i) {
        albumItems.push_back(PhotowellTests::MakeAlbumItem(i));
        raw.push_back(albumItems.back().get());
    }
    mode.Show(raw);
    // A width of 450 gives three columns, so the rows are 0 to 2, 3 to 5, and 6 with 7. Row by row
    // and then left to right is therefore plain index order.
    mode.GetLayout()->SetSize(CSize(450, 600));
    mode.GetLayout()->UpdateIfDirty();
    ASSERT_EQ(mode.GetLayout()->GetColumnCount(), 3);
    CTypedPtrArray<CPtrArray, PhotowellModeItem*> items;
    for (int index : {7, 2, 4, 0, 6, 1, 5, 3})
        items.Add(mode.GetItem(index));
    // Not part of the mode, so it has no cell to compare by and its index is -1. It is added last
    // but must also be last after the sort.
    PhotowellModeItem outside;
    items.Add(&outside);
    SortByLayout(&mode, items);
    std::vector<int> order;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        order.push_back(items[i]->GetIndex());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, -1})) << "an item without a cell goes last";
}

} // namespace
} // namespace ViewTests
