// The gallery of "Choose Icon": one cell an icon, one selection at a time, and cells that draw
// their icon centred over the window colour with the translucent blue frame when selected,
// all through one buffer that the last cell frees.
#include <gtest/gtest.h>

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/dialogs/AlbumItemTagIconListBox.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Runs while the program's statics are set up, so the Qt host is in place before a test body
// creates a window.
const bool g_qt = TestSupport::UseQtHost();

// Takes the icon through the picture path: the pixels are packed into a byte array by
// CreateCommonBitmap and handed to InitFromPicture with a crop of the full 16 by 16 square.
Kernel::CPtr<AlbumItemTagIcon> SolidIcon(COLORREF colour)
{
    LtUserMemBitmap bitmap;
    bitmap.Create(CSize(16, 16), 32, 1, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Four bytes a pixel in the order blue, green, red, alpha, so RGB(220, 20, 20) is
            // stored as 20, 20, 220, 255.
            BYTE* p = bitmap.GetScanLine(y) + x * 4;
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
            p[3] = 255;
        }
    CByteArray png;
    if (const auto bytes = bitmap.CreateCommonBitmap())
        for (BYTE b : *bytes)
            png.Add(b);
    Kernel::CPtr<AlbumItemTagIcon> icon(new AlbumItemTagIcon);
    icon->InitFromPicture(png, u"/pictures/a.png", O2DLtGeneral(), CRect(0, 0, 16, 16));
    return icon;
}

// The shared buffer has three bytes a pixel, blue first, and holds what was drawn last. It must
// exist when this is called, which is why the test asserts that before its first read.
COLORREF BufferPixel(int x, int y)
{
    const BYTE* p = AlbumItemTagIconListBoxItem::GetSharedBuffer()->GetScanLine(y) + x * 3;
    return RGB(p[2], p[1], p[0]);
}

TEST(AlbumItemTagIconListBoxTest, CellsDrawTheirIconCentredAndTheSelectedOneFramedThroughOneBuffer)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Gallery", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                nullptr));
    {
        // The inner block ends the gallery's life, and with it the cells', while the parent window
        // still stands; the check for the freed buffer has to come after it.
        AlbumItemTagIconListBox gallery;
        ASSERT_TRUE(gallery.Create(&parent, CRect(10, 10, 200, 80), 1864));
        const Kernel::CPtr<AlbumItemTagIcon> red = SolidIcon(RGB(220, 20, 20));
        gallery.AddCell(-1, new AlbumItemTagIconListBoxItem(red));
        gallery.AddCell(-1, new AlbumItemTagIconListBoxItem(SolidIcon(RGB(20, 220, 20))));
        EXPECT_EQ(gallery.GetIcon(0).GetPtr(), red.GetPtr());
        gallery.SelectCell(0, TRUE);
        gallery.SelectCell(1, TRUE);
        EXPECT_EQ(gallery.GetSelCount(), 1) << "one icon at a time";
        EXPECT_EQ(gallery.GetCurSel(), 1);
        // Filled beforehand so that the check below shows the call emptying the text rather than
        // leaving it alone.
        CString tip = u"x";
        EXPECT_FALSE(gallery.GetCell(0)->GetToolTipText(tip));
        EXPECT_TRUE(tip.IsEmpty());

        CClientDC dc(&gallery);
        // Both cells are drawn into this same rectangle, so the same buffer coordinates can be
        // compared between the unselected and the selected cell.
        const CRect cell(0, 0, AlbumItemTagIconListBox::CellSide, AlbumItemTagIconListBox::CellSide);
        gallery.GetCell(0)->Draw(&dc, cell);
        ASSERT_NE(AlbumItemTagIconListBoxItem::GetSharedBuffer(), nullptr);
        const COLORREF window = static_cast<COLORREF>(GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(BufferPixel(9, 9), RGB(220, 20, 20)) << "the icon in the middle";
        EXPECT_EQ(BufferPixel(0, 0), window) << "an unselected cell has no frame";
        gallery.GetCell(1)->Draw(&dc, cell);
        EXPECT_EQ(BufferPixel(9, 9), RGB(20, 220, 20));
        const COLORREF frame = BufferPixel(0, 9);
        EXPECT_NE(frame, window) << "the selected cell is framed";
        // The exact shade is left open: the frame only has to differ from the window colour and
        // lean to blue.
        EXPECT_GT(GetBValue(frame), GetRValue(frame)) << "in blue";
        EXPECT_EQ(BufferPixel(2, 9), RGB(20, 220, 20)) << "two pixels wide, over the icon's first column";
    }
    EXPECT_EQ(AlbumItemTagIconListBoxItem::GetSharedBuffer(), nullptr) << "freed with the last cell";
    parent.DestroyWindow();
}

} // namespace
