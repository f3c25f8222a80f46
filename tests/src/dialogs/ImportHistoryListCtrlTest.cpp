// The import history list: the thumbnail strip's square cells, and a row composed in its back
// buffer with the colours of its selection and the list's focus.
#include <gtest/gtest.h>

#include <vector>

#include "outside/kernel/RefCount.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/ui/WinApp.h"
#include "src/dialogs/ImportHistoryListCtrl.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Checks ImportHistoryListCtrl by reading pixels out of the bitmaps that ComposeRow returns, not
// from the screen. A derived list supplies fixed system colours and a settable focus flag, so a
// pixel's value tells which colour was drawn. The fixture builds a parent window and a list with
// two rows, whose item data are raw ImportSession pointers. The strip's geometry is tested first
// as a plain function, and the drawing test then uses that function to find the cells in a
// composed row.
const bool g_qt = TestSupport::UseQtHost();

// The two text colours lean to red and to green, while the backgrounds are white, grey or blue.
// HasInk can therefore tell text from any background and one text colour from the other.
constexpr COLORREF Window = RGB(255, 255, 255);
constexpr COLORREF WindowText = RGB(220, 0, 0);
constexpr COLORREF Highlight = RGB(0, 0, 160);
constexpr COLORREF HighlightText = RGB(0, 220, 0);
constexpr COLORREF ButtonFace = RGB(128, 128, 128);

class ColouredList : public ImportHistoryListCtrl {
public:
    BOOL focused = FALSE;

protected:
    COLORREF GetSystemColour(int index) const override
    {
        switch (index) {
        case COLOR_WINDOW: return Window;
        case COLOR_WINDOWTEXT: return WindowText;
        case COLOR_HIGHLIGHT: return Highlight;
        case COLOR_HIGHLIGHTTEXT: return HighlightText;
        case COLOR_BTNFACE: return ButtonFace;
        default: return ImportHistoryListCtrl::GetSystemColour(index);
        }
    }
    BOOL HasKeyboardFocus() const override { return focused; }
};

// A pixel takes three bytes, stored blue first, so the order is turned round for RGB. Column 250
// starts at byte 750 of its line. The point must lie inside the bitmap.
COLORREF Pixel(LtUserMemBitmap* bitmap, int x, int y)
{
    const BYTE* line = bitmap->GetScanLine(y) + 3 * x;
    return RGB(line[2], line[1], line[0]);
}

// Whether some pixel of the rectangle leans to the colour's strongest channel.
bool HasInk(LtUserMemBitmap* bitmap, const CRect& rect, int channel)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const BYTE* p = bitmap->GetScanLine(y) + 3 * x;
            const int rgb[3] = {p[2], p[1], p[0]};
            // The margin of 60 lets smoothed glyph edges count and keeps neutral colours out. Red
            // text half blended with white is about (237, 127, 127), and 237 exceeds 187, so it
            // passes; grey (128, 128, 128) fails for every channel.
            if (rgb[channel] > rgb[(channel + 1) % 3] + 60 && rgb[channel] > rgb[(channel + 2) % 3] + 60)
                return true;
        }
    return false;
}

class ImportHistoryListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), u"History", WS_POPUP | WS_VISIBLE, 0, 0, 520, 300,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 500, 280),
                                  &m_parent, 1151));
        // The widths add up to the list's 500 pixels, so the columns start at 0, 160, 300 and 360.
        // The tests below rely on these edges: text in column 0, bare band at 250, strip from 360.
        const int widths[] = {160, 140, 60, 140};
        for (int i = 0; i < 4; ++i)
            m_list.InsertColumn(i, u"Column", LVCFMT_LEFT, widths[i]);
        m_session = new ImportSession;
        for (int i = 0; i < 10; ++i) {
            Kernel::CPtr<AlbumItem> item(new AlbumItem);
            // The vector keeps a counted pointer to each item for the life of the fixture.
            m_items.push_back(item);
            m_session->AddItem(item.GetPtr());
        }
        // Ten wide letters give column 0 plenty of strokes for HasInk to find.
        m_list.InsertItem(0, u"WWWWWWWWWW");
        // The list gets a bare pointer, so m_session and m_empty must own the sessions for as long
        // as the rows can be drawn.
        m_list.SetItemData(0, reinterpret_cast<DWORD_PTR>(m_session.GetPtr()));
        m_list.InsertItem(1, u"Empty import");
        m_list.SetItemData(1, reinterpret_cast<DWORD_PTR>(m_empty.GetPtr()));
    }
    void TearDown() override
    {
        // The windows go here, child first, because the session members are destroyed before the
        // list object and the rows still point at them.
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // The returned bitmap has its own origin: x and y in the checks count from the row's top left
    // corner.
    Kernel::CPtr<LtUserMemBitmap> Row(int row, UINT state)
    {
        CRect rect;
        m_list.GetItemRect(row, &rect, LVIR_BOUNDS);
        return m_list.ComposeRow(row, rect, state);
    }

    CWnd m_parent;
    ColouredList m_list;
    Kernel::CPtr<ImportSession> m_session;
    Kernel::CPtr<ImportSession> m_empty{new ImportSession};
    std::vector<Kernel::CPtr<AlbumItem>> m_items;
};

TEST(ImportHistoryStripTest, SquareCellsTwoPixelsApartOnlyWhileWhollyInside)
{
    // A cell's side is the column's height and the step is two more. At 140 by 24 the cells start
    // at 0, 26, 52, 78 and 104; the fifth ends at 128, and a sixth would end at 154, past the
    // edge. A width of 23 cannot hold even one.
    const struct {
        CRect column;
        int items;
        std::vector<int> lefts;
    } cases[] = {
        {CRect(0, 0, 140, 24), 10, {0, 26, 52, 78, 104}},
        {CRect(360, 4, 500, 28), 2, {360, 386}},
        {CRect(0, 0, 23, 24), 3, {}},
        {CRect(0, 0, 140, 24), 0, {}},
    };
    for (const auto& c : cases) {
        const std::vector<CRect> cells = ImportHistoryListCtrl::StripCells(c.column, c.items);
        std::vector<int> lefts;
        for (const CRect& cell : cells) {
            lefts.push_back(cell.left);
            EXPECT_EQ(cell.Width(), c.column.Height());
            EXPECT_EQ(cell.Height(), c.column.Height());
            EXPECT_EQ(cell.top, c.column.top);
        }
        EXPECT_EQ(lefts, c.lefts) << c.column.Width() << " wide, " << c.items << " items";
    }
}

TEST_F(ImportHistoryListCtrlTest, RowsAreTheTextHeightAndTenPixelsHigh)
{
    CRect rect;
    ASSERT_TRUE(m_list.GetItemRect(0, &rect, LVIR_BOUNDS));
    ASSERT_GT(m_list.GetTextHeight(), 0);
    EXPECT_EQ(rect.Height(), m_list.GetTextHeight() + ImportHistoryListCtrl::ExtraRowHeight);
}

TEST_F(ImportHistoryListCtrlTest, TheSelectionBandFollowsTheFocusAndTheStripFramesEachCell)
{
    const int middle = [&] {
        CRect rect;
        m_list.GetItemRect(0, &rect, LVIR_BOUNDS);
        return rect.Height() / 2;
    }();
    // Doubling the halved height gives the row height rounded down to even, so the scan stays
    // inside the bitmap: a height of 25 gives 12, then 24.
    const CRect text(0, 0, 160, 2 * middle);
    // Column 1 has no text: its middle shows the band alone.
    const struct {
        const char* what;
        BOOL focused;
        UINT state;
        COLORREF band;
        // The channel the text must lean to: 0 is the red WindowText, 1 the green HighlightText.
        // Without the focus a selected row keeps the ordinary text colour on a ButtonFace band.
        int ink;
    } cases[] = {
        {"selected in a focused list", TRUE, ODS_SELECTED, Highlight, 1},
        {"selected in an unfocused list", FALSE, ODS_SELECTED, ButtonFace, 0},
        {"not selected", TRUE, 0, Window, 0},
    };
    for (const auto& c : cases) {
        m_list.focused = c.focused;
        Kernel::CPtr<LtUserMemBitmap> row = Row(0, c.state);
        ASSERT_TRUE(row) << c.what;
        EXPECT_EQ(Pixel(row.GetPtr(), 250, middle), c.band) << c.what;
        EXPECT_EQ(Pixel(row.GetPtr(), 250, 0), Window) << c.what << ": the band is the text line, not the row";
        EXPECT_TRUE(HasInk(row.GetPtr(), text, c.ink)) << c.what;
        // The other text colour must be absent, so text drawn in both colours fails too.
        EXPECT_FALSE(HasInk(row.GetPtr(), text, c.ink == 0 ? 1 : 0)) << c.what;
    }

    Kernel::CPtr<LtUserMemBitmap> row = Row(0, 0);
    // The strip is column 3 at the full height of the row, in the bitmap's coordinates.
    const CRect strip(360, 0, 500, row->GetHeight());
    const std::vector<CRect> cells = ImportHistoryListCtrl::StripCells(strip, 10);
    ASSERT_FALSE(cells.empty());
    for (const CRect& cell : cells) {
        EXPECT_EQ(Pixel(row.GetPtr(), cell.left, cell.top + 3), ImportHistoryListCtrl::FrameColour);
        // The right edge of a CRect is exclusive, so the frame's last column is right - 1.
        EXPECT_EQ(Pixel(row.GetPtr(), cell.right - 1, cell.top + 3), ImportHistoryListCtrl::FrameColour);
    }
    EXPECT_EQ(Pixel(row.GetPtr(), cells.back().right + 1, 3), Window) << "no cell beyond the last that fits";

    // A row narrower than its columns cuts the strip at its edge.
    Kernel::CPtr<LtUserMemBitmap> narrow = m_list.ComposeRow(0, CRect(0, 0, 400, row->GetHeight()), 0);
    ASSERT_TRUE(narrow);
    // The width comes from the rectangle passed in, not from the 500 pixels of columns. 40 pixels
    // of the strip remain, and its first frame still starts at 360.
    EXPECT_EQ(narrow->GetWidth(), 400);
    EXPECT_EQ(Pixel(narrow.GetPtr(), 360, 3), ImportHistoryListCtrl::FrameColour);

    Kernel::CPtr<LtUserMemBitmap> empty = Row(1, 0);
    EXPECT_EQ(Pixel(empty.GetPtr(), 360, 3), Window) << "an import without items has an empty strip";
}

} // namespace
