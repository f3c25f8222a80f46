// Image lists and icons (masks, mask colours, alpha, drawing) and tooltips (relayed mouse
// messages, text updates, the maximum width, activation and the tool window's text).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/ToolTip.h"
#include "platform/uihost/host/ImageList.h"
#include "platform/uihost/host/SystemInfo.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Checks image lists by reading back single pixels, and tooltips by feeding them mouse messages
// and noting what they send. The image tests paint DIB sections through Surface, add them to a
// list and compare premultiplied BGRA bytes from PixelOf, or draw the list onto another Surface.
// The tooltip tests share a window that records each notification in order, so they can check both
// what is shown and when the owner was asked or told. Popup stands in for the waiting time, so no
// test depends on a timer.
const bool g_qt = TestSupport::UseQtHost();

// Used as the mask colour: pixels of exactly this colour become transparent when a bitmap is added
// with it.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A top-down DIB section of the given depth whose pixels the test writes and reads.
struct Surface {
    Surface(int width, int height, WORD bits) : width(width), height(height), bits(bits)
    {
        BITMAPINFO info{};
        // The negative height makes the bitmap top-down, so row 0 in memory is the top row and At
        // needs no flipping.
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, bits, BI_RGB, 0, 0, 0, 0, 0};
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Surface()
    {
        // The bitmap must leave the device context before it is deleted, as GDI does not delete an
        // object that is still selected.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    BYTE* At(int x, int y)
    {
        // Rows are padded to the DIB row size, so the row step can't be taken as width times pixel
        // size. For 32 pixels of 24 bits a row has 96 bytes, and pixel (1, 2) starts at 2 * 96 + 1
        // * 3 = 195.
        return static_cast<BYTE*>(pixels) + static_cast<size_t>(y) * GetDibRowBytes(width, bits) + x * (bits / 8);
    }
    void Set(int x, int y, COLORREF colour, BYTE alpha = 0)
    {
        // DIB pixels are stored blue, green, red, the reverse of the order in RGB(). The fourth
        // byte exists only at 32 bits; writing it at 24 would hit the next pixel.
        BYTE* p = At(x, y);
        p[0] = GetBValue(colour);
        p[1] = GetGValue(colour);
        p[2] = GetRValue(colour);
        if (bits == 32)
            p[3] = alpha;
    }
    void Fill(COLORREF colour, BYTE alpha = 0)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, colour, alpha);
    }
    COLORREF Get(int x, int y)
    {
        const BYTE* p = At(x, y);
        return RGB(p[2], p[1], p[0]);
    }
    int width, height;
    WORD bits;
    void* pixels = nullptr;
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
};

// Premultiplied BGRA of an image list's image at (x, y).
std::vector<BYTE> PixelOf(HIMAGELIST list, int index, int x, int y, int width = 16)
{
    const std::vector<BYTE> pixels = ImageList_GetPixels(list, index);
    // Four bytes a pixel with no row padding: (5, 5) in an image 16 wide starts at (5 * 16 + 5) *
    // 4 = 340. The width must match the list's image width, or the wrong pixel is read.
    const size_t at = (static_cast<size_t>(y) * width + x) * 4;
    // An index past the data gives an empty vector, which makes the comparison fail instead of
    // reading beyond the end.
    return at + 4 <= pixels.size() ? std::vector<BYTE>(pixels.begin() + at, pixels.begin() + at + 4) : std::vector<BYTE>();
}

TEST(ImageList, AStripBecomesImagesWithTheirTransparency)
{
    // Twice the list's image width, so one Add yields two images: a red one with a single
    // mask-coloured pixel and a blue one.
    Surface strip(32, 16, 24);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 16; ++y)
            strip.Set(x, y, x < 16 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    strip.Set(0, 0, kMagenta);
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
    CBitmap* bitmap = CBitmap::FromHandle(strip.bitmap);
    // Add returns the index of the first new image, 0 here, though two were added. The next Add
    // therefore returns 2.
    EXPECT_EQ(list.Add(bitmap, kMagenta), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(PixelOf(list, 0, 0, 0), (std::vector<BYTE>{0, 0, 0, 0})) << "the mask colour is transparent";
    EXPECT_EQ(PixelOf(list, 0, 1, 0), (std::vector<BYTE>{0, 0, 255, 255}));
    EXPECT_EQ(PixelOf(list, 1, 5, 5), (std::vector<BYTE>{255, 0, 0, 255}));

    // A 32-bit bitmap brings its own straight alpha, kept premultiplied.
    Surface glass(16, 16, 32);
    glass.Fill(RGB(255, 0, 0), 128);
    EXPECT_EQ(list.Add(CBitmap::FromHandle(glass.bitmap), static_cast<CBitmap*>(nullptr)), 2);
    // Premultiplied red is 255 * 128 / 255 = 128, next to the unchanged alpha of 128.
    EXPECT_EQ(PixelOf(list, 2, 3, 3), (std::vector<BYTE>{0, 0, 128, 128}));

    // Drawing keeps what lies under transparent pixels and blends the half-transparent ones.
    Surface target(40, 20, 32);
    target.Fill(RGB(255, 255, 255), 255);
    CDC* dc = CDC::FromHandle(target.dc);
    EXPECT_TRUE(list.Draw(dc, 0, POINT{2, 2}, ILD_TRANSPARENT));
    EXPECT_TRUE(list.Draw(dc, 2, POINT{20, 2}, ILD_TRANSPARENT));
    EXPECT_EQ(target.Get(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(target.Get(3, 2), RGB(255, 0, 0));
    // Half-transparent red over white: red is 128 + 127 = 255, while green keeps only the white's
    // share, 255 * 127 / 255 = 127. The tolerance of 2 leaves room for rounding.
    const COLORREF blended = target.Get(25, 5);
    EXPECT_EQ(GetRValue(blended), 255);
    EXPECT_NEAR(GetGValue(blended), 127, 2);
    EXPECT_FALSE(list.Draw(dc, 7, POINT{0, 0}, ILD_NORMAL)) << "no such image";

    // Three images are in the list at this point, so removing one leaves two; the index -1 then
    // removes all that are left.
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);
}

TEST(ImageList, IconsAndMaskBitmapsClearTheirMaskedPixels)
{
    Surface colour(16, 16, 24);
    colour.Fill(RGB(0, 160, 0));
    // The mask's set bits, the top eight rows, are transparent.
    std::vector<BYTE> maskBits(2 * 16, 0);
    for (int row = 0; row < 8; ++row)
        maskBits[static_cast<size_t>(row) * 2] = maskBits[static_cast<size_t>(row) * 2 + 1] = 0xFF;
    // One bit a pixel makes 2 bytes for each row of 16, so filling the first 8 byte pairs covers
    // rows 0 to 7.
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskBits.data());
    ICONINFO info;
    info.hbmColor = colour.bitmap;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1));
    EXPECT_EQ(list.Add(icon), 0);
    // Row 2 lies in the masked half and must come out fully cleared, colour included; row 12 keeps
    // its green with full alpha.
    EXPECT_EQ(PixelOf(list, 0, 4, 2), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(PixelOf(list, 0, 4, 12), (std::vector<BYTE>{0, 160, 0, 255}));
    EXPECT_EQ(list.Add(CBitmap::FromHandle(colour.bitmap), CBitmap::FromHandle(mask)), 1);
    EXPECT_EQ(PixelOf(list, 1, 4, 2), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_TRUE(DestroyIcon(icon));
    // The second call gets a handle that is no longer valid and has to report failure, as must
    // adding the icon to a list.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_EQ(list.Add(icon), -1) << "a destroyed icon adds nothing";
    DeleteObject(mask);

    // A zero width and an excessive height give no list, and a missing bitmap or list gives -1 or
    // 0 instead of a crash.
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR32, 0, 1), nullptr);
    EXPECT_EQ(ImageList_Create(16, 100000, ILC_COLOR32, 0, 1), nullptr);
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(nullptr), 0);
}

// A window that answers the tooltip's questions and notes what it hears.
class ToolWindow : public CWnd {
public:
    // Holds the notifications in the order they came, each with the tool's id, so a test can
    // compare the whole sequence.
    std::vector<std::string> events;
    const char16_t* callbackText = u"Asked for";

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        *pResult = 0;
        if (header->code == TTN_GETDISPINFO) {
            auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
            // Copies the terminating zero too, and counts bytes, two for each char16_t: "Asked
            // for" has 9 characters, so 20 bytes. A longer callbackText must still fit into
            // szText.
            std::memcpy(info->szText, callbackText, (std::char_traits<char16_t>::length(callbackText) + 1) * 2);
            events.push_back("TTN_GETDISPINFO " + std::to_string(header->idFrom));
        } else if (header->code == TTN_SHOW) {
            events.push_back("TTN_SHOW " + std::to_string(header->idFrom));
        } else if (header->code == TTN_POP) {
            events.push_back("TTN_POP " + std::to_string(header->idFrom));
        }
        return TRUE;
    }
};

// Gives the tip two tools in one window: id 7 with a fixed text at the top, and id 8 lower down,
// whose text is asked for through a notification. The space between them belongs to no tool.
class ToolTips : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"Tools", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                                    nullptr));
        ASSERT_TRUE(tip.Create(&window, TTS_ALWAYSTIP | TTS_NOPREFIX));
        const RECT rotate{10, 10, 110, 40};
        ASSERT_TRUE(tip.AddTool(&window, u"Rotate left", &rotate, 7));
        const RECT asked{10, 100, 110, 130};
        ASSERT_TRUE(tip.AddTool(&window, LPSTR_TEXTCALLBACK, &asked, 8));
    }
    void TearDown() override
    {
        // The tip goes first, while the window that it sends its notifications to still exists.
        tip.DestroyWindow();
        window.DestroyWindow();
    }
    void Relay(UINT message, int x, int y)
    {
        // Builds the message by hand and passes it straight to the tip, without the window or the
        // queue. The coordinates are client coordinates of the window, like the tool rectangles.
        MSG msg{};
        msg.hwnd = window.m_hWnd;
        msg.message = message;
        msg.lParam = MAKELPARAM(x, y);
        tip.RelayEvent(&msg);
    }
    bool Shown() { return tip.IsWindowVisible() != FALSE; }
    CString Text()
    {
        CString text;
        tip.GetWindowText(text);
        return text;
    }
    RECT Rect()
    {
        RECT r{};
        tip.GetWindowRect(&r);
        return r;
    }

    ToolWindow window;
    CToolTipCtrl tip;
};

TEST_F(ToolTips, RelayedMovesShowAndHideTheToolUnderTheMouse)
{
    EXPECT_EQ(tip.GetToolCount(), 2);
    Relay(WM_MOUSEMOVE, 50, 20);
    // Shows the tip for the tool under the last relayed position at once, instead of after the
    // usual delay.
    tip.Popup();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), CString(u"Rotate left"));
    EXPECT_EQ(window.events, (std::vector<std::string>{"TTN_SHOW 7"}));
    const RECT shown = Rect();
    // The window's top is at 10 and the pointer 20 below that; the tip must start at least another
    // 20 lower.
    EXPECT_GE(shown.top, 10 + 20 + 20) << "below the pointer";

    Relay(WM_MOUSEMOVE, 60, 22);
    EXPECT_TRUE(Shown()) << "a move within the tool keeps the tip";
    // The point (200, 60) lies right of both tools and between them vertically, so the tip must go
    // and tell its owner.
    Relay(WM_MOUSEMOVE, 200, 60);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(window.events.back(), "TTN_POP 7");

    Relay(WM_MOUSEMOVE, 50, 110);
    // Cleared after the move, so that the list holds only what Popup causes: first the question
    // for the text, then the notice that the tip is shown.
    window.events.clear();
    tip.Popup();
    EXPECT_EQ(Text(), CString(u"Asked for"));
    EXPECT_EQ(window.events, (std::vector<std::string>{"TTN_GETDISPINFO 8", "TTN_SHOW 8"}));
    Relay(WM_LBUTTONDOWN, 50, 110);
    EXPECT_FALSE(Shown()) << "a click hides the tip";

    tip.Activate(FALSE);
    Relay(WM_MOUSEMOVE, 50, 20);
    tip.Popup();
    EXPECT_FALSE(Shown()) << "an inactive control shows nothing";
    tip.Activate(TRUE);
    // The move is relayed again after activation, so that the tip has a current tool when Popup is
    // called.
    Relay(WM_MOUSEMOVE, 50, 20);
    tip.Popup();
    EXPECT_TRUE(Shown());
}

TEST_F(ToolTips, TextRectangleAndWidthFollowTheProgram)
{
    Relay(WM_MOUSEMOVE, 50, 20);
    tip.Popup();
    const RECT single = Rect();
    tip.UpdateTipText(u"Rotate the selected photos a quarter turn to the left", &window, 7);
    EXPECT_EQ(Text(), CString(u"Rotate the selected photos a quarter turn to the left"));
    const RECT longer = Rect();
    EXPECT_GT(longer.right - longer.left, single.right - single.left) << "the shown tip grows with its text";

    // The return value is the former maximum, where -1 means that no limit was set and the text
    // stays on one line.
    EXPECT_EQ(tip.SetMaxTipWidth(120), -1);
    EXPECT_EQ(tip.GetMaxTipWidth(), 120);
    tip.Update();
    const RECT wrapped = Rect();
    EXPECT_LE(wrapped.right - wrapped.left, 120);
    // Two lines are less than twice as high as a one-line tip, because the border and margins
    // count only once; the 8 allows for that.
    EXPECT_GE(wrapped.bottom - wrapped.top, 2 * (single.bottom - single.top) - 8) << "wrapped onto more lines";
    CString text;
    tip.GetText(text, &window, 7);
    EXPECT_EQ(text, CString(u"Rotate the selected photos a quarter turn to the left"));

    // The tool moves; its old place is no tool any more.
    const RECT moved{150, 10, 250, 40};
    tip.SetToolRect(&window, 7, &moved);
    // The point (50, 20) was inside the old rectangle, 10 to 110 across, but is outside the new
    // one, 150 to 250. The shown tip must go, and Popup must not bring it back.
    Relay(WM_MOUSEMOVE, 50, 20);
    EXPECT_FALSE(Shown());
    tip.Popup();
    EXPECT_FALSE(Shown());
    Relay(WM_MOUSEMOVE, 200, 20);
    tip.Popup();
    EXPECT_TRUE(Shown());
    // Removing the tool whose tip is showing has to hide the tip as well, and only the tool with
    // id 8 remains.
    tip.DelTool(&window, 7);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tip.GetToolCount(), 1);
}

} // namespace
