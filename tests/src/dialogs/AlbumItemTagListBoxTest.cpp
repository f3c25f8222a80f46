// The tag list of the item properties: a tag that only some of the selected items carry is drawn
// faded, the selected tags are read back in the list's order, and a plain click selects one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/dialogs/AlbumItemTagListBox.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DeviceCanvas.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

// A list whose photowell has `selected` items selected.
class CountedTagList : public AlbumItemTagListBox {
public:
    // Each case sets this before it draws. Left at 0 it gives the list the count it would have
    // without a photowell.
    int selected = 0;

protected:
    // Supplies the total that a tag's entry in tagUseCounts is measured against: 2 uses with 3
    // selected items mean a faded tag, 3 uses a full one.
    int GetSelectedItemCount() const override { return selected; }
};

// The colour 45 % of the way from one colour to the other, worked out channel by channel.
COLORREF Towards(COLORREF from, COLORREF to)
{
    // The added 0.5 rounds, because the cast cuts off the fraction. From 255 to 0 the sum is 255 -
    // 114.75 + 0.5 = 140.75, giving 140; from 0 to 255 it is 115.25, giving 115.
    auto channel = [&](int shift) {
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        return static_cast<int>(a + (b - a) * 0.45 + 0.5);
    };
    return RGB(channel(0), channel(8), channel(16));
}

// The largest difference in a single channel, not a sum: RGB(10, 20, 30) and RGB(12, 20, 25) are 5
// apart.
int Distance(COLORREF a, COLORREF b)
{
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

struct Drawn {
    COLORREF background;
    COLORREF text; // the pixel that lies farthest from the background
};

// Draws the item into a canvas in a large bold font, so that the letters have solid pixels.
Drawn DrawRow(AlbumItemTagListBox& list, int item, UINT action, UINT state)
{
    constexpr int width = 300, height = 60;
    // The canvas starts in a colour that no case expects, so a row that failed to fill its
    // background would show up in the comparison.
    TestSupport::DeviceCanvas canvas(width, height, RGB(1, 2, 3));
    HFONT font = CreateFont(-48, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, u"Liberation Sans");
    HGDIOBJ old = SelectObject(canvas.dc, font);
    // The structure is filled by hand and given straight to DrawItem, which lets a case pick an
    // action and state without bringing the list window into that state.
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_LISTBOX;
    draw.itemID = static_cast<UINT>(item);
    draw.itemAction = action;
    draw.itemState = state;
    draw.hwndItem = list.m_hWnd;
    draw.hDC = canvas.dc;
    draw.rcItem = RECT{0, 0, width, height};
    // The row's tag pointer travels here, as it does when a list box asks its owner to draw; it is
    // null for the row without a tag.
    draw.itemData = list.GetItemData(item);
    list.DrawItem(&draw);
    // The old font goes back in first, since a GDI object must not be deleted while it is selected
    // into a device context.
    SelectObject(canvas.dc, old);
    DeleteObject(font);
    // The bottom right corner stands for the background, so the test names have to be short enough
    // to leave that corner of the 300 by 60 row free.
    Drawn drawn{GetPixel(canvas.dc, width - 1, height - 1), 0};
    // Starting from the background makes a row without letters report its background as the text
    // colour, which is what the two "no tag" cases compare with.
    drawn.text = drawn.background;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Distance(GetPixel(canvas.dc, x, y), drawn.background) > Distance(drawn.text, drawn.background))
                drawn.text = GetPixel(canvas.dc, x, y);
    return drawn;
}

class TagList : public ::testing::Test {
protected:
    void SetUp() override
    {
        beach.SetName(u"Beach");
        family.SetName(u"Family");
        travel.SetName(u"Travel");
        ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), u"Page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        // The style has no LBS_SORT, so rows keep the order they are added in and the tests can
        // use fixed indexes. With LBS_MULTIPLESEL a standard list toggles the clicked row, whereas
        // the click test wants a plain click to leave one row selected.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL | LBS_NOTIFY,
                                CRect(10, 10, 200, 150), &page, 100));
        for (auto* tag : {&beach, &family, &travel})
            list.SetItemDataPtr(list.AddString(tag->GetName()), tag);
        // Row 3 has no tag behind it; drawing and reading the selection both have to cope with the
        // null pointer.
        list.SetItemDataPtr(list.AddString(u""), nullptr);
        // Travel is left out on purpose: a tag with no entry is expected in the full text colour,
        // not faded.
        list.tagUseCounts = {{&beach, 2}, {&family, 3}};
    }
    // Destroying the page takes its child list window along while the tags that the rows point to
    // are still alive.
    void TearDown() override { page.DestroyWindow(); }

    // Declared ahead of the list and so destroyed after it, because the rows and tagUseCounts hold
    // the addresses of these members.
    AlbumItemTag beach, family, travel;
    CWnd page;
    CountedTagList list;
};

TEST_F(TagList, ATagOnlySomeSelectedItemsCarryIsFaded)
{
    const COLORREF window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    struct Case {
        const char* what;
        int item;
        int selectedItems;
        UINT action;
        UINT state;
        COLORREF background;
        COLORREF text;
    };
    // Rows 0 to 3 are Beach, Family, Travel and the row without a tag. The cases cross the use
    // count with the selected state and with both draw actions, so that a redraw after a selection
    // change is held to the same colours as a full draw.
    for (const Case& each : {
             Case{"2 of 3", 0, 3, ODA_DRAWENTIRE, 0, window, Towards(window, text)},
             Case{"3 of 3", 1, 3, ODA_DRAWENTIRE, 0, window, text},
             Case{"not counted", 2, 3, ODA_DRAWENTIRE, 0, window, text},
             Case{"2 of 3, selected", 0, 3, ODA_DRAWENTIRE, ODS_SELECTED, highlight, Towards(highlight, highlightText)},
             Case{"3 of 3, selected", 1, 3, ODA_SELECT, ODS_SELECTED, highlight, highlightText},
             Case{"2 of 3, deselected", 0, 3, ODA_SELECT, 0, window, Towards(window, text)},
             Case{"3 of none: no photowell", 1, 0, ODA_DRAWENTIRE, 0, window, Towards(window, text)},
             Case{"no tag", 3, 3, ODA_DRAWENTIRE, 0, window, window},
             Case{"no tag, selected", 3, 3, ODA_DRAWENTIRE, ODS_SELECTED, highlight, highlight},
         }) {
        SCOPED_TRACE(each.what);
        list.selected = each.selectedItems;
        const Drawn drawn = DrawRow(list, each.item, each.action, each.state);
        EXPECT_EQ(drawn.background, each.background);
        // One step per channel is allowed for a different rounding of the blend; the background
        // above has to match exactly.
        EXPECT_LE(Distance(drawn.text, each.text), 1) << std::hex << drawn.text << " for " << each.text;
    }

    list.selected = 3;
    // Family is carried by all 3 items, so no fading mixes with the disabled colours that are
    // checked here.
    list.EnableWindow(FALSE);
    const Drawn disabled = DrawRow(list, 1, ODA_DRAWENTIRE, 0);
    EXPECT_EQ(disabled.background, GetSysColor(COLOR_BTNFACE));
    EXPECT_LE(Distance(disabled.text, GetSysColor(COLOR_GRAYTEXT)), 1);
}

TEST_F(TagList, TheSelectedTagsComeInTheListsOrderAndAPlainClickSelectsOne)
{
    // Selected from the bottom up, so that an answer in the order of selection would differ from
    // one in the order of the list.
    list.SetSel(3);
    list.SetSel(2);
    list.SetSel(0);
    CPtrArray tags;
    list.GetSelectedTags(tags);
    ASSERT_EQ(tags.GetSize(), 2) << "the row without a tag gives none";
    EXPECT_EQ(tags[0], &beach);
    EXPECT_EQ(tags[1], &travel);

    CRect row;
    list.GetItemRect(1, &row);
    // The point is in client coordinates, a little inside the row's top left corner. The button-up
    // that follows completes the click before the selection is read.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + 5, row.top + 2));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row.left + 5, row.top + 2));
    EXPECT_EQ(list.GetSelCount(), 1);
    // Compared with 0 because GetSel returns a negative value for an error, which a plain truth
    // test would take for selected.
    EXPECT_GT(list.GetSel(1), 0);

    list.GetItemRect(2, &row);
    // Control is given both as key state and as MK_CONTROL in the messages, so it is seen
    // whichever of the two is read. The key is let go afterwards because its state would outlast
    // this test.
    SetKeyDown(VK_CONTROL, true);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(row.left + 5, row.top + 2));
    list.SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(row.left + 5, row.top + 2));
    SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(list.GetSelCount(), 2) << "Ctrl+click adds to the selection";
}

} // namespace
