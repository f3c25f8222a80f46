// The folder tree over a Folder view of the test's own: rows and their order, photo counts and
// bars, layout in narrow panes, selection by mouse and keys, rename in place, drops of items and
// the expand state kept across a folder rename.
#include <gtest/gtest.h>

#include <QCursor>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Drives.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/archive/PathHelpers.h"
#include "src/commands/CmdSubFolder.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/DataSource.h"
#include "platform/ole/ClipboardFormats.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/items/ItemDragBlock.h"
#include "src/frame/trees/FolderTreeCtrlExpandState.h"
#include "src/views/folder/FolderMode.h"
#include "tests/src/views/SectionedModeFixture.h"
#include "tests/support/DragData.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using ViewTests::ItemFacts;

// A photo of the fixture's usual date and kind at the path.
ItemFacts PhotoAt(const CString& path)
{
    ItemFacts facts;
    facts.path = path;
    return facts;
}

CString Native(const fs::path& path)
{
    return CString(path.string().c_str());
}

// The main frame of the test: it writes down the commands the tree sends and what the tree's
// request held at that moment.
class CommandRecorder : public CWnd {
public:
    // Set by ShowTree and null before that. OnCommand reads through it for rename and drop
    // commands, so it must point at the tree before one arrives.
    FolderTreeCtrl* tree = nullptr;
    std::vector<UINT> commands;
    std::vector<CString> names;
    // Parallel lists with one entry per drop command that came with a request: the number of items
    // to copy and the number to move.
    std::vector<size_t> copies, moves;

protected:
    // The request is read inside the handler because the tree drops it once the command returns;
    // after a drop GetDropInfo is null again. Returning TRUE reports the command as handled, but
    // nothing is renamed or copied, so a row keeps its old name and a test can rename it again.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        const UINT id = LOWORD(wParam);
        commands.push_back(id);
        if (id == FolderTreeCtrl::RenameCommandId && tree->GetRenameInfo() != nullptr)
            names.push_back(tree->GetRenameInfo()->GetName());
        if (id == FolderTreeCtrl::DropCommandId && tree->GetDropInfo() != nullptr) {
            copies.push_back(tree->GetDropInfo()->GetCopyItems().size());
            moves.push_back(tree->GetDropInfo()->GetMoveItems().size());
        }
        return TRUE;
    }
};

// Adds a main frame, a pane and the tree to the Folder view fixture. Input goes through the
// message queue and time through the fixture's clock, so hover, double-click and rename delays
// pass when a test calls Advance rather than by waiting.
class FolderTreeCtrlTest : public ViewTests::SectionedModeTest<FolderMode, ViewModeId::Folder> {
protected:
    void SetUp() override
    {
        SectionedModeTest::SetUp();
        m_app.AttachCurrentThread();
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), u"Main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                    nullptr, nullptr));
        // The pane lies over the album view, so the pointer over it finds the tree.
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), u"Pane", WS_POPUP | WS_VISIBLE, 0, 0, 700, 2100,
                                    nullptr, nullptr));
        // The tree is a child of m_pane, yet its commands are to land in m_main, which is reached
        // as the app's main window. A test that sends commands depends on this line.
        m_app.m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        // A keeper set by a test is a local of that test and is gone by now, so the static pointer
        // to it is cleared before anything else.
        CmdRenameSubFolder::SetRenameKeeper(nullptr);
        // The tree's window goes before its object and before the pane that is its parent. A test
        // that failed early may have no tree or no window, hence both conditions.
        if (m_tree && m_tree->GetSafeHwnd() != nullptr)
            m_tree->DestroyWindow();
        m_tree.reset();
        m_app.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        m_pane.DestroyWindow();
        // Takes back the mount table and block folder a test may have put in place, so the next
        // test does not look up drives in a deleted folder.
        Drives::SetSources("", "");
        SectionedModeTest::TearDown();
    }

    // The Folder view over the items and the tree beside it, every row made.
    FolderMode* ShowTree(const std::vector<ItemFacts>& items, CSize size = CSize(300, 400))
    {
        // The items must be in the album and the view shown before the tree is filled, since
        // PopulateFromFolderMode takes its folders from that view. The sizes used here, up to 600
        // by 2000, fit inside the 700 by 2100 pane, so the pane does not clip the tree.
        AddAlbum(items);
        FolderMode* mode = Shown();
        m_tree = std::make_unique<FolderTreeCtrl>();
        m_main.tree = m_tree.get();
        EXPECT_TRUE(m_tree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, size.cx, size.cy}, &m_pane,
                                   FolderTreeCtrl::ControlId));
        m_tree->PopulateFromFolderMode();
        ViewTests::Pump();
        return mode;
    }
    // Looks up in two steps: the path to a folder in the view's hierarchy, then the folder to its
    // row. Null means that the view has no hierarchy, the folder is unknown, or the folder is
    // known but has no row; tests use the last case to check that a row was removed.
    FolderTreeCtrlItem* Row(const CString& path)
    {
        FolderMode* mode = m_tree->GetFolderMode();
        AlbumItemFolderTree* hierarchy = mode != nullptr ? mode->GetHierarchy() : nullptr;
        AlbumItemFolderTreeItem* folder =
            hierarchy != nullptr ? hierarchy->FindFolder(hierarchy->GetMyComputer(), path) : nullptr;
        return folder != nullptr ? m_tree->FindItem(folder) : nullptr;
    }
    // Expands the row of the path and every row above it.
    FolderTreeCtrlItem* Open(const CString& path)
    {
        // The chain is built from the row upwards with each parent put in front, so expansion runs
        // from the top level down and ends with the row itself. An unknown path gives an empty
        // chain and null.
        FolderTreeCtrlItem* row = Row(path);
        std::vector<FolderTreeCtrlItem*> chain;
        for (FolderTreeCtrlItem* at = row; at != nullptr; at = at->GetParent())
            chain.insert(chain.begin(), at);
        for (FolderTreeCtrlItem* at : chain)
            m_tree->Expand(at);
        return row;
    }
    // Gives the centre of one part of a row in client coordinates. The part function fills a
    // rectangle relative to the row's own corner, so the row's client position is added.
    // EnsureVisible has to come first: it may scroll, and a position taken before that would be
    // stale.
    CPoint PartCentre(FolderTreeCtrlItem* row, void (FolderTreeCtrl::*part)(FolderTreeCtrlItem*, CRect&))
    {
        m_tree->EnsureVisible(row);
        CRect rect;
        (m_tree.get()->*part)(row, rect);
        const CRect client = m_tree->LogicalToClient(row->GetRect());
        rect.OffsetRect(client.left, client.top);
        return rect.CenterPoint();
    }
    // Posts one input message to the tree and runs it. The point is in client coordinates, as
    // mouse messages carry it in lParam, while the message's own point and the cursor take screen
    // coordinates.
    void TreeInput(UINT message, CPoint client, WPARAM flags = 0)
    {
        MSG msg{};
        msg.hwnd = m_tree->GetSafeHwnd();
        msg.message = message;
        msg.wParam = flags;
        msg.lParam = message == WM_KEYDOWN ? 0 : MAKELPARAM(client.x, client.y);
        // The fixture's clock stamps the input, so Advance between two clicks decides whether they
        // count as a double click.
        msg.time = static_cast<DWORD>(m_now);
        POINT screen = client;
        ::ClientToScreen(m_tree->GetSafeHwnd(), &screen);
        msg.pt = screen;
        // The trackers' polls read the pointer where the input put it.
        QCursor::setPos(screen.x, screen.y);
        PostInputMessage(msg);
        ViewTests::Pump();
    }
    // Sends the key without a pointer position, so the cursor stays where the last mouse input
    // left it.
    void Key(UINT key)
    {
        MSG msg{};
        msg.hwnd = m_tree->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        PostInputMessage(msg);
        ViewTests::Pump();
    }
    // A key pressed and released in the rename editor, through the input queue as typing comes.
    void EditorKey(UINT key)
    {
        // Both messages are posted before either is handled. Enter can close the editor on
        // key-down, and its window handle could then no longer be fetched for the key-up.
        for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            MSG msg{};
            msg.hwnd = m_tree->GetRenameEdit()->GetSafeHwnd();
            msg.message = message;
            msg.wParam = key;
            PostInputMessage(msg);
        }
        // As the program's loop does: the editor sees its keys before they are dispatched.
        MSG msg;
        // Drains the queue. A message that the pre-translate step consumes, such as an Enter that
        // ends the edit, must not be dispatched a second time.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!AfxPreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
    }
    void ClickAt(CPoint point)
    {
        // The move comes first so that the tree knows what is under the pointer before the button
        // goes down.
        TreeInput(WM_MOUSEMOVE, point);
        TreeInput(WM_LBUTTONDOWN, point, MK_LBUTTON);
        TreeInput(WM_LBUTTONUP, point);
        // One millisecond past the double-click time, so that a following ClickAt is a second
        // single click, which is what opens the rename editor.
        Advance(GetDoubleClickTime() + 1);
    }
    // How many of the row's bar cells the last paint filled.
    int FilledCellsPainted(FolderTreeCtrlItem* row)
    {
        CRect bar;
        m_tree->GetPhotoBarRect(row, bar);
        const CRect client = m_tree->LogicalToClient(row->GetRect());
        bar.OffsetRect(client.left, client.top);
        LtUserMemBitmap* buffer = m_tree->GetBackBuffer();
        const COLORREF fill = m_tree->GetBarFillColour();
        int filled = 0;
        for (int i = 0; i < m_tree->GetBarCellCount(); ++i) {
            // Cells start 6 pixels apart and a pixel takes 3 bytes. The sample lies one pixel in
            // from the cell's left and top edge: for the third cell of a bar at 100 that is x =
            // 100 + 12 + 1 = 113, byte 339. In the 22-pixel bar of four cells the last sample is
            // at 19, still inside.
            const BYTE* pixel = buffer->GetScanLine(bar.top + 1) + (bar.left + i * 6 + 1) * 3;
            // The bytes lie blue, green, red, so they are read backwards for RGB. The mask drops
            // the top byte of the fill colour, which is no part of the colour.
            if (RGB(pixel[2], pixel[1], pixel[0]) == (fill & 0xFFFFFF))
                ++filled;
        }
        return filled;
    }

    CWinApp m_app{u"Lumivault"};
    CommandRecorder m_main;
    CWnd m_pane;
    // Null until ShowTree makes the tree; Row, Open and the input helpers need it.
    std::unique_ptr<FolderTreeCtrl> m_tree;
};

// The files are numbered from 0: Photos("/q", 2) gives /q/0.jpeg and /q/1.jpeg. They are album
// entries only; nothing is written to disk.
std::vector<ItemFacts> Photos(const char* folder, int count)
{
    std::vector<ItemFacts> items;
    for (int i = 0; i < count; ++i)
        items.push_back(PhotoAt(CString((std::string(folder) + "/" + std::to_string(i) + ".jpeg").c_str())));
    return items;
}

std::vector<ItemFacts> Join(std::vector<std::vector<ItemFacts>> groups)
{
    std::vector<ItemFacts> all;
    for (auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

TEST(FolderTreeCtrlItemTest, ChildrenComeInExactPathOrderAndTheContainerHoldsEachRowOnce)
{
    AlbumItemFolderTree hierarchy;
    hierarchy.BuildRoots();
    AlbumItemFolderTreeItem* root = hierarchy.GetMyComputer();
    // The parent and its rows are made without a tree control, so ordering and membership are
    // checked on the items alone. The parent lives on the stack, the child rows on the heap until
    // the test deletes them.
    FolderTreeCtrlItem parent;
    parent.Init(nullptr, nullptr, root);
    std::vector<FolderTreeCtrlItem*> rows;
    for (const char16_t* name : {u"b", u"A", u"c", u"B"}) {
        BOOL made = FALSE;
        AlbumItemFolderTreeItem* folder =
            root->FindOrAddChild(CString(u"/") + name + u"/", name, AlbumItemFolderTreeItem::DiskFolder, made);
        auto* row = new FolderTreeCtrlItem;
        row->Init(nullptr, &parent, folder);
        // Keeps the order of creation, b, A, c, B, so that rows[0] is "b" whatever place the
        // parent gave it.
        rows.push_back(row);
    }
    std::vector<CString> order;
    for (int i = 0; i < parent.GetChildCount(); ++i)
        order.push_back(parent.GetChild(i)->GetName());
    // Exact order: "B" and "b" are two folders and upper case comes first.
    EXPECT_EQ(order, (std::vector<CString>{u"A", u"B", u"b", u"c"}));

    FolderTreeCtrlItemContainer container;
    // Five calls name three different rows, b, A and c, so the count has to stop at 3.
    for (FolderTreeCtrlItem* row : {rows[0], rows[1], rows[0], rows[2], rows[1]})
        container.Add(row, FALSE);
    EXPECT_EQ(container.GetCount(), 3);
    // With TRUE the children go in as well. Three of the four are there already, so just "B" and
    // the parent are new: 3 + 2 = 5. Remove with TRUE takes the same five out again.
    container.Add(&parent, TRUE);
    EXPECT_EQ(container.GetCount(), 5);
    for (FolderTreeCtrlItem* row : rows)
        EXPECT_EQ(container.Find(row->GetFolder()), row);
    container.Remove(&parent, TRUE);
    EXPECT_EQ(container.GetCount(), 0);
    EXPECT_EQ(container.Find(root), nullptr);

    // Removing the last child collapses the parent; deleting a row takes it out of its parent.
    parent.MarkExpanded();
    // Walks the test's own list, because each delete takes the row out of the parent's child list
    // and would upset a loop over that.
    for (FolderTreeCtrlItem* row : rows)
        delete row;
    EXPECT_EQ(parent.GetChildCount(), 0);
    EXPECT_FALSE(parent.IsExpanded());
}

TEST(FolderTreeCtrlItemTest, FilledCellsRoundAndShowOneCellForAnyPhoto)
{
    struct Case {
        int cells, count, total, filled;
    };
    // Cells times count over total, rounded with halves going up: 4 * 4 / 10 = 1.6 gives 2, and 4
    // * 3 / 8 = 1.5 gives 2. A count above zero fills at least one cell, so 1 of 1000 gives 1
    // instead of 0. No photos, a total of zero or a bar without cells gives 0, with no division by
    // zero.
    for (const Case& c : {Case{4, 0, 10, 0}, Case{4, 4, 10, 2}, Case{10, 4, 10, 4}, Case{10, 6, 10, 6},
                          Case{4, 10, 10, 4}, Case{4, 1, 1000, 1}, Case{4, 0, 0, 0}, Case{0, 1, 1, 0},
                          Case{4, 3, 8, 2}})
        EXPECT_EQ(FolderTreeCtrl::FilledCells(c.cells, c.count, c.total), c.filled)
            << c.cells << " cells, " << c.count << " of " << c.total;
}

TEST(FolderTreeCtrlExpandStateTest, ARenameRewritesOnlyTheOldFolderAndWhatLiesInsideIt)
{
    FolderTreeCtrlRenameExpandState state;
    // There is no tree to expand here; the call leaves the old and new name for GetItemName to
    // work with.
    state.RestoreRenamed(nullptr, u"/a/b", u"/a/new");
    struct Case {
        const char16_t* saved;
        const char16_t* read;
    };
    // The old path must match from the start and end at a separator: /a/b/c moves along, /a/b2
    // merely begins alike and /x/a/b has it further in. Just the leading part is replaced, so the
    // second b of /a/b/c/b stays, and case counts, so /A/B/c is another folder.
    for (const Case& c : {Case{u"/a/b", u"/a/new"}, Case{u"/a/b/c", u"/a/new/c"}, Case{u"/a/b/c/b", u"/a/new/c/b"},
                          Case{u"/a/b2", u"/a/b2"}, Case{u"/A/B/c", u"/A/B/c"}, Case{u"/x/a/b", u"/x/a/b"}}) {
        Kernel::CPtr<FolderTreeCtrlExpandStateItem> node = new FolderTreeCtrlExpandStateItem;
        node->Set(nullptr, c.saved, TRUE);
        EXPECT_EQ(state.GetItemName(node.GetPtr()), CString(c.read)) << CString(c.saved);
    }
}

TEST_F(FolderTreeCtrlTest, BarsCountAFolderAgainstItsParentAndATopFolderAgainstTheView)
{
    // The view holds 4 + 6 + 2 = 12 photos, 10 of them under /p/parent. The pane is wide and tall
    // enough to show the rows without scrolling.
    ShowTree(Join({Photos("/p/parent/one", 4), Photos("/p/parent/two", 6), Photos("/q", 2)}), CSize(600, 2000));
    FolderTreeCtrlItemPhotoInfo info(m_tree->GetFolderMode());
    struct Case {
        const char16_t* path;
        int count, total;
    };
    // /p/parent/one is measured against the 10 photos of its parent, but /p, a top folder, against
    // the 12 of the whole view. A folder's own count includes its sub-folders: /p holds no photo
    // directly and still has 10.
    for (const Case& c : {Case{u"/p/parent/one", 4, 10}, Case{u"/p/parent/two", 6, 10}, Case{u"/p/parent", 10, 10},
                          Case{u"/p", 10, 12}, Case{u"/", 12, 12}}) {
        FolderTreeCtrlItem* row = Row(c.path);
        ASSERT_NE(row, nullptr) << CString(c.path);
        // Starts at -1, which no count can be, so a call that fails to write its results is
        // noticed.
        int count = -1, total = -1;
        info.GetCounts(row->GetFolder(), FALSE, count, total);
        EXPECT_EQ(count, c.count) << CString(c.path);
        EXPECT_EQ(total, c.total) << CString(c.path);
    }

    // Expanding the parent brings both child rows into view; a row inside a collapsed folder would
    // not be painted and its bar could not be read.
    Open(u"/p/parent");
    m_tree->PaintInto(CRect(0, 0, 600, 2000));
    // The number of cells follows from the pane's width, so the expected fill is worked out from
    // it rather than fixed.
    const int cells = m_tree->GetBarCellCount();
    EXPECT_GT(cells, 4) << "a wide pane gives the bar more cells";
    EXPECT_EQ(FilledCellsPainted(Row(u"/p/parent/one")), FolderTreeCtrl::FilledCells(cells, 4, 10));
    EXPECT_EQ(FilledCellsPainted(Row(u"/p/parent/two")), FolderTreeCtrl::FilledCells(cells, 6, 10));
    EXPECT_EQ(FilledCellsPainted(Row(u"/p/parent")), cells);

    // The selected row lies under the orange highlight, drawn over the face colour.
    FolderTreeCtrlItem* selected = Row(u"/p/parent/two");
    m_tree->SetSelection(selected);
    // Selecting does not change what the buffer already holds, so the tree is painted again before
    // the pixels are read.
    m_tree->PaintInto(CRect(0, 0, 600, 2000));
    const CRect place = m_tree->LogicalToClient(selected->GetRect());
    const BYTE* pixel = m_tree->GetBackBuffer()->GetScanLine(place.top + 3) + (place.left + 4) * 3;
    // Compares red with blue by a margin instead of testing an exact colour, because the highlight
    // is drawn over the face colour and the result is a mixture.
    EXPECT_GT(pixel[2], pixel[0] + 60) << "red " << int(pixel[2]) << " blue " << int(pixel[0]);
    // Rows are 23 pixels high, so 20 pixels above the selected row's top is 3 pixels into the row
    // before it, which is not selected and must show the plain face colour.
    const BYTE* plain = m_tree->GetBackBuffer()->GetScanLine(place.top - 20) + (place.left + 4) * 3;
    EXPECT_EQ(RGB(plain[2], plain[1], plain[0]), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);

    // The bar's tooltip gives both counts.
    TreeInput(WM_MOUSEMOVE, PartCentre(Row(u"/p/parent/one"), &FolderTreeCtrl::GetPhotoBarRect));
    EXPECT_EQ(m_tree->GetToolTipText(), CString(u"4 out of 10 photo(s)"));
}

TEST_F(FolderTreeCtrlTest, ANarrowPaneKeepsAFourCellBarAndScrollsSideways)
{
    // A long name two levels below /photos forces the rows past the 60-pixel pane, and 999 photos
    // beside a single one give the smallest share a bar has to show.
    ShowTree(Join({Photos("/photos/x/a rather long folder name", 1), Photos("/photos/b", 999)}),
             CSize(60, 2000));
    Open(u"/photos/x/a rather long folder name");
    Open(u"/photos/b");
    EXPECT_EQ(m_tree->GetBarWidth(), 22);
    EXPECT_EQ(m_tree->GetBarCellCount(), 4);
    EXPECT_NE(m_tree->GetStyle() & WS_HSCROLL, 0u) << "the rows are wider than the pane";
    // Every visible row ends at one right edge, the deepest name setting the name column.
    FolderTreeCtrlItem* deepest = Row(u"/photos/x/a rather long folder name");
    EXPECT_EQ(m_tree->GetWidestTextDepth(), deepest->GetDepth());
    // Gathers the top-level rows and everything below them, hidden rows included; the loop below
    // skips those that a collapsed parent hides.
    std::vector<FolderTreeCtrlItem*> rows;
    for (FolderTreeCtrlItem* root : m_tree->GetRootItems()) {
        rows.push_back(root);
        root->CollectDescendants(rows);
    }
    for (FolderTreeCtrlItem* row : rows)
        if (row->IsShown()) {
            // A level of depth takes 22 pixels, so the common right edge is the row width plus the
            // indent of the deepest name. A shallow row is wider by the indent it does not have.
            EXPECT_EQ(row->GetRect().right, m_tree->GetRowWidth() + m_tree->GetWidestTextDepth() * 22)
                << row->GetFolderPath();
        }

    // One photo of a thousand still fills a cell.
    m_tree->PaintInto(CRect(0, 0, 60, 2000));
    FolderTreeCtrlItem* one = Row(u"/photos/x");
    int count = 0, total = 0;
    // /photos/x holds its one photo in a sub-folder, and /photos holds 1 + 999, so the share is 1
    // of 1000.
    FolderTreeCtrlItemPhotoInfo(m_tree->GetFolderMode()).GetCounts(one->GetFolder(), FALSE, count, total);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(total, 1000);
    SCROLLINFO info{};
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(m_tree->GetSafeHwnd(), SB_HORZ, &info));
    info.nTrackPos = one->GetRect().right;
    // A paint covers just 60 pixels of the row, so the tree goes to its right end and is painted
    // again before the bar is read. FilledCellsPainted converts through LogicalToClient and so
    // follows the scroll.
    SendMessage(m_tree->GetSafeHwnd(), WM_HSCROLL, SB_RIGHT, 0);
    m_tree->PaintInto(CRect(0, 0, 60, 2000));
    EXPECT_EQ(FilledCellsPainted(one), 1);
}

TEST_F(FolderTreeCtrlTest, CollapsingAnAncestorOfTheSelectionSelectsIt)
{
    ShowTree(Photos("/p/parent/one", 2));
    FolderTreeCtrlItem* one = Open(u"/p/parent/one");
    m_tree->SetSelection(one);
    // Hides the selected row two levels further down. The selection goes to the row that was
    // collapsed, not to /p/parent, which is hidden as well.
    m_tree->Collapse(Row(u"/p"));
    EXPECT_EQ(m_tree->GetSelectedItem(), Row(u"/p"));
    // A collapse beside the selection leaves it.
    m_tree->Collapse(Row(u"/p/parent"));
    EXPECT_EQ(m_tree->GetSelectedItem(), Row(u"/p"));
}

TEST_F(FolderTreeCtrlTest, KeysWalkTheRowsInDisplayOrder)
{
    // With /p/a expanded the order on screen is /p, /p/a, /p/a/x, /p/a/y, /p/b, and the cases
    // below walk through it.
    ShowTree(Join({Photos("/p/a/x", 1), Photos("/p/a/y", 1), Photos("/p/b", 1)}));
    FolderTreeCtrlItem* first = m_tree->GetRootItems().front();
    FolderTreeCtrlItem* last = m_tree->GetRootItems().back();
    // Left on an expanded row collapses it and stays; on a row with nothing to collapse it goes
    // one row up, so from /p/a/y it reaches /p/a/x and not the parent. Right expands a collapsed
    // row and stays, and on an expanded one goes to the first child. Up and Down skip the children
    // of a collapsed row.
    struct Case {
        const char16_t* from;
        UINT key;
        const char16_t* to;
        BOOL collapsedBefore;
        BOOL expandedAfter;
    };
    // Paths; null stands for no selection, "first" and "last" for the top-level rows. The rows
    // down to /p/a are expanded unless the case collapses /p/a first.
    for (const Case& c : {Case{nullptr, VK_UP, u"first", FALSE, TRUE}, Case{nullptr, VK_DOWN, u"first", FALSE, TRUE},
                          Case{u"/p/a/x", VK_DOWN, u"/p/a/y", FALSE, TRUE},
                          Case{u"/p/a/y", VK_DOWN, u"/p/b", FALSE, TRUE}, Case{u"/p/b", VK_UP, u"/p/a/y", FALSE, TRUE},
                          Case{u"/p/a/x", VK_UP, u"/p/a", FALSE, TRUE},
                          Case{u"/p/a/y", VK_LEFT, u"/p/a/x", FALSE, TRUE},
                          Case{u"/p/a/x", VK_LEFT, u"/p/a", FALSE, TRUE},
                          Case{u"/p/a", VK_LEFT, u"/p/a", FALSE, FALSE},
                          Case{u"/p/a", VK_RIGHT, u"/p/a/x", FALSE, TRUE},
                          Case{u"/p/a", VK_RIGHT, u"/p/a", TRUE, TRUE},
                          Case{u"/p/b", VK_UP, u"/p/a", TRUE, FALSE},
                          Case{u"/p/a", VK_END, u"last", FALSE, TRUE}, Case{u"/p/a", VK_HOME, u"first", FALSE, TRUE}}) {
        // Earlier cases may have left /p/a collapsed, so each one opens it again before setting
        // its own start.
        Open(u"/p/a");
        if (c.collapsedBefore)
            m_tree->Collapse(Row(u"/p/a"));
        const auto resolve = [&](const char16_t* path) -> FolderTreeCtrlItem* {
            if (path == nullptr)
                return nullptr;
            const CString text(path);
            // The names are compared as CString, by their text; comparing the char pointers would
            // compare addresses.
            return text == u"first" ? first : text == u"last" ? last : Row(text);
        };
        m_tree->SetSelection(resolve(c.from));
        Key(c.key);
        const CString from = c.from != nullptr ? CString(c.from) : CString(u"none");
        EXPECT_EQ(m_tree->GetSelectedItem(), resolve(c.to)) << from << " key " << c.key;
        // Checked for /p/a in every case, also when the key moved between other rows, so a key
        // that expands or collapses by mistake shows up.
        EXPECT_EQ(Row(u"/p/a")->IsExpanded(), c.expandedAfter) << from << " key " << c.key;
    }
}

TEST_F(FolderTreeCtrlTest, TheGlyphExpandsWithoutSelectingAndASlowSecondClickOnTheNameRenames)
{
    TestSupport::TestFolder disk;
    // Resolves links in the temporary path, so that paths built from it match those the tree reads
    // from the disk.
    const fs::path root = fs::canonical(disk.Path());
    // "day one" holds no photo and the album does not mention it, so a row for it can come from
    // nowhere but reading the disk on expansion.
    fs::create_directories(root / "album/holiday/day one");
    const CString holiday = Native(root / "album/holiday");
    ShowTree({PhotoAt(Native(root / "album/holiday/a.jpeg"))});
    // Opens the rows down to album and leaves holiday itself collapsed, which the glyph click
    // below relies on.
    FolderTreeCtrlItem* album = Open(Native(root / "album"));
    FolderTreeCtrlItem* row = Row(holiday);
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->IsExpanded());

    TreeInput(WM_MOUSEMOVE, PartCentre(row, &FolderTreeCtrl::GetExpandGlyphRect));
    EXPECT_EQ(m_tree->GetToolTipText(), CString(u"Expand"));
    ClickAt(PartCentre(row, &FolderTreeCtrl::GetExpandGlyphRect));
    EXPECT_TRUE(row->IsExpanded());
    EXPECT_EQ(m_tree->GetSelectedItem(), nullptr) << "a glyph click keeps the selection";
    ASSERT_NE(Row(holiday + u"/day one"), nullptr) << "expanding read the sub-folders from the disk";

    // The first click selects, the second opens the editor; typing and Enter rename.
    ClickAt(PartCentre(row, &FolderTreeCtrl::GetNameRect));
    EXPECT_EQ(m_tree->GetSelectedItem(), row);
    // A single click on an unselected row must not start a rename; the editor opens when the name
    // of the row already selected is clicked.
    EXPECT_EQ(m_tree->GetRenameEdit(), nullptr);
    ClickAt(PartCentre(row, &FolderTreeCtrl::GetNameRect));
    ASSERT_NE(m_tree->GetRenameEdit(), nullptr);
    EXPECT_EQ(m_tree->GetRenameItem(), row);
    CString text;
    m_tree->GetRenameEdit()->GetWindowText(text);
    EXPECT_EQ(text, CString(u"holiday"));
    // Enter with the text unchanged sends nothing.
    EditorKey(VK_RETURN);
    EXPECT_EQ(m_tree->GetRenameEdit(), nullptr);
    EXPECT_TRUE(m_main.commands.empty());

    m_tree->BeginRename(row, 1);
    ASSERT_NE(m_tree->GetRenameEdit(), nullptr);
    EXPECT_EQ(m_tree->BeginRenameSelected(0), 0) << "an open editor is not opened again";
    m_tree->GetRenameEdit()->SetWindowText(u"summer");
    EditorKey(VK_RETURN);
    EXPECT_EQ(m_tree->GetRenameEdit(), nullptr);
    // One command in the whole test so far: the unchanged Enter sent none. The recorder renames
    // nothing, so the row is still there for the next edit.
    EXPECT_EQ(m_main.commands, std::vector<UINT>{FolderTreeCtrl::RenameCommandId});
    EXPECT_EQ(m_main.names, std::vector<CString>{u"summer"});

    // An edit left by a click elsewhere a while after the last key keeps the old name.
    m_tree->BeginRename(row, 1);
    ASSERT_NE(m_tree->GetRenameEdit(), nullptr);
    m_tree->GetRenameEdit()->SetWindowText(u"winter");
    // A key through the queue gives the editor its time of last typing; SetWindowText alone does
    // not type anything.
    EditorKey('W');
    // Just over a second after that key, so the loss of focus below counts as leaving the edit and
    // the new text is dropped.
    Advance(1001);
    m_tree->SetFocus();
    ViewTests::Pump();
    EXPECT_EQ(m_tree->GetRenameEdit(), nullptr);
    // Still the one name from the Enter before; "winter" was never sent.
    EXPECT_EQ(m_main.names, std::vector<CString>{u"summer"});

    // Top-level folders and drives are never renamed.
    m_tree->BeginRename(m_tree->GetRootItems().front(), 1);
    EXPECT_EQ(m_tree->GetRenameEdit(), nullptr);
    (void)album;
}

TEST_F(FolderTreeCtrlTest, RemovedRowsLeaveTheSelectionAndTheTrackers)
{
    ShowTree(Join({Photos("/p/a", 1), Photos("/p/b", 1)}));
    FolderTreeCtrlItem* a = Open(u"/p/a");
    // Leaves the pointer over the row, so the tracker holds it at the moment it is removed.
    TreeInput(WM_MOUSEMOVE, PartCentre(a, &FolderTreeCtrl::GetNameRect));
    ASSERT_EQ(m_tree->GetHitTracker()->GetItem(), a);
    m_tree->SetSelection(a);
    // From here on the test uses the old pointer just as an address to compare and does not read
    // through it.
    m_tree->RemoveFolderItems({a->GetFolder()});
    // The folder is still in the view's hierarchy, since the test removed nothing there; Row gives
    // null because the tree has no row for it any more.
    EXPECT_EQ(Row(u"/p/a"), nullptr);
    EXPECT_EQ(m_tree->GetSelectedItem(), nullptr);
    EXPECT_NE(m_tree->GetLastVisibleItem(), a);
    // The row that moved up under the still pointer is the one under it now.
    EXPECT_EQ(m_tree->GetHitTracker()->GetItem(), Row(u"/p/b"));
    EXPECT_EQ(m_tree->GetHitTracker()->GetHitKind(), HitFolderName);
    // With nothing moving in, the tracker holds no row.
    const std::vector<FolderTreeCtrlItem*> roots = m_tree->GetRootItems();
    // The folders are gathered before the call, since the rows they are read from go away during
    // it. Taking out the top-level rows takes their descendants along.
    std::vector<AlbumItemFolderTreeItem*> all;
    for (FolderTreeCtrlItem* root : roots)
        all.push_back(root->GetFolder());
    m_tree->RemoveFolderItems(all);
    EXPECT_EQ(m_tree->GetHitTracker()->GetItem(), nullptr);
    EXPECT_EQ(m_tree->GetHitTracker()->GetHitKind(), HitNone);
    EXPECT_EQ(m_tree->GetLastVisibleItem(), nullptr);
    // The point lies where the first row used to be, so a row list left from before the removal
    // would still give a hit.
    EXPECT_EQ(m_tree->HitTestItem(CPoint(5, 5)), nullptr);
    EXPECT_TRUE(m_tree->GetExtent().IsRectEmpty());
}

TEST_F(FolderTreeCtrlTest, SmallWheelTurnsAddUpToALine)
{
    std::vector<ItemFacts> items;
    // Forty folders, f100 to f139, are far more than a 100-pixel pane can show, so there is room
    // to scroll down.
    for (int i = 0; i < 40; ++i)
        items.push_back(PhotoAt(CString(("/many/f" + std::to_string(100 + i) + "/a.jpeg").c_str())));
    ShowTree(items, CSize(300, 100));
    Open(u"/many");
    ASSERT_NE(m_tree->GetStyle() & WS_VSCROLL, 0u);
    struct Case {
        short delta;
        int position;
    };
    // Each turn is a third of a notch; the third one scrolls a row; turning back starts afresh.
    for (const Case& c : {Case{-40, 0}, Case{-40, 0}, Case{-40, 23}, Case{-120, 46}, Case{40, 46}, Case{80, 23}})
        if (::IsWindow(m_tree->GetSafeHwnd())) {
            // The wheel message carries screen coordinates, unlike the other mouse messages, so
            // the point is converted first.
            CPoint screen(50, 50);
            m_tree->ClientToScreen(&screen);
            // The cast to WORD keeps the sign bits of a negative turn in the upper half of wParam,
            // where the tree reads the delta.
            m_tree->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), MAKELPARAM(screen.x, screen.y));
            EXPECT_EQ(GetScrollPos(m_tree->GetSafeHwnd(), SB_VERT), c.position) << c.delta;
        }
}

TEST_F(FolderTreeCtrlTest, DropsMoveWithinAFileSystemCopyAcrossAndRefuseARemovableTarget)
{
    TestSupport::TestFolder disk;
    const fs::path root = fs::canonical(disk.Path());
    for (const char* name : {"home/photos", "home/target", "second/photos", "usb/target", "sys/usb1/sdb/sdb1", "block"})
        fs::create_directories(root / name);
    // The link is named after the device number 8:17 in the third mount line below and leads to a
    // folder beneath usb1, so the usb mount can be traced to a USB device.
    fs::create_directory_symlink(root / "sys/usb1/sdb/sdb1", root / "block/8:17");
    // Describes three file systems: the root on 8:1, which holds the home folder, one on 8:2 at
    // second and one on 8:17 at usb. The nested mount points are longer than "/", so a path below
    // them belongs to them and not to the root.
    std::ofstream(root / "mountinfo") << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                      << "2 1 8:2 / " << (root / "second").string() << " rw - ext4 /dev/sda2 rw\n"
                                      << "3 1 8:17 / " << (root / "usb").string() << " rw - vfat /dev/sdb1 rw\n";
    Drives::SetSources((root / "mountinfo").string(), (root / "block").string());
    for (const char* name : {"home/photos/a.jpeg", "second/photos/b.jpeg", "home/photos/linked.jpeg"})
        std::ofstream(root / name) << "x";
    const auto path = [&](const char* name) { return Native(root / name); };
    // The order matters, because the test takes items by their index: 0 is on the home file
    // system, 1 on the second and 4 is the linked photo. The target folders get a photo each so
    // that they have a row.
    ShowTree({PhotoAt(path("home/photos/a.jpeg")), PhotoAt(path("second/photos/b.jpeg")),
              PhotoAt(path("home/target/t.jpeg")), PhotoAt(path("usb/target/u.jpeg")),
              PhotoAt(path("home/photos/linked.jpeg"))});
    AlbumItem* onHome = Album(0);
    AlbumItem* onSecond = Album(1);
    // An item with an extra name never takes part in a drop.
    Album(4)->GetStatus()->SetExtraName(u"kept");
    AlbumItemFolderTreeItem* home = Row(path("home/target"))->GetFolder();
    AlbumItemFolderTreeItem* usb = Row(path("usb/target"))->GetFolder();

    struct Case {
        const char* what;
        std::vector<AlbumItem*> dragged;
        AlbumItemFolderTreeItem* target;
        int key;
        size_t copies, moves;
        DROPEFFECT effect;
    };
    // A drop is all copy or all move. Without a key it moves if every item is on the target's file
    // system, and one item from elsewhere turns the whole drop into a copy: the mixed case gives 2
    // copies, not 1 and 1. Ctrl and Shift override that. In the first case two items are dragged
    // but one counts, as the other has an extra name. Removable targets and the computer node take
    // nothing.
    const std::vector<Case> cases{
        {"same file system", {onHome, Album(4)}, home, 0, 0, 1, DROPEFFECT_MOVE},
        {"another file system", {onSecond}, home, 0, 1, 0, DROPEFFECT_COPY},
        {"mixed", {onHome, onSecond}, home, 0, 2, 0, DROPEFFECT_COPY},
        {"Ctrl copies", {onHome}, home, VK_CONTROL, 1, 0, DROPEFFECT_COPY},
        {"Shift moves", {onHome, onSecond}, home, VK_SHIFT, 0, 2, DROPEFFECT_MOVE},
        {"removable target", {onHome, onSecond}, usb, 0, 0, 0, DROPEFFECT_NONE},
        {"the computer node", {onHome}, Row(u"/")->GetFolder(), 0, 0, 0, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        // The key is held for this case alone and released at the end of the loop; left down, it
        // would decide the cases that follow.
        if (c.key != 0)
            SetKeyDown(c.key, true);
        m_tree->SetDraggedItems(c.dragged);
        std::vector<AlbumItem*> copies, moves;
        m_tree->ClassifyDrop(c.target, copies, moves);
        EXPECT_EQ(copies.size(), c.copies) << c.what;
        EXPECT_EQ(moves.size(), c.moves) << c.what;
        EXPECT_EQ(m_tree->GetDropEffect(c.target), c.effect) << c.what;
        if (c.key != 0)
            SetKeyDown(c.key, false);
    }

    // A drop over a row sends the drop command while the request describes it.
    m_tree->SetDraggedItems({onHome, onSecond});
    // The row must be on screen, because OnDataDrop takes no point and finds its target from the
    // cursor position set below.
    Open(path("home/target"));
    CPoint screen = PartCentre(Row(path("home/target")), &FolderTreeCtrl::GetNameRect);
    m_tree->ClientToScreen(&screen);
    QCursor::setPos(screen.x, screen.y);
    m_tree->OnDataDrop();
    EXPECT_EQ(m_main.commands, std::vector<UINT>{FolderTreeCtrl::DropCommandId});
    // Both items are listed as copies since one of them is on another file system, as in the mixed
    // case above.
    EXPECT_EQ(m_main.copies, std::vector<size_t>{2});
    EXPECT_EQ(m_main.moves, std::vector<size_t>{0});
    EXPECT_EQ(m_tree->GetDropInfo(), nullptr);

    // The tree's drop target gives the row's effect under the pointer, for photos only.
    COleDropTarget* target = COleDropTarget::FromHandle(m_tree->GetSafeHwnd());
    ASSERT_NE(dynamic_cast<FolderCtrlDropTarget*>(target), nullptr);
    // DragEnter takes its point in client coordinates, so there is no conversion to the screen as
    // for the cursor above.
    const CPoint onRow = PartCentre(Row(path("home/target")), &FolderTreeCtrl::GetNameRect);
    CPtrArray sameDisk;
    sameDisk.Add(onHome);
    // The first drag carries the photo on the home file system, the second carries no items. A
    // move as the answer also shows that the items come from the drag's data, since the two left
    // from the drop above would give a copy.
    for (const bool photos : {true, false}) {
        COleDataSource source;
        TestSupport::FillDragData(source, photos ? &sameDisk : nullptr);
        COleDataObject data;
        data.Attach(&source);
        EXPECT_EQ(target->DragEnter(&data, MK_LBUTTON, onRow, DROPEFFECT_COPY | DROPEFFECT_MOVE),
                  photos ? DROPEFFECT_MOVE : DROPEFFECT_NONE);
        // Ends the drag, so the second round enters afresh instead of building on the items of the
        // first.
        target->DragLeave();
    }
}

TEST_F(FolderTreeCtrlTest, ARenameKeepsTheExpandedSubFoldersThroughDoUndoAndRedo)
{
    TestSupport::TestFolder disk;
    const fs::path root = fs::canonical(disk.Path());
    // trip2 shares its first letters with trip but lies beside it, so it shows whether the rename
    // matches whole folder names. day3 stays closed throughout, so a restore that opens everything
    // would fail.
    for (const char* name : {"album/trip/day1/morning", "album/trip/day2", "album/trip/day3", "album/trip2/x"})
        fs::create_directories(root / name);
    for (const char* name : {"album/trip/day1/a.jpeg", "album/trip/day2/b.jpeg", "album/trip2/x/c.jpeg"})
        std::ofstream(root / name) << "x";
    const auto path = [&](const char* name) { return Native(root / name); };
    FolderMode* mode = ShowTree({PhotoAt(path("album/trip/day1/a.jpeg")),
                                 PhotoAt(path("album/trip/day2/b.jpeg")),
                                 PhotoAt(path("album/trip2/x/c.jpeg"))});
    Open(path("album/trip/day1"));
    Open(path("album/trip/day2"));
    Open(path("album/trip2"));
    // The Folder view tells the tree of the folders that came and went; here the test does.
    class Keeper : public FolderTreeCtrlRenameKeeper {
    public:
        // The base class gets a function that returns the tree rather than the tree itself, so it
        // can be asked at each rename and may answer null, as in the last part of this test.
        Keeper(FolderTreeCtrl* tree, FolderMode* mode)
            : FolderTreeCtrlRenameKeeper([tree] { return tree; }), m_tree(tree), m_mode(mode)
        {
        }
        // Brings the tree in line with the renamed folder and then lets the base class restore the
        // expand state. The base call must stay last: it opens rows by their new paths, and those
        // rows exist only after AddFolderItems.
        void AfterRename(const CString& before, const CString& after) override
        {
            // The view lists the folder under its new name even when the parent's write time
            // has not moved on within the second.
            AlbumItemFolderTree* hierarchy = m_mode->GetHierarchy();
            // Splits the new path at its last separator: .../album/journey gives the parent
            // .../album and, one character further on, the name journey.
            const CString parentPath = after.Left(after.ReverseFind(u'/'));
            AlbumItemFolderTreeItem* parent = hierarchy->FindFolder(hierarchy->GetMyComputer(), parentPath);
            BOOL made = FALSE;
            // Adds the folder only if the hierarchy does not list it yet, so that it is not put in
            // a second time.
            if (parent != nullptr && hierarchy->FindFolder(hierarchy->GetMyComputer(), after) == nullptr)
                parent->FindOrAddChild(after + u"/", after.Mid(parentPath.GetLength() + 1),
                                       AlbumItemFolderTreeItem::DiskFolder, made);
            std::vector<AlbumItemFolderTreeItem*> all;
            hierarchy->CollectAll(all);
            std::vector<AlbumItemFolderTreeItem*> gone;
            for (FolderTreeCtrlItem* root : m_tree->GetRootItems()) {
                // Rows are matched to folders by pointer, not by path. A row whose folder is no
                // longer in the hierarchy's list is collected, and all of them are removed before
                // the new ones are added.
                std::vector<FolderTreeCtrlItem*> rows{root};
                root->CollectDescendants(rows);
                for (FolderTreeCtrlItem* row : rows)
                    if (std::find(all.begin(), all.end(), row->GetFolder()) == all.end())
                        gone.push_back(row->GetFolder());
            }
            m_tree->RemoveFolderItems(gone);
            m_tree->AddFolderItems(all);
            FolderTreeCtrlRenameKeeper::AfterRename(before, after);
        }

    private:
        FolderTreeCtrl* m_tree;
        FolderMode* m_mode;
    } keeper(m_tree.get(), mode);
    // The command reaches the keeper through a static pointer, so the keeper has to live through
    // do, undo and redo; TearDown clears the pointer.
    CmdRenameSubFolder::SetRenameKeeper(&keeper);

    // Lists the expanded rows by their path after the base, with "" for the folder itself, so the
    // lists for trip and journey can be compared directly. A folder without a row is passed over.
    const auto expanded = [&](const CString& base) {
        std::vector<CString> open;
        for (const char* name : {"", "/day1", "/day2", "/day3", "/day1/morning"})
            if (FolderTreeCtrlItem* row = Row(base + CString(name)))
                if (row->IsExpanded())
                    open.push_back(CString(name));
        return open;
    };
    const std::vector<CString> before = expanded(path("album/trip"));
    // day3 and morning were not opened and must stay closed after each step as well.
    ASSERT_EQ(before, (std::vector<CString>{u"", u"/day1", u"/day2"}));

    // Rows that stayed from before a step are collapsed, so only the kept state can open them.
    const auto collapse = [&](const CString& base) {
        // Every row is collapsed by itself, so none keeps its own expanded flag under a closed
        // parent. Rows that are not there are skipped.
        for (const char* name : {"/day1", "/day2", ""})
            if (FolderTreeCtrlItem* row = Row(base + CString(name)))
                m_tree->Collapse(row);
    };
    CPtrArray none;
    CStringArray noPaths;
    Kernel::CPtr<CmdRenameSubFolder> rename = new CmdRenameSubFolder(
        0, TRUE, none, noPaths, 0, FALSE, path("album/trip"), path("album/journey"));
    // Calls the command directly, with no undo stack, so the same object goes through do, undo and
    // redo. The folders on the disk are really renamed each time.
    rename->Do();
    ASSERT_TRUE(rename->Renamed());
    EXPECT_EQ(expanded(path("album/journey")), before) << "do";
    EXPECT_TRUE(Row(path("album/trip2"))->IsExpanded()) << "a sibling that begins alike keeps its own state";
    collapse(path("album/trip"));
    rename->Undo();
    EXPECT_EQ(expanded(path("album/trip")), before) << "undo";
    collapse(path("album/journey"));
    rename->Redo();
    EXPECT_EQ(expanded(path("album/journey")), before) << "redo";

    // Without a tree the rename still happens and the keeper does nothing.
    Kernel::CPtr<CmdRenameSubFolder> plain = new CmdRenameSubFolder(
        0, TRUE, none, noPaths, 0, FALSE, path("album/trip2"), path("album/other"));
    // The cast gives the lambda the pointer type the keeper expects; a plain nullptr would have a
    // type of its own.
    FolderTreeCtrlRenameKeeper noTree([] { return static_cast<FolderTreeCtrl*>(nullptr); });
    CmdRenameSubFolder::SetRenameKeeper(&noTree);
    plain->Do();
    EXPECT_TRUE(plain->Renamed());
    // The sub-folder is found under the new name, so the folder moved with its contents and was
    // not created empty.
    EXPECT_TRUE(fs::exists(root / "album/other/x"));
}

TEST_F(FolderTreeCtrlTest, AHoveringDragExpandsARowAfterAQuarterSecondAndScrollsFromAboveTheTree)
{
    // The inner folder gives hover a child row, without which there would be nothing to open, and
    // the thirty folders after it overflow the 120-pixel pane so that it can scroll.
    std::vector<ItemFacts> items = Photos("/p/hover/inner", 1);
    for (int i = 0; i < 30; ++i)
        items.push_back(PhotoAt(CString(("/p/f" + std::to_string(100 + i) + "/a.jpeg").c_str())));
    ShowTree(items, CSize(300, 120));
    Open(u"/p/hover");
    FolderTreeCtrlItem* hover = Row(u"/p/hover");
    // Open expanded hover itself too; closing it again leaves it collapsed but still visible under
    // its open parents.
    m_tree->Collapse(hover);
    ASSERT_GT(hover->GetChildCount(), 0);

    CPtrArray dragged;
    dragged.Add(Album(0));
    COleDataSource source;
    // Puts the item on the drag in the registered format, the way a drag from the album view
    // offers it; the data source takes over the memory block.
    source.CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(LumivaultItemFormat)),
                           WriteAlbumItemDragData(dragged));
    COleDataObject data;
    data.Attach(&source);
    m_tree->OnDataDragEnter(&data);
    ASSERT_NE(m_tree->GetDropTracker(), nullptr);
    // OnDataDragOver takes no point, so the cursor must be moved before the call.
    const auto pointAt = [&](CPoint client) {
        m_tree->ClientToScreen(&client);
        QCursor::setPos(client.x, client.y);
        m_tree->OnDataDragOver();
    };
    pointAt(PartCentre(hover, &FolderTreeCtrl::GetNameRect));
    // A second report over the same row, as a drag sends while the pointer rests. It must neither
    // lose the row nor stop the timer that is running.
    pointAt(PartCentre(hover, &FolderTreeCtrl::GetNameRect));
    EXPECT_EQ(m_tree->GetDropTracker()->GetItem(), hover);
    EXPECT_TRUE(m_tree->IsTimerRunning(FolderTreeCtrl::ExpandTimerId));
    Advance(100);
    EXPECT_FALSE(hover->IsExpanded());
    // 100 + 200 = 300 milliseconds since the pointer came to rest, past the 250 that are needed;
    // at 100 the row had to be closed still.
    Advance(200);
    EXPECT_TRUE(hover->IsExpanded()) << "a quarter second over a collapsed row with child rows opens it";

    // Above the tree, within its width, each tick scrolls one row up.
    SetScrollTrackPos(m_tree->GetSafeHwnd(), SB_VERT, 5 * 23);
    // Scrolls five rows of 23 pixels down, to 115. For SB_THUMBPOSITION the position travels in
    // the upper half of wParam.
    m_tree->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5 * 23), 0);
    const int start = GetScrollPos(m_tree->GetSafeHwnd(), SB_VERT);
    // There must be more than one row above, or the step up would stop at the top and not show its
    // full 23 pixels.
    ASSERT_GT(start, 23);
    // Ten pixels above the tree but within its width, which is the zone that scrolls.
    pointAt(CPoint(40, -10));
    Advance(260);
    // 260 milliseconds are enough for one tick and too short for a second one.
    EXPECT_EQ(GetScrollPos(m_tree->GetSafeHwnd(), SB_VERT), start - 23);
    // Beside the tree both timers stop.
    pointAt(CPoint(-40, -10));
    Advance(260);
    EXPECT_FALSE(m_tree->IsTimerRunning(FolderTreeCtrl::ScrollTimerId));
    EXPECT_FALSE(m_tree->IsTimerRunning(FolderTreeCtrl::ExpandTimerId));
    // Leaving ends the drag and drops its tracker; a later drag has to enter again to get one.
    m_tree->OnDataDragLeave();
    EXPECT_EQ(m_tree->GetDropTracker(), nullptr);
}

} // namespace
