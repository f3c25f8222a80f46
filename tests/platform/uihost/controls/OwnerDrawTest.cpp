// Owner-drawn list boxes, combo boxes, buttons and report views: which measure and draw
// requests reach the parent, with the fields the platform fills, and their reflection to the
// control's own DrawItem and MeasureItem; the selections of multiple-selection list boxes.
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/uihost/controls/ComboDropDown.h"
#include "platform/uihost/controls/ListBox.h"
#include "platform/uihost/controls/ListCtrl.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/QtHost.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

namespace {

// As a namespace variable this is initialised, and UseQtHost thereby called, ahead of the tests
// that create windows.
const bool g_qt = TestSupport::UseQtHost();

// The template below repeats these ids as numbers, and the dialog compares against kVariable to
// choose its row heights, so the two must stay in step.
constexpr int kFixed = 100, kVariable = 101, kCombo = 102, kButton = 103, kReport = 104, kOther = 105, kTabbed = 106;

// The styles decide what each control asks for: a fixed list has one height for its rows, a
// variable one asks row by row, and list 101 lacks LBS_HASSTRINGS, so its items are bare values.
// Edit 105 is a place to keep the focus, and list 106 is drawn by the platform with tab stops.
const char kTemplate[] =
    "DIALOG 0 0 260 160 \"Owner draw\"\n"
    "CONTROL 100 ListBox \"\" 7 7 80 60 LBS_OWNERDRAWFIXED LBS_HASSTRINGS LBS_NOTIFY WS_TABSTOP\n"
    "CONTROL 101 ListBox \"\" 90 7 80 60 LBS_OWNERDRAWVARIABLE LBS_EXTENDEDSEL LBS_NOTIFY WS_TABSTOP\n"
    "CONTROL 102 ComboBox \"\" 175 7 80 12 CBS_DROPDOWNLIST CBS_OWNERDRAWFIXED CBS_HASSTRINGS WS_TABSTOP\n"
    "CONTROL 103 Button \"Link\" 175 30 60 14 BS_OWNERDRAW WS_TABSTOP\n"
    "CONTROL 104 SysListView32 \"\" 7 75 160 70 LVS_REPORT LVS_OWNERDRAWFIXED LVS_SHOWSELALWAYS WS_TABSTOP\n"
    "CONTROL 105 Edit \"\" 175 50 60 14 WS_TABSTOP\n"
    "CONTROL 106 ListBox \"\" 175 70 80 30 LBS_USETABSTOPS\n"
    "END\n";

// One request as the parent saw it; heights and widths stay 0 for draw requests.
struct Request {
    // WM_DRAWITEM or WM_MEASUREITEM; it tells which of the other fields were filled.
    UINT message = 0;
    // An item of -1, meaning no item, is held here as the largest unsigned value. Action and state
    // stay 0 for measure requests.
    UINT type = 0, id = 0, item = 0, action = 0, state = 0;
    RECT rect{};
    ULONG_PTR data = 0;
    UINT height = 0;
    // Written out because RECT has no equality operator of its own, so a defaulted comparison
    // would not work.
    bool operator==(const Request& other) const
    {
        return message == other.message && type == other.type && id == other.id && item == other.item &&
               action == other.action && state == other.state && EqualRect(&rect, &other.rect) && data == other.data &&
               height == other.height;
    }
};

// gtest uses this to print requests when a comparison fails. The item is printed as signed so that
// no item reads as -1, and the stream goes back to decimal after the state so the rectangle is not
// shown in hexadecimal.
std::ostream& operator<<(std::ostream& out, const Request& r)
{
    return out << (r.message == WM_DRAWITEM ? "draw" : "measure") << " type " << r.type << " id " << r.id << " item "
               << static_cast<int>(r.item) << " action " << r.action << " state 0x" << std::hex << r.state << std::dec
               << " rect (" << r.rect.left << "," << r.rect.top << "," << r.rect.right << "," << r.rect.bottom
               << ") data " << r.data << " height " << r.height;
}

// Used both to record requests and to write the expected ones, so the two sides fill the fields in
// the same way. Taking the item as an int lets a case write -1.
Request Draw(UINT type, UINT id, int item, UINT action, UINT state, RECT rect, ULONG_PTR data)
{
    return Request{WM_DRAWITEM, type, id, static_cast<UINT>(item), action, state, rect, data, 0};
}

// The counterpart for measure requests, with the rectangle left empty. The height is the owner's
// answer, not something the control sent.
Request Measure(UINT type, UINT id, int item, ULONG_PTR data, UINT height)
{
    return Request{WM_MEASUREITEM, type, id, static_cast<UINT>(item), 0, 0, RECT{}, data, height};
}

// The owner of the controls: it answers measure requests, records what it is asked, and then
// passes each message on so that the base class can hand it to the control's own object.
class OwnerDrawDialog : public CDialog {
public:
    std::vector<Request> requests;
    // Notification codes alone, in order of arrival, without the control they came from.
    std::vector<UINT> commands;
    // Once set it stays set, so a single check at the end of a test covers the requests before it.
    bool wrongWindow = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRAWITEM) {
            const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            requests.push_back(Draw(draw->CtlType, draw->CtlID, static_cast<int>(draw->itemID), draw->itemAction,
                                    draw->itemState, draw->rcItem, draw->itemData));
            // Checks what a Request does not keep: the window must be the dialog's control with
            // that id, there must be a DC to draw on, and wParam must repeat the id.
            wrongWindow |= draw->hwndItem != ::GetDlgItem(m_hWnd, static_cast<int>(draw->CtlID)) || draw->hDC == nullptr ||
                           wParam != draw->CtlID;
        } else if (message == WM_MEASUREITEM) {
            // Not const, unlike the draw case, because the answer is given by writing the height
            // into the structure.
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // The owner's answer: 20 pixels, or 10 and 2 more for each later variable row.
            measure->itemHeight = measure->CtlID == kVariable ? 10 + 2 * measure->itemID : 20;
            // Recorded after the height is written, so an expected request shows the answer too:
            // row 1 of the variable list has 10 + 2 * 1 = 12.
            requests.push_back(Measure(measure->CtlType, measure->CtlID, static_cast<int>(measure->itemID),
                                       measure->itemData, measure->itemHeight));
        } else if (message == WM_COMMAND && lParam != 0) {
            // The test on lParam above lets through only commands that come from a control, since
            // those of menus and accelerators carry no window.
            commands.push_back(HIWORD(wParam));
        }
        // The base class runs after the dialog's own answer, so a control with its own MeasureItem
        // can still overwrite the height. The reflection test depends on this order, getting 30
        // where the dialog wrote 10.
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// Fills the controls with known items and data, so that a request can be matched field by field.
// Its members are public for the lambdas in the case table, which reach them through an OwnerDraw
// reference.
class OwnerDraw : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(kTemplate)));
        // Keeps the requests made during creation, before items are added; the list of requests
        // itself is cleared at the end of SetUp.
        created = dialog.requests;
        for (const char16_t* text : {u"Alpha", u"Beta"})
            Send(kFixed, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Only Beta gets a value. Alpha keeps 0, so the data field tells the two rows apart in the
        // expected requests.
        Send(kFixed, LB_SETITEMDATA, 1, 41);
        for (const char16_t* text : {u"Pear", u"Fig"})
            Send(kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // The combo box does not sort, so Pear stays at index 0 and carries 52, while Fig has 0.
        Send(kCombo, CB_SETITEMDATA, 0, 52);
        CListCtrl* report = static_cast<CListCtrl*>(CWnd::FromHandle(Item(kReport)));
        // The widths of 100 and 50 add up to the 150 pixels that the report's rows are expected to
        // span.
        report->InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
        report->InsertColumn(1, u"Size", LVCFMT_LEFT, 50);
        // The last argument is the row's own value, returned as the data of its draw requests: 63
        // for the first row and 64 for the second.
        report->InsertItem(LVIF_TEXT | LVIF_PARAM, 0, u"One", 0, 0, 0, 63);
        report->InsertItem(LVIF_TEXT | LVIF_PARAM, 1, u"Two", 0, 0, 0, 64);
        dialog.ShowWindow(SW_SHOWNORMAL);
        ::SetFocus(Item(kOther));
        // With the dialog shown and the focus on the edit box, the first paints happen here and
        // their requests are then dropped. A test thus starts with no control under test focused.
        TestSupport::PumpMessages();
        dialog.requests.clear();
    }
    void TearDown() override { dialog.DestroyWindow(); }
    HWND Item(int id) { return ::GetDlgItem(dialog.m_hWnd, id); }
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessage(Item(id), message, wParam, lParam);
    }
    // Paints one control, after whatever else waited to be painted.
    void Paint(int id)
    {
        // Pending paints are flushed first and their requests dropped, and only then is the
        // control invalidated and updated at once. In another order, requests from earlier changes
        // would mix with those of this paint.
        TestSupport::PumpMessages();
        dialog.requests.clear();
        ::InvalidateRect(Item(id), nullptr, TRUE);
        ::UpdateWindow(Item(id));
    }
    // The client width, measured rather than fixed, since the template's units turn into pixels by
    // way of the font.
    int Width(int id)
    {
        RECT client{};
        ::GetClientRect(Item(id), &client);
        return client.right;
    }
    OwnerDrawDialog dialog;
    std::vector<Request> created;
};

TEST_F(OwnerDraw, ControlsAskTheirParentForRowHeightsAsTheyAreMadeAndFilled)
{
    // The variable list is absent because it has no rows to measure yet, and the button because it
    // has no row height to ask for.
    EXPECT_EQ(created, (std::vector<Request>{Measure(ODT_LISTBOX, kFixed, 0, 0, 20),
                                             Measure(ODT_COMBOBOX, kCombo, -1, 0, 20),
                                             Measure(ODT_COMBOBOX, kCombo, 0, 0, 20),
                                             Measure(ODT_LISTVIEW, kReport, 0, 0, 20),
                                             Measure(ODT_LISTVIEW, kReport, 0, 0, 20)}))
        << "fixed rows are measured once, a report view's as it gets its font and size; a combo box also "
           "measures its field";
    // A variable list without strings measures each row as it comes, with its data.
    EXPECT_EQ(Send(kVariable, LB_ADDSTRING, 0, 7001), 0);
    // The second row is asked for separately, with its own index and data. That is why the dialog
    // can answer 12 here after 10 for the first.
    EXPECT_EQ(Send(kVariable, LB_ADDSTRING, 0, 7002), 1);
    EXPECT_EQ(dialog.requests, (std::vector<Request>{Measure(ODT_LISTBOX, kVariable, 0, 7001, 10),
                                                     Measure(ODT_LISTBOX, kVariable, 1, 7002, 12)}));
    EXPECT_EQ(Send(kVariable, LB_GETITEMDATA, 1), 7002) << "without LBS_HASSTRINGS the item is its data";
    EXPECT_EQ(Send(kVariable, LB_GETTEXTLEN, 1), 0);
    RECT row{};
    // The rows are stacked by their own heights: row 0 takes 0 to 10, so row 1 runs from 10 to 22.
    ASSERT_EQ(Send(kVariable, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)), 1);
    EXPECT_EQ(row.top, 10);
    EXPECT_EQ(row.bottom, 22);
    EXPECT_EQ(Send(kFixed, LB_GETITEMHEIGHT, 0), 20);
    EXPECT_EQ(Send(kCombo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 20);
    RECT combo{};
    ::GetWindowRect(Item(kCombo), &combo);
    // The field was measured at 20, and the window is 6 pixels taller than its field.
    EXPECT_EQ(combo.bottom - combo.top, 26) << "the combo box fits its window to the measured field";
    // 15 lies between 10 and 22, so the point is in row 1. At 50 it is below the last row: the
    // answer then names the nearest item, 1, in the low word and has 1 in the high word for a
    // point outside.
    EXPECT_EQ(Send(kVariable, LB_ITEMFROMPOINT, 0, MAKELPARAM(3, 15)), 1);
    EXPECT_EQ(Send(kVariable, LB_ITEMFROMPOINT, 0, MAKELPARAM(3, 50)), MAKELONG(1, 1));
}

TEST_F(OwnerDraw, EachControlKindAsksForItsItemsWithThePlatformsFields)
{
    // The combo box's field is its client width less 16 pixels at the right; the expected field
    // rectangles end one pixel before that.
    const int list = Width(kFixed), field = Width(kCombo) - 16;
    RECT buttonRect{};
    ::GetClientRect(Item(kButton), &buttonRect);
    // The cases run on one dialog in this order and hand state on. Selecting row 1 makes it the
    // row that the focus draws, and the Up key then moves from it to row 0, which is still
    // selected in the disabled case. The 20-pixel rows follow from the dialog's answer, which puts
    // row 1 at 20 to 40.
    const struct {
        const char* what;
        std::function<void(OwnerDraw&)> act;
        std::vector<Request> expected;
    } cases[] = {
        {"a list box paints every row", [](OwnerDraw& t) { t.Paint(kFixed); },
         {Draw(ODT_LISTBOX, kFixed, 0, ODA_DRAWENTIRE, 0, RECT{0, 0, list, 20}, 0),
          Draw(ODT_LISTBOX, kFixed, 1, ODA_DRAWENTIRE, 0, RECT{0, 20, list, 40}, 41)}},
        {"a set selection draws the row that gained it", [](OwnerDraw& t) { t.Send(kFixed, LB_SETCURSEL, 1); },
         {Draw(ODT_LISTBOX, kFixed, 1, ODA_SELECT, ODS_SELECTED, RECT{0, 20, list, 40}, 41)}},
        {"the focus draws the focus row", [](OwnerDraw& t) { ::SetFocus(t.Item(kFixed)); },
         {Draw(ODT_LISTBOX, kFixed, 1, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS, RECT{0, 20, list, 40}, 41)}},
        {"a key moves the selection: the old row first",
         [](OwnerDraw& t) { t.Send(kFixed, WM_KEYDOWN, VK_UP); },
         {Draw(ODT_LISTBOX, kFixed, 1, ODA_SELECT, 0, RECT{0, 20, list, 40}, 41),
          Draw(ODT_LISTBOX, kFixed, 0, ODA_SELECT, ODS_SELECTED | ODS_FOCUS, RECT{0, 0, list, 20}, 0)}},
        {"a disabled list box draws its rows disabled",
         [](OwnerDraw& t) {
             ::SetFocus(t.Item(kOther));
             ::EnableWindow(t.Item(kFixed), FALSE);
             // Taking the focus away and disabling the list can draw rows of their own, so these
             // requests are dropped before the paint under test.
             t.dialog.requests.clear();
             t.Paint(kFixed);
             ::EnableWindow(t.Item(kFixed), TRUE);
         },
         {Draw(ODT_LISTBOX, kFixed, 0, ODA_DRAWENTIRE, ODS_SELECTED | ODS_DISABLED, RECT{0, 0, list, 20}, 0),
          Draw(ODT_LISTBOX, kFixed, 1, ODA_DRAWENTIRE, ODS_DISABLED, RECT{0, 20, list, 40}, 41)}},
        {"a combo box's field shows its selection", [](OwnerDraw& t) { t.Send(kCombo, CB_SETCURSEL, 1); t.Paint(kCombo); },
         {Draw(ODT_COMBOBOX, kCombo, 1, ODA_DRAWENTIRE, ODS_COMBOBOXEDIT, RECT{2, 2, field - 1, 24}, 0)}},
        {"a focused combo box's field is selected",
         [](OwnerDraw& t) { t.Send(kCombo, CB_SETCURSEL, 0); ::SetFocus(t.Item(kCombo)); t.dialog.requests.clear(); t.Paint(kCombo); },
         {Draw(ODT_COMBOBOX, kCombo, 0, ODA_DRAWENTIRE, ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS,
               RECT{2, 2, field - 1, 24}, 52)}},
        {"an empty selection is item -1", [](OwnerDraw& t) { ::SetFocus(t.Item(kOther)); t.Send(kCombo, CB_SETCURSEL, static_cast<WPARAM>(-1)); t.dialog.requests.clear(); t.Paint(kCombo); },
         {Draw(ODT_COMBOBOX, kCombo, -1, ODA_DRAWENTIRE, ODS_COMBOBOXEDIT, RECT{2, 2, field - 1, 24}, 0)}},
        {"the open list draws its rows, the hot one selected",
         [](OwnerDraw& t) {
             // The chosen entry is the one highlighted when the list opens, so Fig at row 1 is
             // expected as selected and Pear as plain.
             t.Send(kCombo, CB_SETCURSEL, 1);
             t.Send(kCombo, CB_SHOWDROPDOWN, TRUE);
             t.dialog.requests.clear();
             // The open list is a window of its own, so it has to be invalidated itself; painting
             // the combo box would redraw only the field. Its requests still carry the combo box's
             // type and id, which the expected values show.
             HWND popup = GetComboDropDown(t.Item(kCombo));
             ::InvalidateRect(popup, nullptr, TRUE);
             ::UpdateWindow(popup);
             t.Send(kCombo, CB_SHOWDROPDOWN, FALSE);
         },
         {Draw(ODT_COMBOBOX, kCombo, 0, ODA_DRAWENTIRE, 0, RECT{0, 0, Width(kCombo) + 0, 20}, 52),
          Draw(ODT_COMBOBOX, kCombo, 1, ODA_DRAWENTIRE, ODS_SELECTED, RECT{0, 20, Width(kCombo) + 0, 40}, 0)}},
        {"a button paints whole", [](OwnerDraw& t) { t.Paint(kButton); },
         {Draw(ODT_BUTTON, kButton, 0, ODA_DRAWENTIRE, 0, buttonRect, 0)}},
        {"a press takes the focus, then pushes",
         [](OwnerDraw& t) { t.Send(kButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3)); },
         {Draw(ODT_BUTTON, kButton, 0, ODA_FOCUS, ODS_FOCUS, buttonRect, 0),
          Draw(ODT_BUTTON, kButton, 0, ODA_SELECT, ODS_SELECTED | ODS_FOCUS, buttonRect, 0)}},
        {"the release lets go", [](OwnerDraw& t) { t.Send(kButton, WM_LBUTTONUP, 0, MAKELPARAM(3, 3)); },
         {Draw(ODT_BUTTON, kButton, 0, ODA_SELECT, ODS_FOCUS, buttonRect, 0)}},
        {"a disabled button", [](OwnerDraw& t) { ::EnableWindow(t.Item(kButton), FALSE); t.dialog.requests.clear(); t.Paint(kButton); },
         {Draw(ODT_BUTTON, kButton, 0, ODA_DRAWENTIRE, ODS_DISABLED, buttonRect, 0)}},
        {"a report view draws its rows under the header, the columns' width",
         [](OwnerDraw& t) {
             // The report view does not have the focus here; LVS_SHOWSELALWAYS keeps the selected
             // row drawn as selected all the same. The header takes the first 20 pixels, so row 0
             // starts at 20 and row 1 at 40.
             static_cast<CListCtrl*>(CWnd::FromHandle(t.Item(kReport)))->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
             t.Paint(kReport);
         },
         {Draw(ODT_LISTVIEW, kReport, 0, ODA_DRAWENTIRE, 0, RECT{0, 20, 150, 40}, 63),
          Draw(ODT_LISTVIEW, kReport, 1, ODA_DRAWENTIRE, ODS_SELECTED, RECT{0, 40, 150, 60}, 64)}},
        {"the focused row of a focused report view",
         [](OwnerDraw& t) {
             ::SetFocus(t.Item(kReport));
             // The focused row and the selected row are made different on purpose: row 0 must
             // carry the focus state alone and row 1 the selected state alone.
             static_cast<CListCtrl*>(CWnd::FromHandle(t.Item(kReport)))->SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
             t.dialog.requests.clear();
             t.Paint(kReport);
         },
         {Draw(ODT_LISTVIEW, kReport, 0, ODA_DRAWENTIRE, ODS_FOCUS, RECT{0, 20, 150, 40}, 63),
          Draw(ODT_LISTVIEW, kReport, 1, ODA_DRAWENTIRE, ODS_SELECTED, RECT{0, 40, 150, 60}, 64)}},
    };
    for (const auto& c : cases) {
        // Drops requests left from the case before; each action may clear again after its own
        // preparations, so that just its last step is compared.
        dialog.requests.clear();
        c.act(*this);
        EXPECT_EQ(dialog.requests, c.expected) << c.what;
    }
    // Checked once after the loop, as the flag gathers over the whole table.
    EXPECT_FALSE(dialog.wrongWindow) << "each request names its control, its window and a DC";
}

// Control classes that draw their own items, as the program's owner-drawn controls do.
class DrawingList : public CListBox {
public:
    std::vector<UINT> drawn, measured;
    void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(draw->itemID); }
    // The 30 differs from the 10 that the dialog writes for this row, so the resulting height
    // shows whose answer was used.
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override
    {
        measured.push_back(measure->itemID);
        measure->itemHeight = 30;
    }
};

class DrawingCombo : public CComboBox {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(draw->itemID); }
};

class DrawingButton : public CButton {
public:
    // Keeps the actions instead of item numbers, because a button has a single item and its number
    // would say nothing.
    std::vector<UINT> actions;
    void DrawItem(LPDRAWITEMSTRUCT draw) override { actions.push_back(draw->itemAction); }
};

class DrawingReport : public CListCtrl {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(draw->itemID); }
};

TEST_F(OwnerDraw, RequestsReachTheControlsOwnDrawItemAndMeasureItem)
{
    DrawingList list;
    DrawingCombo combo;
    DrawingButton button;
    DrawingReport report;
    // The windows already exist, so each object is attached to its control here. From then on a
    // request arriving at the dialog can be passed to the object's own override.
    ASSERT_TRUE(list.SubclassDlgItem(kVariable, &dialog));
    ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &dialog));
    ASSERT_TRUE(button.SubclassDlgItem(kButton, &dialog));
    ASSERT_TRUE(report.SubclassDlgItem(kReport, &dialog));
    // The list had no rows when it was attached, so this first row is measured through the
    // override. The other controls were measured during creation, before they had their objects.
    EXPECT_EQ(list.AddString(u"x"), 0);
    EXPECT_EQ(list.measured, std::vector<UINT>{0});
    EXPECT_EQ(list.GetItemHeight(0), 30) << "the control's answer is the row height";
    // Attaching and adding a row can leave paints waiting. They are delivered and the records
    // cleared, so the checks below count one paint of each control.
    TestSupport::PumpMessages();
    list.drawn.clear();
    combo.drawn.clear();
    button.actions.clear();
    report.drawn.clear();
    Paint(kVariable);
    Paint(kCombo);
    Paint(kButton);
    Paint(kReport);
    EXPECT_EQ(list.drawn, std::vector<UINT>{0});
    // The combo box has no selection, so its field is drawn as item -1.
    EXPECT_EQ(combo.drawn, std::vector<UINT>{static_cast<UINT>(-1)});
    EXPECT_EQ(button.actions, std::vector<UINT>{ODA_DRAWENTIRE});
    // A report view asks for each row separately, from the top down.
    EXPECT_EQ(report.drawn, (std::vector<UINT>{0, 1}));
    // The objects are locals and end before TearDown destroys the dialog, so they let go of the
    // windows while these still exist.
    list.UnsubclassWindow();
    combo.UnsubclassWindow();
    button.UnsubclassWindow();
    report.UnsubclassWindow();
}

TEST_F(OwnerDraw, ExtendedSelectionFollowsClicksWithControlAndShift)
{
    for (int i = 0; i < 5; ++i)
        Send(kVariable, LB_ADDSTRING, 0, 100 + i);
    // Rows are 10, 12, 14, ... high; these points lie in rows 0, 2 and 3.
    const LPARAM row0 = MAKELPARAM(3, 5), row2 = MAKELPARAM(3, 30), row3 = MAKELPARAM(3, 45);
    // Returns the selected rows in ascending order, from at most 8. LB_ERR is negative, so the
    // count is held at 0 or more to keep the end of the copied range from falling before its
    // start.
    auto selected = [&] {
        int items[8] = {};
        const int count = static_cast<int>(Send(kVariable, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)));
        return std::vector<int>(items, items + std::max(count, 0));
    };
    // Each click builds on the selection and anchor left by the last. Row tops are 0, 10, 22, 36
    // and 52, so y 5, 30 and 45 hit rows 0, 2 and 3. The Ctrl click on row 0 moves the anchor
    // there, so Shift on row 3 takes 0 to 3. The Ctrl click on row 2 deselects it, yet the caret
    // still moves to it.
    const struct {
        const char* what;
        WPARAM keys;
        LPARAM at;
        std::vector<int> expected;
        int caret;
    } cases[] = {
        {"a click selects one row", MK_LBUTTON, row2, {2}, 2},
        {"Ctrl adds a row", MK_LBUTTON | MK_CONTROL, row0, {0, 2}, 0},
        {"Shift takes the range from the anchor", MK_LBUTTON | MK_SHIFT, row3, {0, 1, 2, 3}, 3},
        {"Ctrl removes a row", MK_LBUTTON | MK_CONTROL, row2, {0, 1, 3}, 2},
        {"a plain click starts again", MK_LBUTTON, row0, {0}, 0},
    };
    for (const auto& c : cases) {
        dialog.commands.clear();
        Send(kVariable, WM_LBUTTONDOWN, c.keys, c.at);
        EXPECT_EQ(selected(), c.expected) << c.what;
        EXPECT_EQ(Send(kVariable, LB_GETCARETINDEX), c.caret) << c.what;
        // Only the last command is compared, since the first click can also report the arrival of
        // the focus before the change.
        EXPECT_EQ(dialog.commands.back(), static_cast<UINT>(LBN_SELCHANGE)) << c.what;
    }
    // An index of -1 applies the state to every row, which the count of 5 confirms.
    EXPECT_EQ(Send(kVariable, LB_SETSEL, TRUE, -1), 0);
    EXPECT_EQ(Send(kVariable, LB_GETSELCOUNT), 5);
    // Leaves rows 0, 1, 2 and 4 selected, the state that the deletion at the end starts from.
    EXPECT_EQ(Send(kVariable, LB_SETSEL, FALSE, 3), 0);
    EXPECT_EQ(Send(kVariable, LB_GETSEL, 3), 0);
    EXPECT_EQ(Send(kVariable, LB_GETSEL, 4), 1);
    // The two kinds of list refuse each other's message with LB_ERR instead of treating it as
    // their own.
    EXPECT_EQ(Send(kVariable, LB_SETCURSEL, 1), LB_ERR) << "a multiple-selection list has no single selection";
    EXPECT_EQ(Send(kFixed, LB_SETSEL, TRUE, 0), LB_ERR) << "and a single-selection list no selected states";
    EXPECT_EQ(Send(kVariable, LB_GETSEL, 9), LB_ERR);
    // Removing the selected row 0 moves the others up by one, so 1, 2 and 4 become 0, 1 and 3.
    Send(kVariable, LB_DELETESTRING, 0);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 3})) << "selected states go with their rows";
}

// The combo box's parent here is the dialog; the colour request goes to the combo box itself,
// whose owner may take the list's window over and read it as a list box.
class ListTakingCombo : public CComboBox {
public:
    // The window named by the latest colour request, or null if none has come.
    HWND list = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message's lParam is the list's window, which is how the owner of a combo box gets
        // hold of it. The message is then handled as usual.
        if (message == WM_CTLCOLORLISTBOX)
            list = reinterpret_cast<HWND>(lParam);
        return CComboBox::WindowProc(message, wParam, lParam);
    }
};

TEST_F(OwnerDraw, AnOpenComboListAsksForItsColoursAndAnswersAsAListBox)
{
    ListTakingCombo combo;
    ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &dialog));
    // Selected before the list opens, so that the open list has a current row to report.
    combo.SetCurSel(1);
    combo.ShowDropDown(TRUE);
    HWND popup = GetComboDropDown(combo.m_hWnd);
    ASSERT_NE(popup, nullptr);
    ::InvalidateRect(popup, nullptr, TRUE);
    ::UpdateWindow(popup);
    // The paint forced just above makes the list ask for its colours, and the window it names must
    // be the one that is open.
    EXPECT_EQ(combo.list, popup);
    CListBox list;
    // The list's window is wrapped as an ordinary list box, so the calls below reach it as list
    // box messages and not through the combo box.
    ASSERT_TRUE(list.Attach(popup));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetCurSel(), 1);
    // The entry's value was set through the combo box in SetUp and is read here through its list,
    // so both give the same data.
    EXPECT_EQ(list.GetItemData(0), 52u);
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(text, CString(u"Fig"));
    // The rows of the open list have the height the dialog gave for the combo box, so row 1 starts
    // at 20.
    EXPECT_EQ(list.GetItemHeight(0), 20);
    RECT row{};
    EXPECT_EQ(list.GetItemRect(1, &row), 1);
    EXPECT_EQ(row.top, 20);
    EXPECT_EQ(list.GetSel(1), 1);
    EXPECT_EQ(list.GetItemRect(5, &row), LB_ERR);
    // The wrapper lets go of the window before the combo box closes its list, and before the
    // wrapper itself goes out of scope.
    list.Detach();
    combo.ShowDropDown(FALSE);
    combo.UnsubclassWindow();
}

TEST_F(OwnerDraw, TabsMoveTheTextAfterThemToTheListsTabStops)
{
    HWND tabbed = Item(kTabbed);
    ::SendMessage(tabbed, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"A\tB"));
    // The average character width of the list's font. Tab stops are given in dialog units, and
    // four of these make one such width.
    const int unit = GetDialogBaseUnitsOfFont(reinterpret_cast<HFONT>(::SendMessage(tabbed, WM_GETFONT, 0, 0))).cx;
    TestSupport::TestFolder folder;
    // The leftmost dark column right of the first letter: where the text after the tab begins.
    auto secondColumn = [&](int stop) {
        // The stop is given in dialog units, and the single entry is passed with a count of 1.
        const int stops[] = {stop};
        EXPECT_EQ(::SendMessage(tabbed, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)), TRUE);
        // The drawn position can be read only from pixels, so the list is saved as a picture in
        // the temporary folder; the second call writes over the first picture.
        const std::string path = (folder.Path() / "tabs.png").string();
        ::UpdateWindow(tabbed);
        EXPECT_TRUE(SaveWindowImage(tabbed, path.c_str()));
        const QImage image(QString::fromStdString(path));
        bool gap = false;
        // Starts at 3 and stops 2 short of the right side, so the control's frame is not taken for
        // text.
        for (int x = 3; x < image.width() - 2; ++x) {
            bool dark = false;
            // Looks only at the top of the list, where its single row is. One dark pixel is enough
            // to make a column dark.
            for (int y = 2; y < 14; ++y)
                dark = dark || qGray(image.pixel(x, y)) < 100;
            if (!dark)
                gap = true;
            else if (gap && x > 8)
                return x;
        }
        // No second piece of text was found; -1 is far from either expected position, so the
        // comparison fails.
        return -1;
    };
    const int near = secondColumn(20), far = secondColumn(40);
    // With an average width of 6, the stop at 20 gives 2 + 20 * 6 / 4 = 32 and the one at 40 gives
    // 62. The tolerance of 2 pixels leaves room for where the letter's dark part begins.
    EXPECT_NEAR(near, 2 + 20 * unit / 4, 2);
    EXPECT_NEAR(far, 2 + 40 * unit / 4, 2);
    EXPECT_EQ(::SendMessage(Item(kFixed), LB_SETTABSTOPS, 0, 0), FALSE) << "only a list with LBS_USETABSTOPS has stops";
}

} // namespace
