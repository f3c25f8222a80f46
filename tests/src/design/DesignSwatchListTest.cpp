// The design category list: its rows placed from the design library's keys, the scroll bars its
// width asks for, the keys and clicks that pick, open and close categories, the wheel, and the
// category helpers the flyout and "Choose Theme" share.
#include "outside/burn/RegistryKeyTree.h"
#include "outside/ui/MouseWheel.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/ScrollBars.h"
#include "src/design/editing/XmlDesignCategories.h"
#include "src/design/editing/XmlDesignSwatchList.h"
#include "src/design/model/XmlDesignPagePreserve.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/DesignCanvasFrame.h"

#include <QCursor>

namespace {

// The call runs while the program's static objects are set up, so it has been made before the
// first case builds its fixture.
const bool g_qt = TestSupport::UseQtHost();

// Travel gets the sub-categories Europe (with Rome) and Far East: rows Family, Travel, Europe, Rome,
// Far East once all are open.
const char* const kNestedKeys = R"(
[Software\Orvel\Lumivault\6.0\XmlDesign\Templates\Photo Albums\Travel\Europe]
"Path"=sz:"design/Templates/Photo Album/Travel"
"Type"=dword:1024
[Software\Orvel\Lumivault\6.0\XmlDesign\Templates\Photo Albums\Travel\Europe\Rome]
"Path"=sz:"design/Templates/Photo Album/Travel"
"Type"=dword:1024
[Software\Orvel\Lumivault\6.0\XmlDesign\Templates\Photo Albums\Travel\Far East]
"Path"=sz:"design/Templates/Photo Album/Travel"
"Type"=dword:1024
)";

} // namespace

// SetUp prepares the library and the frame but no list, so each case calls Show with the size it
// needs. Cases then either call the list directly or go through Input, which posts a message and
// pumps until it has been handled, so results can be read on the next line.
class DesignSwatchListTest : public DesignLibraryFixture {
protected:
    void SetUp() override
    {
        // The nested sections go in front of the Photocards section and its header is put back
        // behind them, so that section's own values still follow the right header. kNestedKeys
        // starts and ends with a line break, which keeps the headers on lines of their own.
        UseCopy([](const std::filesystem::path&, std::string& hive) {
            const std::string travel = "[Software\\Orvel\\Lumivault\\6.0\\XmlDesign\\Templates\\Photocards]";
            Replace(hive, travel, std::string(kNestedKeys) + travel);
        });
        frame = std::make_unique<TestSupport::DesignCanvasFrame>();
        // A fatal failure in SetUp skips the test body but not TearDown, which is why TearDown has
        // to cope with a list that was never made.
        ASSERT_TRUE(frame->prepared);
        XmlDesignPagePreserve preserve;
        frame->wizard->FlowTemplate(u"Family Album", preserve);
        // Guards GetPageAt(0) on the next line. The active page is set last because it must be one
        // of the pages the template has just made.
        ASSERT_GT(frame->wizard->GetPageCount(), 0);
        frame->wizard->SetActivePage(frame->wizard->GetPageAt(0));
    }
    void TearDown() override
    {
        // The key state is put back here too, so a case that ends while the button counts as down
        // leaves nothing pressed for the next one.
        SetKeyDown(VK_LBUTTON, false);
        // The list is a child window of frame->parent, so its window and then the object go before
        // the frame.
        if (list && list->GetSafeHwnd() != nullptr)
            list->DestroyWindow();
        list.reset();
        frame.reset();
    }
    // Replaces the list object, so a case that calls this a second time destroys the old window
    // first. The messages are pumped at the end so that work posted during creation and filling is
    // done before the case looks at the list.
    void Show(CSize size, int kind = DesignSwatchTemplates)
    {
        list = std::make_unique<XmlDesignSwatchList>();
        ASSERT_TRUE(list->Create(&frame->parent, CRect(CPoint(0, 0), size), XmlDesignSwatchList::FlyoutControlId));
        list->Populate(kind);
        TestSupport::PumpMessages();
    }
    // Finds a row by its text, whether or not its parents are open. The walk is depth first with a
    // stack: children are pushed last to first, so the first child is popped next and rows are met
    // in display order, here Family, Travel, Europe, Rome, Far East. With equal names the first in
    // that order wins; with no match the case fails and gets null.
    XmlDesignSwatchListItem* Row(const char16_t* name) const
    {
        std::vector<XmlDesignSwatchListItem*> pending;
        for (int i = list->GetItemCount() - 1; i >= 0; --i)
            pending.push_back(list->GetItem(i));
        while (!pending.empty()) {
            XmlDesignSwatchListItem* row = pending.back();
            pending.pop_back();
            if (row->GetText() == CString(name))
                return row;
            for (int i = row->GetChildCount() - 1; i >= 0; --i)
                pending.push_back(row->GetChild(i));
        }
        ADD_FAILURE() << "no row";
        return nullptr;
    }
    // Rome is shown only when both Travel and Europe are open; Far East needs Travel alone.
    void OpenAll()
    {
        list->Expand(Row(u"Travel"));
        list->Expand(Row(u"Europe"));
    }
    // Sends one message the way the host would deliver it: position in client coordinates in
    // lParam, the same point in screen coordinates in pt, and a time stamp. Key messages carry no
    // position, so their lParam is 0.
    void Input(UINT message, CPoint client, WPARAM flags = 0)
    {
        MSG msg{};
        msg.hwnd = list->GetSafeHwnd();
        msg.message = message;
        msg.wParam = flags;
        msg.lParam = message == WM_KEYDOWN ? 0 : MAKELPARAM(client.x, client.y);
        // Messages are a full second apart, more than the usual double-click time of 500 ms, so
        // two clicks in a row on one spot stay two single clicks.
        m_now += 1000;
        msg.time = static_cast<DWORD>(m_now);
        POINT screen = client;
        ::ClientToScreen(list->GetSafeHwnd(), &screen);
        msg.pt = screen;
        // The real cursor goes to the same point, so code that asks for the cursor position agrees
        // with the message.
        QCursor::setPos(screen.x, screen.y);
        PostInputMessage(msg);
        TestSupport::PumpMessages();
    }
    void Key(UINT key) { Input(WM_KEYDOWN, CPoint(0, 0), key); }
    CPoint TextCentre(XmlDesignSwatchListItem* row) const { return Centre(row, list->GetTextBox(row)); }
    CPoint GlyphCentre(XmlDesignSwatchListItem* row) const { return Centre(row, list->GetGlyphBox(row)); }
    // Text and glyph boxes are relative to their row's top left corner, while the row's rectangle
    // is in scrollable content coordinates. The row is therefore converted to client coordinates
    // first and the box shifted by the result. In an unscrolled list Travel's row starts at (0,
    // 28), so a box with left 14 and top 0 starts at client (14, 28).
    CPoint Centre(XmlDesignSwatchListItem* row, CRect part) const
    {
        const CRect place = list->LogicalToClient(row->GetRect());
        part.OffsetRect(place.left, place.top);
        return part.CenterPoint();
    }
    // The move comes first so that the list has seen the pointer at this point before the press.
    // The release carries no MK_LBUTTON because the button is already up by then.
    void Click(CPoint point)
    {
        Input(WM_MOUSEMOVE, point);
        Input(WM_LBUTTONDOWN, point, MK_LBUTTON);
        Input(WM_LBUTTONUP, point);
    }
    // Counts over all hints gathered so far; a case that wants only the hints of one action clears
    // frame->hints just before it.
    int Count(int hintId) const
    {
        return static_cast<int>(std::count_if(frame->hints.begin(), frame->hints.end(),
                                               [hintId](const auto& hint) { return hint.id == hintId; }));
    }

    std::unique_ptr<TestSupport::DesignCanvasFrame> frame;
    std::unique_ptr<XmlDesignSwatchList> list;
    // Message clock in milliseconds. It only moves forward within a case, and the first message is
    // stamped 101000.
    ULONGLONG m_now = 100000;
};

TEST_F(DesignSwatchListTest, RowsAre22HighEvery23PixelsFromY5IndentedByDepthAndEndAtOneRightEdge)
{
    Show(CSize(165, 300));
    // Only top-level rows count as items; Europe, Rome and Far East are reached through Travel's
    // children.
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItem(0)->GetText(), CString(u"Family"));
    EXPECT_EQ(Row(u"Europe")->GetRect(), CRect(0, 0, 0, 0)) << "hidden while Travel is closed";
    OpenAll();
    const struct {
        const char16_t* name;
        int depth;
    } rows[] = {{u"Family", 0}, {u"Travel", 0}, {u"Europe", 1}, {u"Rome", 2}, {u"Far East", 1}};
    for (int i = 0; i < 5; ++i) {
        // Depth moves only the left edge, by 3 pixels a level. Rome is row 3 at depth 2, so it is
        // expected at left 6, top 5 + 69 = 74, bottom 96, and still right 165.
        const CRect rect = Row(rows[i].name)->GetRect();
        EXPECT_EQ(rect, CRect(3 * rows[i].depth, 5 + 23 * i, 165, 5 + 23 * i + 22)) << i;
    }
    // The last of the five rows ends at 5 + 92 + 22 = 119, and the same 5 pixel margin as at the
    // top follows, which gives 124.
    EXPECT_EQ(list->GetContentRect().bottom, 5 + 23 * 4 + 22 + 5);
    // The text box ends before the glyph, the glyph 2 pixels inside the row's right edge.
    XmlDesignSwatchListItem* travel = Row(u"Travel");
    // The glyph box is relative to the row, so it is compared with the row's width and not its
    // right edge: 165 - 2 = 163 here.
    EXPECT_EQ(list->GetGlyphBox(travel).right, travel->GetRect().Width() - 2);
    EXPECT_EQ(list->GetTextBox(travel).left, 14);
    EXPECT_EQ(list->GetTextBox(travel).right, list->GetGlyphBox(travel).left - 4);
}

TEST_F(DesignSwatchListTest, AHorizontalBarShowsOnlyWhenTheListIsNarrowerThanItsTextColumnNeeds)
{
    // 142 and 141 sit on either side of the switch, so a shift of one pixel in the needed width
    // fails the case. The height of 300 leaves plenty of room for the two closed rows, which keeps
    // the vertical bar out of the picture.
    for (const auto& c : {std::pair{165, false}, std::pair{142, false}, std::pair{141, true}, std::pair{120, true}}) {
        Show(CSize(c.first, 300));
        EXPECT_EQ((list->GetStyle() & WS_HSCROLL) != 0, c.second) << c.first;
        EXPECT_EQ(list->GetStyle() & WS_VSCROLL, 0u) << c.first;
        EXPECT_GE(list->GetTextWidth(), XmlDesignSwatchList::MinTextWidth);
        // Show replaces the list object on the next round, so this window has to be gone first.
        list->DestroyWindow();
    }
}

TEST_F(DesignSwatchListTest, KeysWalkTheShownRowsAndEachNewSelectionIsAnnouncedOnce)
{
    Show(CSize(165, 300));
    OpenAll();
    struct Case {
        const char16_t* from; // null: no selection
        UINT key;
        const char16_t* to;
        const char* what;
    };
    // Each case starts from a selection set directly, with all five rows shown. End from Family
    // expects Travel, the last top-level row, although Far East is shown below it.
    for (const Case& c : {Case{nullptr, VK_DOWN, u"Family", "Down without a selection takes the first row"},
                          Case{u"Far East", VK_DOWN, u"Far East", "Down on the last shown row keeps it"},
                          Case{u"Family", VK_UP, u"Family", "Up on the first row keeps it"},
                          Case{u"Europe", VK_UP, u"Travel", "Up on a first child takes its parent"},
                          Case{u"Far East", VK_UP, u"Rome", "Up goes to the last shown row above"},
                          Case{u"Rome", VK_DOWN, u"Far East", "Down leaves a last child for the next branch"},
                          Case{u"Rome", VK_HOME, u"Family", "Home"}, Case{u"Family", VK_END, u"Travel", "End"},
                          Case{u"Far East", VK_ESCAPE, u"Far East", "Escape"}}) {
        list->SetSelection(c.from != nullptr ? Row(c.from) : nullptr);
        // Cleared after SetSelection, so that a hint sent by setting up the case is not counted as
        // the key's.
        frame->hints.clear();
        Key(c.key);
        EXPECT_EQ(list->GetSelection(), Row(c.to)) << c.what;
        // One hint of each kind is expected if the selection moved and none if it stayed: Up from
        // Europe to Travel gives 1, Up on Family gives 0.
        const int announced = list->GetSelection() != (c.from != nullptr ? Row(c.from) : nullptr) ? 1 : 0;
        EXPECT_EQ(Count(HintXmlDesignSwatchListSelection), announced) << c.what;
        EXPECT_EQ(Count(HintXmlDesignSwatchListEnsureVisible), announced) << c.what;
    }
}

TEST_F(DesignSwatchListTest, LeftClosesAnOpenRowInPlaceAndClosingAnAncestorOfTheSelectionSelectsIt)
{
    Show(CSize(165, 300));
    OpenAll();
    list->SetSelection(Row(u"Europe"));
    // The keys build on each other: the first Left closes Europe, the second moves to Travel, the
    // third closes Travel. Each step relies on the state the one before left behind.
    Key(VK_LEFT);
    EXPECT_FALSE(Row(u"Europe")->IsExpanded());
    EXPECT_EQ(list->GetSelection(), Row(u"Europe")) << "closing does not move";
    Key(VK_LEFT);
    EXPECT_EQ(list->GetSelection(), Row(u"Travel")) << "a closed row moves up";
    Key(VK_LEFT);
    EXPECT_FALSE(Row(u"Travel")->IsExpanded());
    Key(VK_RIGHT);
    EXPECT_TRUE(Row(u"Travel")->IsExpanded());
    EXPECT_EQ(list->GetSelection(), Row(u"Travel")) << "opening does not move";
    Key(VK_RIGHT);
    EXPECT_EQ(list->GetSelection(), Row(u"Europe")) << "an open row moves down";

    // Europe is still closed from the first Left, so it is opened again to show Rome. The
    // selection then lies two levels below the row that is closed, and still only one selection
    // hint may come.
    list->Expand(Row(u"Europe"));
    list->SetSelection(Row(u"Rome"));
    frame->hints.clear();
    list->Collapse(Row(u"Travel"));
    EXPECT_EQ(list->GetSelection(), Row(u"Travel"));
    ASSERT_EQ(Count(HintXmlDesignSwatchListSelection), 1);
    // Reads the last hint recorded, so this also relies on the selection hint being the final one
    // that Collapse sends.
    EXPECT_EQ(frame->hints.back().receivers, HintReceiverTags);
    EXPECT_EQ(frame->wizard->GetModified(), 0) << "choosing a category changes nothing of the design";
}

TEST_F(DesignSwatchListTest, AClickOnANameSelectsItAGlyphClickOnlyOpensOrClosesAndADraggedPressDoesNothing)
{
    Show(CSize(165, 300));
    // The pointer is used again after the row has been opened, so the row object has to outlive
    // opening and closing.
    XmlDesignSwatchListItem* travel = Row(u"Travel");
    Click(TextCentre(Row(u"Family")));
    EXPECT_EQ(list->GetSelection(), Row(u"Family"));
    Click(GlyphCentre(travel));
    EXPECT_TRUE(travel->IsExpanded());
    EXPECT_EQ(list->GetSelection(), Row(u"Family")) << "the glyph keeps the selection";
    // Far East can be clicked only because the glyph click before has opened Travel.
    Click(TextCentre(Row(u"Far East")));
    EXPECT_EQ(list->GetSelection(), Row(u"Far East"));

    // Pressed on Europe's expand glyph, released on Travel's collapse glyph.
    const CPoint europe = GlyphCentre(Row(u"Europe"));
    Input(WM_MOUSEMOVE, europe);
    Input(WM_LBUTTONDOWN, europe, MK_LBUTTON);
    // The key state is separate from the messages: it is set once the press has been handled and
    // cleared before the release is sent, so state and message flags agree during the drag.
    SetKeyDown(VK_LBUTTON, true);
    const CPoint collapse = GlyphCentre(travel);
    Input(WM_MOUSEMOVE, collapse, MK_LBUTTON);
    SetKeyDown(VK_LBUTTON, false);
    Input(WM_LBUTTONUP, collapse);
    EXPECT_TRUE(travel->IsExpanded());
    EXPECT_FALSE(Row(u"Europe")->IsExpanded());
    EXPECT_EQ(list->GetSelection(), Row(u"Far East"));
    // Shows that the tracker did follow the pointer to Travel's glyph, so Travel stayed open
    // because the press began elsewhere and not because the release missed the glyph.
    EXPECT_EQ(list->GetHitTracker()->GetHitKind(), XmlDesignSwatchListHitTestTracker::HitCollapseGlyph);
}

TEST_F(DesignSwatchListTest, TwoWheelNotchesUpScroll46PixelsAndEnsureVisibleMovesTheLeast)
{
    // With all rows open the content is 124 pixels high, so a list 60 high has to scroll.
    Show(CSize(165, 60));
    OpenAll();
    const HWND window = list->GetSafeHwnd();
    ASSERT_NE(list->GetStyle() & WS_VSCROLL, 0u);
    list->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    const int bottom = GetScrollPos(window, SB_VERT);
    // The position must be above 46, or two notches would stop at the top and the distance could
    // not be measured.
    ASSERT_GT(bottom, 46);
    // Wheel messages carry their position in screen coordinates, unlike the other mouse messages.
    CPoint screen(50, 20);
    list->ClientToScreen(&screen);
    EXPECT_EQ(list->SendMessage(XmlDesignSwatchList::WheelQueryMessage, 0, 0), 1);
    // 240 is two notches of 120, and a positive value means up. One notch moves one row step of 23
    // pixels, so the position falls by 46.
    list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(GetScrollPos(window, SB_VERT), bottom - 46);

    list->EnsureVisible(Row(u"Family"));
    // Scrolling up stops as soon as the row's top edge shows. Family starts at 5, so the position
    // is 5 and not 0.
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 5);
    list->EnsureVisible(Row(u"Far East"));
    CRect client;
    list->GetClientRect(&client);
    // Scrolling down stops as soon as the row's bottom edge shows. Far East ends at 119, so a
    // client area 60 high gives 119 - 60 = 59.
    EXPECT_EQ(GetScrollPos(window, SB_VERT), Row(u"Far East")->GetRect().bottom - client.Height());
}

TEST_F(DesignSwatchListTest, LayoutCategoriesComeFromThePageTemplateAndTheDesignKindsThemesFromTheWizard)
{
    Show(CSize(165, 300), DesignSwatchLayouts);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItem(0)->GetText(), CString(u"Album Pages"));
    ASSERT_NE(list->GetLayoutTree(), nullptr);
    list->DestroyWindow();
    Show(CSize(165, 300), DesignSwatchBackgrounds);
    EXPECT_EQ(list->GetItemCount(), 0) << "backgrounds are never listed";

    // A text left over from before shows that the name is emptied when there is no single
    // category; here Family and Travel make two.
    CString name = u"stale";
    EXPECT_FALSE(HasSingleCategory(DesignSwatchTemplates, name));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_TRUE(HasSingleCategory(DesignSwatchLayouts, name));
    EXPECT_EQ(name, CString(u"Album Pages"));
    EXPECT_FALSE(HasSingleCategory(DesignSwatchBackgrounds, name)) << "Pictures and Colours";
    // The name still held "Album Pages" from the successful call, so this checks the clearing a
    // second time.
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_FALSE(HasSingleCategory(0, name));
    EXPECT_EQ(ActivePageDesignName(DesignSwatchTemplates), CString(u"Family Album"));
}
