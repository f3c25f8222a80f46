// The item pickers: the check box of each cell, its clicks, a check set that never keeps a cell
// the mode deleted, and the item picker dialog around a picker swatch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdSelectItemSwatchMode.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/views/swatch/SelectItemDlg.h"
#include "src/views/swatch/SelectItemSwatchMode.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/views/PhotowellFixture.h"

namespace {

using PhotowellTests::AlbumItemPtr;
using PhotowellTests::MakeAlbumItem;

// Returns when the thread's queue is empty. Input posts its messages, so nothing has reached the
// picker until this runs.
void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Album items of the test, and the lists the pickers take.
class PickerItems {
protected:
    void MakeItems(int count)
    {
        for (int i = 0; i < count; ++i)
            m_items.push_back(MakeAlbumItem(i, COleDateTime(2009, 5, 1 + i, 12, 0, 0)));
    }
    SelectItemDlg::ItemArray Items(const std::vector<int>& indices) const
    {
        SelectItemDlg::ItemArray out;
        for (int index : indices)
            out.Add(m_items[static_cast<size_t>(index)].get());
        return out;
    }
    // The inverse of Items: photos are matched by pointer and come back in list order, so
    // Items({3, 1}) gives {3, 1}. A pointer that is not the test's is dropped, which shows as a
    // shorter list.
    std::vector<int> Indices(const SelectItemDlg::ItemArray& items) const
    {
        std::vector<int> out;
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            for (size_t j = 0; j < m_items.size(); ++j)
                if (items[i] == m_items[j].get())
                    out.push_back(static_cast<int>(j));
        return out;
    }

    // Holds the test's references. As a base-class member it is destroyed after the members of the
    // fixtures, so dialogs and documents are gone before the photos their lists point to.
    std::vector<AlbumItemPtr> m_items;
};

// A picker swatch in a window of its own, with the test's message clock for real clicks.
class PickerTest : public ::testing::Test, protected PickerItems {
protected:
    void SetUp() override
    {
        SetMessageClock([this] { return m_now; });
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), u"Picker", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                      600, 500, nullptr, nullptr));
        // Not deleted here: TearDown ends the swatch through DestroyWindow, after which the frame
        // frees itself.
        m_swatch = new SlideShowSwatch;
        ASSERT_TRUE(m_swatch->CreateSwatch(&m_parent, CRect(10, 10, 410, 310)));
        Pump();
        m_mode = dynamic_cast<SelectItemSwatchMode*>(m_swatch->GetPhotowellMode());
        ASSERT_NE(m_mode, nullptr);
    }
    void TearDown() override
    {
        // The two checks cover a SetUp that stopped at an ASSERT. The swatch is a child of
        // m_parent and goes first.
        if (m_swatch != nullptr && m_swatch->GetSafeHwnd() != nullptr)
            m_swatch->DestroyWindow();
        m_parent.DestroyWindow();
        Pump();
        // The clock's lambda captures this fixture, so it is taken out before the fixture dies.
        SetMessageClock(nullptr);
    }
    void Show(int count)
    {
        MakeItems(count);
        std::vector<int> all;
        for (int i = 0; i < count; ++i)
            all.push_back(i);
        m_swatch->SetItems(Items(all));
        Pump();
    }
    CRect Cell(int index) const
    {
        CRect cell(0, 0, 0, 0);
        if (m_mode->GetLayout()->GetItemRect(index, cell))
            m_mode->ModeToClientRect(cell);
        return cell;
    }
    CPoint CheckBoxCentre(int index) const
    {
        auto* layout = dynamic_cast<CheckBoxItemLayout*>(m_mode->GetItem(index)->GetLayout());
        CRect box = layout->m_checkBoxRect;
        // The box is stored relative to its cell. With the box at (74, 2, 94, 22) the centre is
        // (84, 12), added to the cell's top left corner in client space.
        box.OffsetRect(Cell(index).TopLeft());
        return box.CenterPoint();
    }
    void Input(UINT message, CPoint client, WPARAM flags = 0)
    {
        HWND view = m_swatch->GetView()->GetSafeHwnd();
        MSG msg{};
        msg.hwnd = view;
        msg.message = message;
        msg.wParam = flags;
        msg.lParam = MAKELPARAM(client.x, client.y);
        // Stamped with the test's clock and not the real one, so the time between clicks is set by
        // m_now.
        msg.time = static_cast<DWORD>(m_now);
        POINT screen = client;
        ::ClientToScreen(view, &screen);
        msg.pt = screen;
        PostInputMessage(msg);
    }
    // A press at one point released at another; the same point is a click.
    void PressAndRelease(CPoint press, CPoint release)
    {
        // The move is pumped by itself, so the tool has tracked the press point before the button
        // goes down.
        Input(WM_MOUSEMOVE, press);
        Pump();
        Input(WM_LBUTTONDOWN, press, MK_LBUTTON);
        if (release != press)
            Input(WM_MOUSEMOVE, release, MK_LBUTTON);
        Input(WM_LBUTTONUP, release);
        // Steps past the double-click time, so the next press starts a new click; the messages
        // already posted keep their earlier stamp.
        m_now += GetDoubleClickTime() + 1;
        Pump();
    }
    std::vector<int> Checked() const
    {
        std::vector<int> out;
        const Selection<SelectItemSwatchModeItem>* checks = m_mode->GetCheckSelection();
        // Goes by cell position, so the result is in display order whatever order the boxes were
        // checked in.
        for (int i = 0; i < m_mode->GetItemCount(); ++i)
            if (checks->Contains(static_cast<SelectItemSwatchModeItem*>(m_mode->GetItem(i))))
                out.push_back(i);
        return out;
    }
    void Select(const std::vector<int>& indices)
    {
        PhotowellModeItemArray cells;
        for (int index : indices)
            cells.Add(m_mode->GetItem(index));
        m_mode->GetSelection().SetItems(cells);
    }

    // Members are initialised in the order they stand, so this call comes before the document and
    // window objects below are built.
    const bool m_qt = TestSupport::UseQtHost();
    ULONGLONG m_now = 100000;
    LumivaultDoc m_document;
    CWnd m_parent;
    SlideShowSwatch* m_swatch = nullptr;
    SelectItemSwatchMode* m_mode = nullptr;
};

TEST_F(PickerTest, EveryPickerReportsItsOwnIdAndCarriesItsBoxAtTheRightOfTheTopStrip)
{
    struct Case {
        int modeId;
        AlbumViewMode* mode;
    };
    SlideShowSwatchMode slideShow;
    XmlDesignSwatchMode design;
    PrintJobSwatchMode printJob;
    FlashSlideShowSwatchMode flash;
    for (const Case& c : {Case{4096, &slideShow}, Case{8192, &design}, Case{0x4000, &printJob}, Case{0x8000, &flash}})
        EXPECT_EQ(c.mode->GetModeId(), c.modeId);
    Show(2);
    EXPECT_EQ(m_mode->GetModeId(), ViewModeId::SlideShowSwatch);
    EXPECT_EQ(m_mode->GetLayout()->GetCellSize(), CSize(95, 95));
    EXPECT_EQ(m_mode->GetLevelOfDetail(), 2);
    auto* layout = dynamic_cast<CheckBoxItemLayout*>(m_mode->GetItem(0)->GetLayout());
    ASSERT_NE(layout, nullptr);
    // The 20 x 20 box starts at 74 in a cell 95 wide, leaving one pixel at the right and two at
    // the top.
    EXPECT_EQ(layout->m_checkBoxRect, CRect(74, 2, 94, 22));
    m_mode->SetLevelOfDetail(1);
    EXPECT_TRUE(layout->m_checkBoxRect.IsRectEmpty()) << "a cell without a top strip has no check box";
}

TEST_F(PickerTest, AClickOnABoxTogglesItAndOverASelectedCellTheWholeSelectionFollows)
{
    Show(4);
    struct Step {
        const char* what;
        std::vector<int> selected;
        int clicked;
        std::vector<int> checked;
    };
    // The steps share one picker, each starting from the checks the last one left. Clicking
    // unchecked cell 2 with 1, 2 and 0 selected adds 1 and 2 to the checked 0; clicking 1 with 1
    // and 2 selected takes both out and leaves 0.
    const Step steps[] = {
        {"an unselected cell alone", {}, 0, {0}},
        {"the selection follows the unchecked clicked cell", {1, 2, 0}, 2, {0, 1, 2}},
        {"and is unchecked with it", {1, 2}, 1, {0}},
        {"a checked cell unchecks", {}, 0, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Select(step.selected);
        PressAndRelease(CheckBoxCentre(step.clicked), CheckBoxCentre(step.clicked));
        EXPECT_EQ(Checked(), step.checked);
        EXPECT_EQ(m_mode->GetSelection().GetCount(), static_cast<int>(step.selected.size()))
            << "a press on a check box leaves the selection alone";
    }
}

TEST_F(PickerTest, APressOnABoxReleasedElsewhereTogglesNothing)
{
    Show(2);
    // Press and release must fall on the same box, so leaving it before letting go is a way to
    // call off a click.
    PressAndRelease(CheckBoxCentre(0), Cell(1).CenterPoint());
    EXPECT_TRUE(Checked().empty());
}

TEST_F(PickerTest, TheCheckSetNeverKeepsACellTheModeDeleted)
{
    Show(3);
    auto checkAll = [this] {
        SelectItemSwatchModeItemList cells;
        for (int i = 0; i < m_mode->GetItemCount(); ++i)
            cells.Add(static_cast<SelectItemSwatchModeItem*>(m_mode->GetItem(i)));
        Kernel::CPtr<Cmd> command = new CmdSelectItemSwatchModeCheckSelectionSet(m_mode, 410, FALSE, cells);
        command->Do();
    };
    checkAll();
    CPtrArray middle;
    middle.Add(m_items[1].get());
    m_mode->RemoveAlbumItems(middle, TRUE);
    EXPECT_EQ(m_mode->GetCheckSelection()->GetCount(), 2) << "the removed cell left the checks";
    // Photos 0 and 2 were already shown and checked, but SetItems makes new cells for them. Checks
    // belong to cells and not to photos, so none carries over.
    m_swatch->SetItems(Items({0, 2}));
    EXPECT_EQ(m_mode->GetCheckSelection()->GetCount(), 0) << "a new list replaces every cell";
    // The checks are filled again first, as a count of 0 would prove nothing otherwise.
    checkAll();
    Hint cleared(HintDocumentCleared, HintStepNone, HintReceiverAll, 0);
    m_document.BroadcastHint(HintBroadcastCode, &cleared);
    EXPECT_EQ(m_mode->GetCheckSelection()->GetCount(), 0);
}

TEST_F(PickerTest, RemovingCellsTakesThemOutOfThePickerAndItsChecks)
{
    Show(3);
    SelectItemSwatchModeItemList both;
    for (int i = 0; i < m_mode->GetItemCount(); ++i)
        both.Add(static_cast<SelectItemSwatchModeItem*>(m_mode->GetItem(i)));
    Kernel::CPtr<Cmd> check = new CmdSelectItemSwatchModeCheckSelectionSet(m_mode, 410, FALSE, both);
    check->Do();
    SelectItemSwatchModeItemList middle;
    // The command takes cells, so both[1] is the very pointer that is also in the check set; it
    // has to leave the checks as it leaves the picker, while the photo stays in m_items.
    middle.Add(both[1]);
    Kernel::CPtr<Cmd> remove = new CmdSelectItemSwatchModeDeleteItem(m_mode, 463, FALSE, middle);
    remove->Do();
    ASSERT_EQ(m_mode->GetItemCount(), 2);
    EXPECT_EQ(m_mode->GetItem(0)->GetAlbumItem(), m_items[0].get());
    EXPECT_EQ(m_mode->GetItem(1)->GetAlbumItem(), m_items[2].get());
    EXPECT_EQ(m_mode->GetCheckSelection()->GetCount(), 2);
}

// The slideshow's picker, as a feature would derive it.
class TestPickerDlg : public SelectItemDlg {
public:
    PhotowellSwatch* CreatePicker(const CRect& rect) override
    {
        auto* swatch = new SlideShowSwatch;
        // Until the window exists the swatch cannot free itself, so a failed creation deletes it
        // here and reports null.
        if (!swatch->CreateSwatch(this, rect)) {
            delete swatch;
            return nullptr;
        }
        return swatch;
    }
    void GetTitle(CString& title) override { title = u"Select Slideshow Photo(s)"; }
    void GetAddButtonText(CString& text) override { text = u"&Add photos"; }
    using SelectItemDlg::OnSelectAll;
    SelectItemSwatchMode* Mode() const
    {
        // Null before the dialog is created and again once it is destroyed, when m_picker is null.
        return m_picker != nullptr ? dynamic_cast<SelectItemSwatchMode*>(m_picker->GetPhotowellMode()) : nullptr;
    }
};

class SelectItemDlgTest : public ::testing::Test, protected PickerItems {
protected:
    void TearDown() override
    {
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        Pump();
    }
    void Open(const std::vector<int>& existing, const std::vector<int>& search, const std::vector<int>& album)
    {
        // The lists go in before Create, because the dialog picks the list it opens on from them.
        // A failed ASSERT here returns from Open alone, not from the calling test.
        ASSERT_TRUE(m_dialog.SetItemLists(Items(existing), Items(search), Items(album)));
        ASSERT_TRUE(m_dialog.Create(IDD_SELECT_ITEM, nullptr));
        Pump();
        ASSERT_NE(m_dialog.Mode(), nullptr);
    }
    std::vector<int> ShownInPicker() const
    {
        SelectItemDlg::ItemArray shown;
        for (int i = 0; i < m_dialog.Mode()->GetItemCount(); ++i)
            shown.Add(m_dialog.Mode()->GetItem(i)->GetAlbumItem());
        return Indices(shown);
    }

    const bool m_qt = TestSupport::UseQtHost();
    LumivaultDoc m_document;
    TestPickerDlg m_dialog;
};

TEST_F(SelectItemDlgTest, TheListsLeaveOutWhatTheProjectHolds)
{
    MakeItems(5);
    struct Case {
        std::vector<int> existing, search, album, searchOut, albumOut;
    };
    // With 3 and 1 in the project, the search 4, 1, 0 becomes 4, 0 and the album 0 to 4 becomes 0,
    // 2, 4: order is kept. In the last case both lists end up empty, and SetItemLists still
    // succeeds.
    const Case cases[] = {
        {{}, {0, 1}, {0, 1, 2}, {0, 1}, {0, 1, 2}},
        {{3, 1}, {4, 1, 0}, {0, 1, 2, 3, 4}, {4, 0}, {0, 2, 4}},
        {{0, 1, 2}, {0}, {2, 1, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        TestPickerDlg dialog;
        EXPECT_TRUE(dialog.SetItemLists(Items(c.existing), Items(c.search), Items(c.album)));
        EXPECT_EQ(Indices(dialog.GetSearchResults()), c.searchOut);
        EXPECT_EQ(Indices(dialog.GetWholeAlbum()), c.albumOut);
    }
}

TEST_F(SelectItemDlgTest, ItOpensOnTheSearchResultsWhenThereAreSomeAndCountsAgainstTheWholeAlbum)
{
    MakeItems(4);
    Open({3}, {2, 0}, {0, 1, 2, 3});
    EXPECT_EQ(m_dialog.GetSourceChoice(), 1) << "\"&Search Results\" checked";
    EXPECT_EQ(ShownInPicker(), (std::vector<int>{2, 0}));
    // Photo 3 is in the project and leaves the album list of four, hence 3 as the total. The 2
    // counts the photos of the list now shown.
    EXPECT_EQ(m_dialog.GetCountText(), CString(u"2 out of 3 photo(s)"));
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(IDC_SEARCH_RESULTS), 1u);
    CString title;
    m_dialog.GetWindowText(title);
    EXPECT_EQ(title, CString(u"Select Slideshow Photo(s)"));
}

TEST_F(SelectItemDlgTest, WithoutSearchResultsItOpensOnTheWholeAlbum)
{
    MakeItems(3);
    Open({}, {}, {0, 1, 2});
    EXPECT_EQ(m_dialog.GetSourceChoice(), 0);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(IDC_WHOLE_ALBUM), 1u);
    EXPECT_EQ(ShownInPicker(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_dialog.GetCountText(), CString(u"3 out of 3 photo(s)"));
}

TEST_F(SelectItemDlgTest, SwitchingListsClearsTheChecksAndClosingReturnsTheCheckedPhotos)
{
    MakeItems(4);
    Open({}, {1, 3}, {0, 1, 2, 3});
    m_dialog.OnSelectAll();
    EXPECT_EQ(m_dialog.Mode()->GetCheckSelection()->GetCount(), 2);
    EXPECT_EQ(m_dialog.Mode()->GetSelection().GetCount(), 2);
    m_dialog.ShowWholeAlbum();
    EXPECT_EQ(m_dialog.Mode()->GetCheckSelection()->GetCount(), 0);
    EXPECT_EQ(m_dialog.Mode()->GetSelection().GetCount(), 0);
    EXPECT_EQ(m_dialog.GetCountText(), CString(u"4 out of 4 photo(s)"));
    SelectItemSwatchModeItemList checked;
    // With the whole album shown, position and photo index agree, so the cells of photos 3 and 0
    // are checked in that order.
    for (int position : {3, 0})
        checked.Add(static_cast<SelectItemSwatchModeItem*>(m_dialog.Mode()->GetItem(position)));
    Kernel::CPtr<Cmd> check = new CmdSelectItemSwatchModeCheckSelectionSet(m_dialog.Mode(), 410, FALSE, checked);
    check->Do();
    m_dialog.DestroyWindow();
    SelectItemDlg::ItemArray result;
    // Asked after the window and the picker are gone, so the dialog has to take the checked photos
    // over while it closes.
    m_dialog.GetSelectedItems(result);
    EXPECT_EQ(Indices(result), (std::vector<int>{3, 0})) << "in the order they were checked";
    EXPECT_EQ(m_dialog.GetPicker(), nullptr);
}

TEST_F(SelectItemDlgTest, ItCannotBeMadeSmallerThan350By300AndThePickerFollowsItsSize)
{
    MakeItems(1);
    Open({}, {}, {0});
    MINMAXINFO info{};
    // SendMessage returns after the handler has run, so info is filled when the limits are read.
    m_dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 350);
    EXPECT_EQ(info.ptMinTrackSize.y, 300);
    m_dialog.MoveWindow(0, 0, 700, 500);
    Pump();
    CRect client, picker;
    m_dialog.GetClientRect(&client);
    m_dialog.GetPicker()->GetWindowRect(&picker);
    m_dialog.ScreenToClient(&picker);
    // Measured from the client area, as the 700 x 500 includes the frame. The picker keeps 10
    // pixels at the left, top and bottom and leaves 120 at the right, where the Add button ends 20
    // short of the edge.
    EXPECT_EQ(picker, CRect(10, 10, client.right - 120, client.bottom - 10));
    CRect add;
    m_dialog.GetDlgItem(IDC_ADD_PHOTOS)->GetWindowRect(&add);
    m_dialog.ScreenToClient(&add);
    EXPECT_EQ(add.right, client.right - 20);
    EXPECT_EQ(add.top, picker.top);
}

} // namespace
