// The swatch modes' commands and their USB and revert-history twins, through their swatches:
// reordering, removal that frees cells only after its hint, the check sets, the USB swatch's
// requests to its dialog and the revert history's own cell size and maximised state.
#include "tests/src/views/SwatchFixture.h"

#include <string>

#include "src/commands/ItemCommandHints.h"
#include "src/items/AlbumItemKinds.h"
#include "src/settings/CurrentUser.h"
#include "src/views/ViewHints.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/commands/CmdSwatchMode.h"
#include "src/views/swatch/PhotowellSwatchMode.h"
#include "src/views/swatch/RevertHistoryMode.h"
#include "src/views/swatch/USBThumbnailMode.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"
#include "src/views/tools/SwatchSelectTools.h"

namespace SwatchTests {
namespace {

// A function-local static, built on first use, so cells and modes created anywhere can write to
// the one list. SetUp empties it, and tests empty it again just before the command they watch.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// A cell that writes down when it is freed, and a swatch mode of such cells that writes down the
// swatch hints it gets, reading the cells they name as a receiver may.
class LoggedCell : public PhotowellSwatchModeItem {
public:
    // The entry marks the moment the cell is destroyed, which puts it in order with the hints.
    ~LoggedCell() override { Log().push_back("freed"); }
};

class LoggingSwatchMode : public PhotowellSwatchMode {
public:
    int CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items) override
    {
        return CreateItemsOf<LoggedCell>(albumItems, items);
    }
    BOOL OnHint(Hint* hint) override
    {
        if (auto* cells = dynamic_cast<PhotowellSwatchModeItemHint*>(hint)) {
            CPtrArray named;
            cells->GetItems(named);
            std::string entry = "hint " + std::to_string(hint->GetHintId());
            // Calls into each named cell, so a command that frees its cells before it sends the
            // hint would be reading freed memory here. A removal of two live cells gives "hint 280
            // cell cell".
            for (INT_PTR i = 0; i < named.GetSize(); ++i)
                entry += static_cast<PhotowellModeItem*>(named[i])->GetAlbumItem() != nullptr ? " cell" : " empty";
            Log().push_back(entry);
        }
        // The entry is written before the base class acts, so it stands ahead of whatever the base
        // class does in answer to the hint.
        return PhotowellSwatchMode::OnHint(hint);
    }
};

AlbumViewMode* MakeLoggingSwatchMode()
{
    return new LoggingSwatchMode;
}

class SwatchModesTest : public SwatchFixture {
protected:
    void SetUp() override
    {
        SwatchFixture::SetUp();
        Log().clear();
        // The constructor has to be in place before Create builds the swatch and its mode. The old
        // one is kept, because the setting outlasts this test.
        m_previous = SetModeConstructor(ViewModeId::PhotowellSwatch, &MakeLoggingSwatchMode);
    }
    void TearDown() override
    {
        SwatchFixture::TearDown();
        SetModeConstructor(ViewModeId::PhotowellSwatch, m_previous);
    }
    PhotowellSwatchMode* SwatchMode() const { return static_cast<PhotowellSwatchMode*>(m_swatch->GetPhotowellMode()); }
    // The shown cells at these display positions.
    template <class Cell>
    CTypedPtrArray<CPtrArray, Cell*> Cells(const std::vector<int>& positions) const
    {
        // The cells come in the order of the positions. The caller names the cell type and the
        // cast is unchecked, so it must match what the mode creates.
        CTypedPtrArray<CPtrArray, Cell*> out;
        for (int position : positions)
            out.Add(static_cast<Cell*>(m_swatch->GetPhotowellMode()->GetItem(position)));
        return out;
    }

    ModeConstructor m_previous = nullptr;
};

TEST_F(SwatchModesTest, ReorderingMovesTheHeldCellsToThePositionInDisplayOrderAndKeepsTheLength)
{
    MakeItems(5);
    Create();
    // The position counts in the order before the move: with 4 and 0 moved to 2, the cells go in
    // before old cell 2 and give 1, 0, 4, 2, 3. Moving 2 and 3 to 3 changes nothing; counted after
    // taking them out, it would put them behind 4. The moved cells keep display order, so 3, 1
    // arrive as 1, 3.
    struct Case {
        const char* what;
        std::vector<int> moved; // display positions; 9 stands for a cell the swatch does not hold
        int position;
        std::vector<int> order;
    } cases[] = {
        {"to the front", {3, 1}, 0, {1, 3, 0, 2, 4}},
        {"to the end", {3, 1}, 5, {0, 2, 4, 1, 3}},
        {"between the others", {4, 0}, 2, {1, 0, 4, 2, 3}},
        {"onto their own place", {2, 3}, 3, {0, 1, 2, 3, 4}},
        {"with a foreign cell", {9, 1}, 0, {1, 0, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        m_swatch->SetItems(Items({0, 1, 2, 3, 4}));
        // Belongs to no mode and lives on the stack, so the command must leave it out of the order
        // and out of the hint.
        PhotowellSwatchModeItem foreign;
        PhotowellSwatchModeItemArray moved;
        for (int position : c.moved)
            moved.Add(position == 9 ? &foreign : static_cast<PhotowellSwatchModeItem*>(SwatchMode()->GetItem(position)));
        // From the second case on, SetItems has just freed the old cells and so written to the
        // log; the flag and the log are reset after it and show the command alone.
        m_document.SetModifiedFlag(FALSE);
        Log().clear();
        RunDirectly(new CmdPhotowellSwatchModeItemIndex(SwatchMode(), 453, TRUE, moved, c.position));
        EXPECT_EQ(Shown(), c.order) << c.what;
        for (int i = 0; i < SwatchMode()->GetItemCount(); ++i)
            EXPECT_EQ(SwatchMode()->GetItem(i)->GetIndex(), i) << c.what;
        // Holds for the move onto the own place too: an unchanged order still marks the document
        // and sends the hint.
        EXPECT_TRUE(m_document.IsModified()) << c.what;
        const std::string named = c.moved.front() == 9 || c.moved.back() == 9 ? "hint 281 cell" : "hint 281 cell cell";
        EXPECT_EQ(Log(), std::vector<std::string>{named}) << c.what;
    }
}

TEST_F(SwatchModesTest, RemovalFreesTheCellsOnlyAfterItsHintAndLeavesTheAlbumAlone)
{
    MakeItems(4);
    Create();
    m_swatch->SetItems(Items({0, 1, 2, 3}));
    Log().clear();
    RunDirectly(new CmdPhotowellSwatchModeItemDelete(SwatchMode(), 463, FALSE, Cells<PhotowellSwatchModeItem>({1, 3})));
    EXPECT_EQ(Log(), (std::vector<std::string>{"hint 280 cell cell", "freed", "freed"}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 2}));
    EXPECT_EQ(m_items[1]->GetRefCount(), 2) << "the swatch's own list still holds it until it is given a new one";
}

TEST_F(SwatchModesTest, AddingAppendsTheItemsInTheirOrderAndHoldsThemWhileTheCommandLives)
{
    MakeItems(4);
    Create();
    m_swatch->SetItems(Items({2}));
    {
        // The inner block ends the command's life before the last check, which is how its
        // references are seen to go.
        Kernel::CPtr<CmdPhotowellSwatchModeItemAdd> add =
            new CmdPhotowellSwatchModeItemAdd(SwatchMode(), 479, FALSE, Items({3, 0}));
        // Two before Do: the test's and the command's, taken on construction.
        EXPECT_EQ(m_items[3]->GetRefCount(), 2);
        add->Do();
        EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 0}));
        EXPECT_EQ(m_items[3]->GetRefCount(), 3) << "the test's, the command's and the cell's";
    }
    // The test's and the cell's remain, so the shown cell does not depend on the command that
    // added it.
    EXPECT_EQ(m_items[3]->GetRefCount(), 2);
}

TEST_F(SwatchModesTest, TheSelectToolRemovesTheSelectionOnlyWhereTheOwnerAllowsIt)
{
    MakeItems(4);
    for (const BOOL allowed : {FALSE, TRUE}) {
        Create();
        m_swatch->SetItems(Items({0, 1, 2, 3}));
        m_swatch->SetItemDeleteAllowed(allowed);
        RunSelectionSession(SwatchMode(), Cells<PhotowellModeItem>({1, 2}), SwatchMode()->GetItem(1), nullptr, FALSE);
        auto* tool = dynamic_cast<PhotowellSwatchModeSelectTool*>(SwatchMode()->GetActiveTool());
        ASSERT_NE(tool, nullptr);
        tool->DeleteSelection();
        if (!allowed) {
            EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
        } else {
            EXPECT_EQ(Shown(), (std::vector<int>{0, 3}));
            // Cells 1 and 2 are gone, so photo 3, the one after them, has moved up to position 1
            // and takes the selection and the focus. The ASSERT guards the GetAt(0) below.
            ASSERT_EQ(SwatchMode()->GetSelection().GetCount(), 1);
            EXPECT_EQ(SwatchMode()->GetSelection().GetAt(0)->GetAlbumItem(), m_items[3].get());
            EXPECT_EQ(SwatchMode()->GetSelectionFocus(), SwatchMode()->GetSelection().GetAt(0));
        }
        // Create overwrites m_swatch, so the first round's swatch has to go before the second is
        // made.
        DestroySwatch();
    }
}

TEST(SwatchChecks, AClickOnACheckBoxFollowsTheClickedCellsOldStateOverTheSelection)
{
    // The cells have no mode or photo; ToggledChecks needs them just as identities.
    USBThumbnailModeItem cells[4];
    // The clicked cell's old state decides for all the cells that follow. With 1 checked and 1, 2,
    // 3 selected, clicking unchecked 2 checks all three; with 0, 1, 2 checked, clicking checked 1
    // takes out 1 and 2 and leaves 0. An unselected clicked cell changes alone.
    struct Case {
        const char* what;
        std::vector<int> checked, selected;
        int clicked;
        std::vector<int> expected; // as a set
    } cases[] = {
        {"an unselected unchecked cell", {0}, {1, 2}, 3, {0, 3}},
        {"an unselected checked cell", {0, 3}, {1, 2}, 3, {0}},
        {"a selected unchecked cell checks the whole selection once", {1}, {1, 2, 3}, 2, {1, 2, 3}},
        {"a selected checked cell unchecks the whole selection", {0, 1, 2}, {1, 2, 3}, 1, {0}},
        {"no checks yet", {}, {}, 2, {2}},
    };
    for (const Case& c : cases) {
        Selection<USBThumbnailModeItem> checks;
        Selection<PhotowellModeItem> selection;
        USBThumbnailModeItemArray checkedCells;
        PhotowellModeItemArray selectedCells;
        for (int i : c.checked)
            checkedCells.Add(&cells[i]);
        for (int i : c.selected)
            selectedCells.Add(&cells[i]);
        checks.SetItems(checkedCells);
        selection.SetItems(selectedCells);
        const USBThumbnailModeItemArray result = ToggledChecks(checks, selection, &cells[c.clicked]);
        std::vector<int> got;
        for (int i = 0; i < 4; ++i)
            for (INT_PTR j = 0; j < result.GetSize(); ++j)
                if (result[j] == &cells[i])
                    got.push_back(i);
        EXPECT_EQ(got, c.expected) << c.what;
        // Also counts entries that are none of the four cells, which the loop above passes over.
        EXPECT_EQ(static_cast<size_t>(result.GetSize()), c.expected.size()) << c.what << ": no duplicates";
    }
}

using USBThumbnailSwatchTest = SwatchFixture;

// The cells at these positions of a USB mode.
USBThumbnailModeItemArray Cells(USBThumbnailMode* mode, const std::vector<int>& positions)
{
    // SwatchFixture has no such helper, so this one takes the mode as an argument. The cells come
    // in the order of the positions, and the casts hold for a mode that creates
    // USBThumbnailModeItem cells.
    USBThumbnailModeItemArray out;
    for (int position : positions)
        out.Add(static_cast<USBThumbnailModeItem*>(mode->GetItem(position)));
    return out;
}


TEST_F(USBThumbnailSwatchTest, AChangeOfTheChecksMakesTheSwatchAskItsDialogToRefreshItsButtons)
{
    MakeItems(3);
    auto* swatch = Create<USBThumbnailSwatch>();
    swatch->SetSwatchItems(Items({2, 0, 1}));
    EXPECT_EQ(Shown(), (std::vector<int>{2, 0, 1}));
    auto* mode = dynamic_cast<USBThumbnailMode*>(swatch->GetPhotowellMode());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetModeId(), ViewModeId::USBThumbnail);
    EXPECT_EQ(swatch->GetView()->GetDlgCtrlID(), 522);
    const int before = m_dialog.refreshes;
    USBThumbnailModeItemArray all;
    for (int i = 0; i < mode->GetItemCount(); ++i)
        all.Add(static_cast<USBThumbnailModeItem*>(mode->GetItem(i)));
    RunDirectly(new CmdUSBThumbnailModeCheckSelectionSet(mode, 410, FALSE, all));
    // Three cells are checked by one command, and that makes one request, not three.
    EXPECT_EQ(m_dialog.refreshes, before + 1);
    EXPECT_EQ(mode->GetCheckSelection()->GetCount(), 3);
    // A thumbnail refresh and a selection change are no check change.
    USBThumbnailItemHint status(HintUSBThumbnailStatus, HintStepDo, HintReceiverAll, HintModesAny);
    m_document.BroadcastHint(HintBroadcastCode, &status);
    PhotowellModeItemArray first;
    first.Add(mode->GetItem(0));
    RunSelectionSession(mode, first, nullptr, nullptr, FALSE);
    EXPECT_EQ(m_dialog.refreshes, before + 1);
    RunDirectly(new CmdUSBThumbnailModeCheckSelectionSet(mode, 410, FALSE, USBThumbnailModeItemArray()));
    EXPECT_EQ(m_dialog.refreshes, before + 2);
    EXPECT_EQ(mode->GetCheckSelection()->GetCount(), 0);
}

TEST_F(USBThumbnailSwatchTest, TheDevicesPicturesTakeNoDropsWhileAPlainSwatchThatAllowsThemDoes)
{
    auto* usb = Create<USBThumbnailSwatch>();
    // Both switches are turned on first, so the refusals below come from the mode and not from the
    // swatch's settings.
    usb->SetItemDropsAllowed(TRUE);
    usb->SetFileDropsAllowed(TRUE);
    PhotowellMode* mode = usb->GetPhotowellMode();
    EXPECT_EQ(mode->GetDropTarget(), nullptr);
    EXPECT_FALSE(mode->CanReorderByDrag());
    EXPECT_FALSE(mode->AcceptsFileDrops());
    DestroySwatch();
    PhotowellSwatch* plain = Create();
    EXPECT_NE(plain->GetPhotowellMode()->GetDropTarget(), nullptr);
}

TEST_F(USBThumbnailSwatchTest, TheCheckSetNeverKeepsACellTheModeDeleted)
{
    MakeItems(3);
    // The values index expected below: NewList is 0, Removal 1 and AlbumCleared 2.
    enum Way { NewList, Removal, AlbumCleared };
    for (const Way way : {NewList, Removal, AlbumCleared}) {
        auto* swatch = Create<USBThumbnailSwatch>();
        swatch->SetSwatchItems(Items({0, 1, 2}));
        auto* mode = static_cast<USBThumbnailMode*>(swatch->GetPhotowellMode());
        RunDirectly(new CmdUSBThumbnailModeCheckSelectionSet(mode, 410, FALSE, Cells(mode, {0, 1, 2})));
        PhotowellModeItemArray kept;
        for (int i = 0; i < 3; ++i)
            kept.Add(mode->GetItem(i));
        if (way == NewList) {
            // Photos 2 and 1 were shown and checked before, but they get new cells, so the
            // expected count is 0. In the removal case the two other cells live on with their
            // checks.
            swatch->SetSwatchItems(Items({2, 1}));
        } else if (way == Removal) {
            CPtrArray gone;
            gone.Add(m_items[1].get());
            mode->RemoveAlbumItems(gone, TRUE);
        } else {
            Hint cleared(HintDocumentCleared, HintStepNone, HintReceiverAll);
            m_document.BroadcastHint(HintBroadcastCode, &cleared);
        }
        // Every cell still checked is one the mode shows.
        for (int i = 0; i < mode->GetCheckSelection()->GetCount(); ++i) {
            USBThumbnailModeItem* checked = mode->GetCheckSelection()->GetAt(i);
            // A cell the mode had dropped would not come back from this round trip through its
            // index.
            EXPECT_EQ(mode->GetItem(mode->GetItemIndex(checked)), checked) << way;
        }
        const int expected[] = {0, 2, 0};
        EXPECT_EQ(mode->GetCheckSelection()->GetCount(), expected[way]) << way;
        DestroySwatch();
    }
}

} // namespace
} // namespace SwatchTests

namespace SwatchTests {
namespace {

using RevertHistorySwatchTest = SwatchFixture;

TEST_F(RevertHistorySwatchTest, TheOriginalsKeepTheirOrderAndTheModeItsOwnCellSizeAndMaximisedState)
{
    CurrentUser* user = m_document.GetUser();
    ASSERT_NE(user, nullptr);
    // The album photowell's own size and state are noted first and compared at the end, to show
    // that the revert history writes to settings of its own.
    const CSize albumCells(user->GetPhotowellModeItemDimX(), user->GetPhotowellModeItemDimY());
    const int albumMaximised = user->GetPhotowellModeMaximised();
    MakeItems(4);
    auto* swatch = Create<RevertHistorySwatch>();
    auto* mode = dynamic_cast<RevertHistoryMode*>(swatch->GetPhotowellMode());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(swatch->GetView()->GetDlgCtrlID(), 3721);
    EXPECT_EQ(mode->GetLayout()->GetCellSize(), CSize(135, 135)) << "a new run";
    EXPECT_EQ(mode->GetLayout()->GetLevelOfDetail(), 2);

    swatch->SetSwatchItems(Items({1, 3, 0, 2}));
    // MakeItems dates the photos to run backwards, so a real sort would give another order than 1,
    // 3, 0, 2.
    mode->SortItems();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3, 0, 2}));

    // The one-item view is kept, and remembered in the mode's own setting.
    mode->ToggleMaximised(mode->GetItem(1));
    EXPECT_TRUE(mode->IsMaximised());
    EXPECT_TRUE(user->GetRevertHistoryModeMaximised());
    // Stored while one item fills the view, 300 x 300 is ignored and the size stays 135 x 135.
    // Once the view is back to cells, 100 x 90 is accepted below.
    mode->StoreItemDim(CSize(300, 300));
    EXPECT_EQ(user->GetRevertHistoryItemDim(), CSize(135, 135)) << "the one-item view's size is no cell size";
    mode->ToggleMaximised(mode->GetItem(1));
    EXPECT_FALSE(mode->IsMaximised());
    EXPECT_FALSE(user->GetRevertHistoryModeMaximised());
    EXPECT_EQ(mode->GetLayout()->GetCellSize(), CSize(135, 135));

    // A cell size stored now is the next revert-history layout's.
    mode->StoreItemDim(CSize(100, 90));
    // A stored size reaches the layout when it is created, so a new layout is made and GetLayout
    // asked again.
    mode->CreateLayout();
    EXPECT_EQ(mode->GetLayout()->GetCellSize(), CSize(100, 90));
    EXPECT_EQ(CSize(user->GetPhotowellModeItemDimX(), user->GetPhotowellModeItemDimY()), albumCells);
    EXPECT_EQ(user->GetPhotowellModeMaximised(), albumMaximised);
}

TEST_F(RevertHistorySwatchTest, ASelectionOrRefreshedOriginalsMakeTheSwatchAskItsDialogToRefreshItsButtons)
{
    MakeItems(2);
    auto* swatch = Create<RevertHistorySwatch>();
    swatch->SetSwatchItems(Items({0, 1}));
    PhotowellMode* mode = swatch->GetPhotowellMode();
    struct Case {
        int hintId;
        int refreshes;
    } cases[] = {{HintPhotowellSelectionSet, 1}, {HintRevertHistoryThumbnailStatus, 1}, {HintUSBThumbnailSelectionSet, 0},
                 {HintItemRating, 0}};
    for (const Case& c : cases) {
        const int before = m_dialog.refreshes;
        // The thumbnail status goes out as its own hint class, and the selection change through a
        // real session; the two that must be ignored are plain hints.
        if (c.hintId == HintRevertHistoryThumbnailStatus) {
            RevertHistoryAlbumItemHint hint(c.hintId, HintStepDo, HintReceiverAll, HintModesAny);
            m_document.BroadcastHint(HintBroadcastCode, &hint);
        } else if (c.hintId == HintPhotowellSelectionSet) {
            PhotowellModeItemArray first;
            first.Add(mode->GetItem(0));
            RunSelectionSession(mode, first, mode->GetItem(0), nullptr, FALSE);
        } else {
            Hint hint(c.hintId, HintStepDo, HintReceiverAll, HintModesAny);
            m_document.BroadcastHint(HintBroadcastCode, &hint);
        }
        EXPECT_EQ(m_dialog.refreshes - before, c.refreshes) << c.hintId;
    }
}

// A photowell whose content helper offers 20 x 20 check boxes, for the check-box cell layout.
class CheckBoxMode : public PhotowellTests::TestPhotowellMode {
public:
    class Helper : public CheckBoxContentHelper {
    public:
        // Fixes the size in code, so the expected boxes do not hang on a picture's dimensions.
        Helper() { m_checkBoxSize = CSize(20, 20); }
    };
    CheckBoxMode()
    {
        // The base constructor has already made a helper. It is deleted before the pointer is
        // replaced, and the new one is then bound to this mode.
        delete m_contentHelper;
        auto* helper = new Helper;
        m_contentHelper = helper;
        helper->Bind(this);
    }
};

TEST(CheckBoxItemLayout, TheBoxSitsCentredInTheTopStripsRightHandBoxOnlyAtLevelOfDetailTwo)
{
    // At level 2 the box's left edge is the cell's width less 21: 95 gives 74 and 135 gives 114,
    // so one pixel stays free at the right. At level 1 the rectangle is empty.
    struct Case {
        CSize cell;
        int level;
        CRect box;
    } cases[] = {
        {{95, 95}, 2, {74, 2, 94, 22}},
        {{135, 135}, 2, {114, 2, 134, 22}},
        {{95, 95}, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CheckBoxMode mode;
        mode.GetLayout()->SetCellSize(c.cell);
        mode.GetLayout()->SetLevelOfDetail(c.level);
        mode.GetLayout()->UpdateIfDirty();
        PhotowellTests::AlbumItemPtr albumItem = MakeAlbumItem(0);
        USBThumbnailModeItem item;
        item.Init(&mode, albumItem.get());
        auto* layout = dynamic_cast<CheckBoxItemLayout*>(item.GetLayout());
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->m_checkBoxSize, CSize(20, 20));
        EXPECT_EQ(layout->m_checkBoxRect, c.box) << c.cell.cx << " at " << c.level;
    }
}

} // namespace
} // namespace SwatchTests

namespace SwatchTests {
namespace {

// The USB mode with boxes of 20 x 20, whatever pictures the resources hold.
class BoxedUSBThumbnailMode : public USBThumbnailMode {
public:
    AlbumModeContentHelper* CreateContentHelper() override
    {
        class Helper : public USBThumbnailModeContentHelper {
        public:
            void AttachCheckBoxes(PhotowellMode* mode) override
            {
                // The base class attaches first and the size is overwritten after it; the other
                // way round the base could put its own size back.
                USBThumbnailModeContentHelper::AttachCheckBoxes(mode);
                m_checkBoxSize = CSize(20, 20);
            }
        };
        auto* helper = new Helper;
        helper->AttachCheckBoxes(this);
        return helper;
    }
};

AlbumViewMode* MakeBoxedUSBThumbnailMode()
{
    return new BoxedUSBThumbnailMode;
}

class USBThumbnailToolTest : public SwatchFixture {
protected:
    void SetUp() override
    {
        SwatchFixture::SetUp();
        // Must come before Create, since the swatch builds its mode there.
        m_previous = SetModeConstructor(ViewModeId::USBThumbnail, &MakeBoxedUSBThumbnailMode);
        MakeItems(3);
        auto* swatch = Create<USBThumbnailSwatch>();
        swatch->SetSwatchItems(Items({0, 1, 2}));
        m_mode = static_cast<USBThumbnailMode*>(swatch->GetPhotowellMode());
        m_tool = dynamic_cast<USBThumbnailModeSelectTool*>(m_mode->GetActiveTool());
    }
    void TearDown() override
    {
        SwatchFixture::TearDown();
        SetModeConstructor(ViewModeId::USBThumbnail, m_previous);
    }
    // The middle of a cell's check box, or of its picture area, in the view's client space.
    CPoint PointOf(int position, bool box) const
    {
        CRect cell;
        m_mode->GetLayout()->GetItemRect(position, cell);
        m_mode->ModeToClientRect(cell);
        const auto* layout = static_cast<CheckBoxItemLayout*>(m_mode->GetItem(position)->GetLayout());
        // The layout's parts are relative to the cell, so they are moved by its top left corner
        // after that is in client space.
        CRect part = box ? layout->m_checkBoxRect : layout->m_pictureArea;
        part.OffsetRect(cell.left, cell.top);
        return part.CenterPoint();
    }

    ModeConstructor m_previous = nullptr;
    USBThumbnailMode* m_mode = nullptr;
    USBThumbnailModeSelectTool* m_tool = nullptr;
};

TEST_F(USBThumbnailToolTest, AClickOnACheckBoxTogglesTheSelectionsChecksAndNothingElseDoes)
{
    ASSERT_NE(m_tool, nullptr);
    ASSERT_NE(m_tool->GetTracker(), nullptr);
    PhotowellModeItemArray selected;
    selected.Add(m_mode->GetItem(0));
    selected.Add(m_mode->GetItem(1));
    RunSelectionSession(m_mode, selected, m_mode->GetItem(0), nullptr, FALSE);
    const int before = m_dialog.refreshes;

    // Over the picture: no check box, nothing toggles.
    m_tool->GetTracker()->Update(PointOf(1, false));
    // The tracker was moved by hand, with no mouse messages. ToggleCheck goes by what the tracker
    // holds, so in this test each Update has to come before the call it serves.
    EXPECT_NE(m_tool->GetTracker()->GetHitKind(), HitItemCheck);
    EXPECT_FALSE(m_tool->ToggleCheck());

    // The box of a selected cell checks the whole selection; a press there keeps the selection.
    m_tool->GetTracker()->Update(PointOf(1, true));
    EXPECT_EQ(m_tool->GetTracker()->GetHitKind(), HitItemCheck);
    m_tool->SelectAt(0, PointOf(1, true));
    EXPECT_EQ(m_mode->GetSelection().GetCount(), 2);
    EXPECT_TRUE(m_tool->ToggleCheck());
    EXPECT_EQ(m_mode->GetCheckSelection()->GetCount(), 2);
    EXPECT_EQ(m_dialog.refreshes, before + 1);

    // The box of an unselected cell checks that cell alone; the selected box unchecks both.
    m_tool->GetTracker()->Update(PointOf(2, true));
    EXPECT_TRUE(m_tool->ToggleCheck());
    EXPECT_EQ(m_mode->GetCheckSelection()->GetCount(), 3);
    m_tool->GetTracker()->Update(PointOf(0, true));
    // Cell 0 is checked and selected, so 0 and 1 lose their checks and 2, which is outside the
    // selection, keeps its own.
    EXPECT_TRUE(m_tool->ToggleCheck());
    ASSERT_EQ(m_mode->GetCheckSelection()->GetCount(), 1);
    EXPECT_EQ(m_mode->GetCheckSelection()->GetAt(0), m_mode->GetItem(2));
}

} // namespace
} // namespace SwatchTests

namespace SwatchTests {
namespace {

TEST_F(RevertHistorySwatchTest, ADoubleClickOnAnyCellOpensItInTheOneItemView)
{
    MakeItems(2);
    // One original that is a project: the photowell would send it to the frame instead.
    m_items[1]->GetStatus()->SetKind(AlbumItemKind::Collection | AlbumItemKind::SlideShow);
    auto* swatch = Create<RevertHistorySwatch>();
    swatch->SetSwatchItems(Items({0, 1}));
    PhotowellMode* mode = swatch->GetPhotowellMode();
    auto* tool = dynamic_cast<RevertHistoryModeSelectTool*>(mode->GetActiveTool());
    ASSERT_NE(tool, nullptr);
    // The project at position 1 goes first, then the plain photo, so both kinds are held to the
    // same answer.
    for (int position : {1, 0}) {
        // The rectangle below is that of a cell in the grid, so the one-item view must be closed
        // when a pass starts; the toggle at the end of the loop sees to that.
        ASSERT_FALSE(mode->IsMaximised());
        CRect cell;
        mode->GetLayout()->GetItemRect(position, cell);
        mode->ModeToClientRect(cell);
        CRect area = mode->GetItem(position)->GetLayout()->m_pictureArea;
        area.OffsetRect(cell.left, cell.top);
        // The double click acts on the tracked item, so the tracker is moved to the cell first and
        // checked to hold it.
        tool->GetTracker()->Update(area.CenterPoint());
        ASSERT_EQ(tool->GetTracker()->GetItem(), mode->GetItem(position));
        tool->OnButtonDoubleClick(0, area.CenterPoint());
        EXPECT_TRUE(mode->IsMaximised()) << position;
        mode->ToggleMaximised(mode->GetItem(position));
    }
}

} // namespace
} // namespace SwatchTests
