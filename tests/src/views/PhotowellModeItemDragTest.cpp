// Dragging items in the Album view: what the drag offers (the files of the items that are not
// collections and the album items), the gap the cells open between two neighbours, where a drop
// moves the items in album-time order, and a drop of files with names over 260 characters.
#include "tests/src/views/PhotowellSelectFixture.h"

#include <QCursor>

#include "platform/ole/DataSource.h"
#include "platform/ole/DropTarget.h"
#include "platform/ole/GlobalMemory.h"
#include "src/commands/CmdItemDocIndex.h"
#include "src/import/ImportSessionInfo.h"
#include "src/items/ItemDragBlock.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/NativePhotowellOLEDragItem.h"
#include "src/views/photowell/PhotowellModeDropTarget.h"

#include <functional>

namespace ViewTests {
namespace {

const bool g_qt = TestSupport::UseQtHost();

// Holds the paths of the latest add only, since each call replaces the list.
std::vector<CString> g_added;

// The select fixture's photowell, whose adds only write down their paths.
class RecordingPhotowell : public PhotowellMode {
public:
    Cmd* CreateAddCommand(const CStringArray& paths, BOOL, const CString&, const ImportSessionInfo&) override
    {
        g_added.assign(paths.begin(), paths.end());
        return nullptr;
    }

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

AlbumViewMode* MakeRecordingPhotowell()
{
    return new RecordingPhotowell;
}

class ItemDragTest : public PhotowellSelectFixture {
protected:
    void SetUp() override
    {
        PhotowellSelectFixture::SetUp();
        g_added.clear();
        // No album is shown yet, so each test picks its own number of items; the mode made by its
        // ShowAlbum is then the recording one.
        SetModeConstructor(2, &MakeRecordingPhotowell);
    }
    void TearDown() override
    {
        // The driver belongs to the class and not to one data source, so it would stay in force
        // for the next test.
        COleDataSource::SetDragDropDriver(nullptr);
        m_document.GetUndoStack()->RemoveAll();
        m_document.GetUndoStack(TRUE)->RemoveAll();
        PhotowellSelectFixture::TearDown();
    }
    // Puts the pointer over a client point of the view, as a drag moves it.
    void PointAt(CPoint client)
    {
        CPoint screen = client;
        m_view->ClientToScreen(&screen);
        QCursor::setPos(screen.x, screen.y);
    }
    // Presses on the item and moves past the drag threshold; the drag runs the driver.
    void DragFrom(int index, std::function<DROPEFFECT(COleDataSource&)> during)
    {
        COleDataSource::SetDragDropDriver([during](COleDataSource& source, DROPEFFECT) { return during(source); });
        Hover(Centre(index));
        // The key state is changed along with the messages, so code that asks for the button's
        // state and code that reads the message flags see the same thing.
        SetKeyDown(VK_LBUTTON, true);
        Input(WM_LBUTTONDOWN, Centre(index), MK_LBUTTON);
        Pump();
        Input(WM_MOUSEMOVE, Centre(index) + CPoint(12, 12), MK_LBUTTON);
        Pump();
        SetKeyDown(VK_LBUTTON, false);
        Input(WM_LBUTTONUP, Centre(index) + CPoint(12, 12));
        // The clock moves past the double-click time, or the next press on the same spot could
        // count as the second half of a double click.
        Advance(GetDoubleClickTime() + 1);
        COleDataSource::SetDragDropDriver(nullptr);
    }
    COleDropTarget* Target() const { return COleDropTarget::FromHandle(m_view->GetSafeHwnd()); }
    // The point between two cells of a row, where a drop puts the items.
    CPoint Between(int left, int right) const
    {
        // Halfway between the right edge of one cell and the left edge of the other. The height
        // comes from the left cell alone, so both must lie in the same row.
        return CPoint((Cell(left).right + Cell(right).left) / 2, Centre(left).y);
    }
    // Writes the kind as well as the path: a call without a kind makes the item a photo.
    void SetPath(int index, const CString& path, DWORD kind = AlbumItemKind::Photo)
    {
        AlbumItemStatus* status = m_mode->GetItem(index)->GetAlbumItem()->GetStatus();
        status->SetPath(path);
        status->SetKind(kind);
    }
    // The items made by ShowAlbum (numbered from 0) by album position.
    std::vector<int> AlbumOrder()
    {
        // The item numbers start at 1 in the ID, hence the minus 1: the item whose Data1 is 10, at
        // album position 3, gives ids[3] = 9. Two items on one position would leave a -1
        // elsewhere, and a position outside the album makes at() throw.
        std::vector<int> ids(static_cast<std::size_t>(m_document.GetItemCount()), -1);
        for (int i = 0; i < m_document.GetItemCount(); ++i) {
            const AlbumItem* item = m_document.GetItemData()[i];
            ids.at(static_cast<std::size_t>(item->GetAlbumPosition())) = static_cast<int>(item->GetID().Data1) - 1;
        }
        return ids;
    }
};

TEST_F(ItemDragTest, TheDragOffersTheFilesOfItemsThatAreNoCollectionsAndTheItemsThemselves)
{
    ShowAlbum(12);
    SetPath(1, u"/photos/one.jpg");
    SetPath(2, u"/photos/two.slideshow", AlbumItemKind::Collection);
    SetPath(4, u"/photos/four.jpg");
    Click(4);
    // The selection is named out of order, so the sorted lists below cannot come from the order of
    // selecting.
    Select({4, 2, 1});
    // Counted after the click and the selection, so that a later difference can come from the drag
    // alone.
    const int steps = UndoSteps();
    CStringArray files;
    CPtrArray items;
    BOOL image = FALSE;
    DragFrom(4, [&](COleDataSource& source) {
        // The formats are read here, inside the drag, and copied out; the source is not used once
        // the driver has returned.
        files = ReadDropFilesBlock(source.GetCachedGlobal(CF_HDROP));
        GUID guid{};
        ReadAlbumItemDragData(source.GetCachedGlobal(PhotowellModeDropTarget::GetItemFormat()), items, guid);
        image = source.HasDragImage();
        EXPECT_EQ(m_tool->GetTrackKind(), PhotowellModeSelectTool::TrackDrag);
        return DROPEFFECT_NONE;
    });
    // In reading order, the collection without a file.
    EXPECT_EQ(std::vector<CString>(files.begin(), files.end()),
              (std::vector<CString>{u"/photos/one.jpg", u"/photos/four.jpg"}));
    // The collection is missing from the files but present among the items, so two paths go with
    // three items. The pointers are the album's own items and not copies.
    ASSERT_EQ(items.GetSize(), 3);
    EXPECT_EQ(items[0], m_mode->GetItem(1)->GetAlbumItem());
    EXPECT_EQ(items[2], m_mode->GetItem(4)->GetAlbumItem());
    EXPECT_TRUE(image);
    EXPECT_EQ(m_tool->GetTrackKind(), PhotowellModeSelectTool::TrackNone);
    EXPECT_EQ(UndoSteps(), steps) << "a cancelled drag changes nothing";

    // Only collections: no file list at all.
    Click(2);
    // Starts as TRUE, so the check below also fails if the drag never began.
    BOOL offeredFiles = TRUE;
    DragFrom(2, [&](COleDataSource& source) {
        offeredFiles = source.GetCachedGlobal(CF_HDROP) != nullptr;
        return DROPEFFECT_NONE;
    });
    EXPECT_FALSE(offeredFiles);
}

TEST_F(ItemDragTest, ADropBetweenTwoCellsInAlbumTimeMovesTheItemsThereInOneUndoStep)
{
    ShowAlbum(12);
    m_mode->SetSortKey(PhotowellModeSortAlbumTime);
    m_mode->SortItems();
    ASSERT_TRUE(m_mode->CanReorderByDrag());
    Click(9);
    const int steps = UndoSteps();
    DragFrom(9, [&](COleDataSource& source) {
        COleDataObject data;
        // The data object is attached to the very source being dragged, which makes this a drop of
        // the view's own items.
        data.Attach(&source);
        const CPoint gap = Between(2, 3);
        PointAt(gap);
        EXPECT_EQ(Target()->DragEnter(&data, MK_LBUTTON, gap, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_COPY);
        Target()->DragOver(&data, MK_LBUTTON, gap, DROPEFFECT_COPY | DROPEFFECT_MOVE);
        EXPECT_EQ(m_tool->GetDropLeftIndex(), 2);
        EXPECT_EQ(m_tool->GetDropRightIndex(), 3);
        // The whole first row makes room: the left part moves left, the right part right.
        const auto& moving = m_tool->GetDragFeedbackItems();
        // A row holds six cells, 0 to 5. Cells 0 to 2 move 25 to the left and 3 to 5 move 25 to
        // the right, which widens the gap by 50 pixels.
        EXPECT_EQ(moving.size(), 6u);
        for (const auto& cell : moving) {
            const int shift = cell->GetIndex() <= 2 ? -25 : 25;
            EXPECT_EQ(cell->GetEndRect().left - cell->GetStartRect().left, shift) << cell->GetIndex();
        }
        // The timer is called by hand, so exactly one step is made whatever the clock says: 25 / 5
        // = 5 pixels, to either side.
        m_tool->OnTimer(PhotowellModeSelectTool::DragAnimationTimer);
        for (const auto& cell : moving)
            EXPECT_EQ(std::abs(cell->GetCurrentRect().left - cell->GetStartRect().left), 5) << "a fifth of the way";
        // The drop comes in the middle of the animation; the moving cells must be gone afterwards
        // all the same.
        return Target()->Drop(&data, MK_LBUTTON, gap, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    });
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_NE(dynamic_cast<CmdItemDocIndex*>(m_document.GetUndoStack()->Top()), nullptr);
    // Item 9 lands behind item 2 at position 3, items 3 to 8 move up by one, and 10 and 11 stay
    // where they were.
    EXPECT_EQ(AlbumOrder(), (std::vector<int>{0, 1, 2, 9, 3, 4, 5, 6, 7, 8, 10, 11}));
    EXPECT_TRUE(m_tool->GetDragFeedbackItems().empty());

    // Before the first cell of a row it goes to that cell's position.
    m_mode->SortItems();
    Click(0);
    const int moreSteps = UndoSteps();
    DragFrom(0, [&](COleDataSource& source) {
        COleDataObject data;
        data.Attach(&source);
        // Cell 6 begins the second row. Two pixels inside its left edge is still before its
        // middle, and as nothing stands to its left in the row the left index is -1.
        const CPoint before(Cell(6).left + 2, Centre(6).y);
        PointAt(before);
        Target()->DragOver(&data, MK_LBUTTON, before, DROPEFFECT_COPY);
        EXPECT_EQ(m_tool->GetDropLeftIndex(), -1);
        EXPECT_EQ(m_tool->GetDropRightIndex(), 6);
        return Target()->Drop(&data, MK_LBUTTON, before, DROPEFFECT_COPY);
    });
    EXPECT_EQ(UndoSteps(), moreSteps + 1);
    // Item 0 goes before item 5. Taking it away from the front moves the others down by one, so it
    // ends at position 5 and not 6.
    EXPECT_EQ(AlbumOrder(), (std::vector<int>{1, 2, 9, 3, 4, 0, 5, 6, 7, 8, 10, 11}));
}

TEST_F(ItemDragTest, ItemsDraggedFromAnotherViewMoveWithoutAGap)
{
    ShowAlbum(12);
    m_mode->SetSortKey(PhotowellModeSortAlbumTime);
    m_mode->SortItems();
    CPtrArray dragged;
    dragged.Add(m_mode->GetItem(9)->GetAlbumItem());
    COleDataSource items;
    // The item block is built by hand and no button is pressed, so the select tool is not tracking
    // a drag when the drop arrives.
    items.CacheGlobalData(PhotowellModeDropTarget::GetItemFormat(), WriteAlbumItemDragData(dragged));
    COleDataObject data;
    data.Attach(&items);
    const CPoint gap = Between(2, 3);
    PointAt(gap);
    const int steps = UndoSteps();
    // There was no DragEnter or DragOver before this, so the drop has to work out its place from
    // the point by itself. The order comes out the same as with the gap.
    EXPECT_EQ(Target()->Drop(&data, MK_LBUTTON, gap, DROPEFFECT_COPY), DROPEFFECT_COPY);
    EXPECT_TRUE(m_tool->GetDragFeedbackItems().empty()) << "no cell slides for a drag this tool does not run";
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(AlbumOrder(), (std::vector<int>{0, 1, 2, 9, 3, 4, 5, 6, 7, 8, 10, 11}));
    EXPECT_EQ(m_tool->GetDropLeftIndex(), -1);
}

TEST_F(ItemDragTest, UnderAnyOtherSortKeyTheDropIsRefusedAndTheCellsGoHomeWhenTheDragLeaves)
{
    ShowAlbum(12);
    // The album opens under another key than album time, which this test depends on.
    ASSERT_FALSE(m_mode->CanReorderByDrag());
    Click(9);
    const int steps = UndoSteps();
    // Starts as a copy, so the check at the end also fails if the driver was not called.
    DROPEFFECT dropped = DROPEFFECT_COPY;
    DragFrom(9, [&](COleDataSource& source) {
        COleDataObject data;
        data.Attach(&source);
        const CPoint gap = Between(2, 3);
        PointAt(gap);
        EXPECT_EQ(Target()->DragEnter(&data, MK_LBUTTON, gap, DROPEFFECT_COPY), DROPEFFECT_NONE);
        EXPECT_EQ(Target()->DragOver(&data, MK_LBUTTON, gap, DROPEFFECT_COPY), DROPEFFECT_NONE);
        EXPECT_EQ(m_tool->GetDragFeedbackItems().size(), 6u) << "the cells move, the drop is what is refused";
        // Leaving sets each cell's end back to its start, so the animation leads home instead of
        // into the gap.
        Target()->DragLeave();
        for (const auto& cell : m_tool->GetDragFeedbackItems())
            EXPECT_EQ(cell->GetEndRect(), cell->GetStartRect());
        dropped = Target()->Drop(&data, MK_LBUTTON, gap, DROPEFFECT_COPY);
        return dropped;
    });
    EXPECT_EQ(dropped, DROPEFFECT_NONE);
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(ItemDragTest, TheDragImageIsLimitedTo400PixelsAboutItsCentreOnlyWhenAskedTo)
{
    ShowAlbum(12);
    PhotowellModeItemArray row;
    for (int i = 0; i < 6; ++i)
        row.Add(m_mode->GetItem(i));
    // Spans the first cell's top left corner to the sixth cell's bottom right one. It must be
    // wider than 400, or the limited case would have nothing to cut.
    const CRect cells(Cell(0).TopLeft(), Cell(5).BottomRight());
    ASSERT_GT(cells.Width(), 400);
    struct Case {
        BOOL limit;
        int width;
        BOOL limitAfter;
    } cases[] = {{TRUE, 400, TRUE}, {FALSE, cells.Width(), FALSE}};
    for (const Case& test : cases) {
        // The flag goes in as the wish to limit and comes back telling whether the picture was
        // cut, so each case works on its own copy.
        BOOL limit = test.limit;
        LtUserMemBitmapPtr bitmap;
        CPoint offset;
        ASSERT_TRUE(m_tool->MakeDragImage(row, limit, bitmap, offset));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), test.width);
        EXPECT_EQ(bitmap->GetHeight(), cells.Height());
        EXPECT_EQ(limit, test.limitAfter);
        // The cut takes the same amount from both sides: a row 600 wide would lose 100 on the
        // left. The offset is measured from the edge that remains, so the picture keeps its place
        // under the pointer. The height is not limited.
        const int left = test.limit ? cells.left + (cells.Width() - 400) / 2 : cells.left;
        EXPECT_EQ(offset.x, m_tool->GetPressPoint().x - left);
    }
    // A picture within the limit clears the flag: nothing needed cutting.
    PhotowellModeItemArray one;
    one.Add(m_mode->GetItem(0));
    BOOL limit = TRUE;
    LtUserMemBitmapPtr bitmap;
    CPoint offset;
    ASSERT_TRUE(m_tool->MakeDragImage(one, limit, bitmap, offset));
    EXPECT_FALSE(limit);
    EXPECT_EQ(bitmap->GetWidth(), Cell(0).Width());
}

TEST_F(ItemDragTest, DroppedFilesReachTheAddWithTheirWholeNames)
{
    ShowAlbum(3);
    // The length is 8 for the folder, 300 for the name and 4 for the extension: 312. No such file
    // is made; the path just travels through the drop block to the recorded add.
    const CString longName = u"/photos/" + CString(std::u16string(300, u'n')) + u".jpg";
    CStringArray paths;
    paths.Add(longName);
    COleDataSource files;
    files.CacheGlobalData(CF_HDROP, BuildDropFilesBlock(paths));
    COleDataObject data;
    data.Attach(&files);
    EXPECT_EQ(Target()->Drop(&data, 0, POINT{5, 5}, DROPEFFECT_COPY), DROPEFFECT_COPY);
    ASSERT_EQ(g_added.size(), 1u);
    EXPECT_EQ(g_added[0], longName);
    EXPECT_EQ(g_added[0].GetLength(), 312);
}

} // namespace
} // namespace ViewTests
