/*
 * Shows a popup window that paints the program's icon at three sizes and a grid of its cursors,
 * saves that window as a picture and destroys it. OnPaint draws the same content twice, one half
 * above the other, over a light and then a dark background. The constants tie the grid, the halves
 * and the window size together, so a change to the cursor list may need a change to the height as
 * well.
 */
#include "tools/screenshots/CursorSheet.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "platform/core/CString.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

// Resource ids, loaded from the program's own module. The 22 ids fill exactly two rows of 11.
const UINT kCursors[] = {106, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154,
                         228, 229, 230, 231, 232, 297, 1103, 1109, 1121};
constexpr int kColumns = 11;
constexpr int kCell = 56;
constexpr int kIconRow = 72;
constexpr int kWidth = kColumns * kCell;
// Room for the icon row and two cursor rows: 72 + 2 * 56 = 184, so the window is 616 by 368. A
// 23rd cursor would start a third row that runs into the other half.
constexpr int kHalf = kIconRow + 2 * kCell;

// Every cursor with its id, and the hot spot as a magenta dot beside it, once over a light and
// once over a dark background.
class CursorSheetWnd : public CWnd {
protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        HGDIOBJ oldFont = SelectObject(dc.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc.m_hDC, TRANSPARENT);
        const COLORREF backgrounds[] = {RGB(236, 236, 232), RGB(36, 52, 70)};
        for (int half = 0; half < 2; ++half) {
            const int top = half * kHalf;
            RECT area{0, top, kWidth, top + kHalf};
            HBRUSH brush = CreateSolidBrush(backgrounds[half]);
            FillRect(dc.m_hDC, &area, brush);
            DeleteObject(brush);
            SetTextColor(dc.m_hDC, half == 0 ? RGB(40, 40, 40) : RGB(220, 220, 220));
            int x = 12;
            for (int side : {16, 32, 48}) {
                // A shared icon belongs to the system, so it is not destroyed here.
                HANDLE icon = LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(128), IMAGE_ICON, side, side, LR_SHARED);
                // Lines the icons up along their bottom edges: the 16 pixel one starts at top +
                // 40, the 48 pixel one at top + 8, and both end at top + 56.
                DrawIconEx(dc.m_hDC, x, top + 8 + 48 - side, static_cast<HICON>(icon), side, side, 0, nullptr, DI_NORMAL);
                x += side + 16;
            }
            Label(dc.m_hDC, RECT{x, top + 8, kWidth, top + 56}, u"icon 128 at 16, 32 and 48", DT_LEFT);
            for (int i = 0; i < static_cast<int>(std::size(kCursors)); ++i) {
                // Index 13, for example, lands in column 2 of row 1: left is 112 and y is top +
                // 128.
                const int left = (i % kColumns) * kCell, y = top + kIconRow + (i / kColumns) * kCell;
                HCURSOR cursor = LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(kCursors[i]));
                DrawIcon(dc.m_hDC, left + 12, y, cursor);
                ICONINFO info;
                if (GetIconInfo(cursor, &info)) {
                    SetPixel(dc.m_hDC, left + 12 + static_cast<int>(info.xHotspot), y + static_cast<int>(info.yHotspot),
                             RGB(255, 0, 255));
                    // GetIconInfo hands the caller its own copies of both bitmaps; left undeleted,
                    // they would leak for each cursor on every paint.
                    DeleteObject(info.hbmColor);
                    DeleteObject(info.hbmMask);
                }
                CString id;
                id.Format(u"%u", kCursors[i]);
                Label(dc.m_hDC, RECT{left, y + 34, left + kCell, y + kCell}, id, DT_CENTER);
            }
        }
        // The stock font was only borrowed by the device context; the earlier font goes back
        // before the context is released.
        SelectObject(dc.m_hDC, oldFont);
    }

    static void Label(HDC dc, RECT rect, const CString& text, UINT align)
    {
        DrawText(dc, text, text.GetLength(), &rect, align | DT_SINGLELINE | DT_VCENTER);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CursorSheetWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

int SaveCursorSheet(const std::filesystem::path& folder)
{
    CursorSheetWnd sheet;
    sheet.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, 2 * kHalf, nullptr, nullptr);
    const std::string path = (folder / "cursors.png").string();
    const bool saved = SaveWindowImage(sheet.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    sheet.DestroyWindow();
    return saved ? 0 : 1;
}
