// OCBaseDialog: the background it paints and the colours it gives its controls, for itself and
// for a subclass that paints its static texts itself and hands every other kind back.
#include <gtest/gtest.h>

#include "outside/common/BaseDialog.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/SystemInfo.h"
#include "tests/support/DeviceCanvas.h"

namespace {

// These numbers must match the control ids in the template text below, which GetDlgItem looks up.
constexpr int kLabel = 1000, kField = 1001;
const char kTemplate[] = "DIALOG 0 0 120 60 \"Base\"\n"
                         "CONTROL 1000 Static \"Name:\" 7 9 40 8\n"
                         "CONTROL 1001 Edit \"\" 50 7 60 14 WS_BORDER WS_TABSTOP\n"
                         "END\n";

// Paints its static texts on whatever lies below them, as an embedded information area does.
class TransparentLabels : public OCBaseDialog {
protected:
    // For a static text the base class is not called, so the text and background colours of the
    // device context stay as they were. The brush is a stock object, which nobody has to delete.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind)
    {
        if (kind != CTLCOLOR_STATIC)
            return OCBaseDialog::OnCtlColor(dc, control, kind);
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    DECLARE_MESSAGE_MAP()
};

// The second name is where unlisted messages go on to, so WM_ERASEBKGND still reaches
// OCBaseDialog. Without the entry below, OnCtlColor would not be called for the WM_CTLCOLOR
// messages.
BEGIN_MESSAGE_MAP(TransparentLabels, OCBaseDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

using Canvas = TestSupport::DeviceCanvas;

// Meaningful for solid brushes only; a hollow brush has no colour to compare, so the test checks
// that one by its handle.
COLORREF BrushColour(HBRUSH brush)
{
    LOGBRUSH logBrush{};
    GetObject(brush, sizeof logBrush, &logBrush);
    return logBrush.lbColor;
}

// Keeps a dialog's window alive for one test. The destructor body runs before the member is
// destroyed, so the window is gone by the time the dialog object ends. The constructor uses
// EXPECT_TRUE because the ASSERT macros return from the function, which a constructor does not
// allow.
template <class Dialog>
class OnScreen {
public:
    OnScreen() { EXPECT_TRUE(dialog.CreateIndirect(DialogText::Parse(kTemplate))); }
    ~OnScreen() { dialog.DestroyWindow(); }
    HWND Item(int id) const { return ::GetDlgItem(dialog.m_hWnd, id); }
    Dialog dialog;
};

TEST(OCBaseDialog, ErasingPaintsTheFaceColourAndLeavesWhatTheCallerExcluded)
{
    OnScreen<OCBaseDialog> shown;
    const COLORREF black = RGB(0, 0, 0);
    Canvas canvas(20, 16, black);
    // The right and bottom edges lie outside the rectangle, for the clipping and for PtInRect
    // alike: pixel (10, 8) stays black and (11, 9) is painted. That leaves 6 by 5 pixels
    // untouched.
    const RECT excluded{5, 4, 11, 9};
    ExcludeClipRect(canvas.dc, excluded.left, excluded.top, excluded.right, excluded.bottom);
    // The answer 1 tells Windows that the background has been erased.
    EXPECT_EQ(::SendMessage(shown.dialog.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc), 0), 1);
    SelectClipRgn(canvas.dc, nullptr); // pixels outside the clip region do not read
    EXPECT_EQ(canvas.FirstDifference([&](int x, int y) {
        const POINT point{x, y};
        return PtInRect(&excluded, point) ? black : GetSysColor(COLOR_3DFACE);
    }),
              "");
}

TEST(OCBaseDialog, ControlsTakeTheWindowOrTheFaceColourByKind)
{
    OnScreen<OCBaseDialog> base;
    OnScreen<TransparentLabels> labels;
    // If the two system colours were equal, a control given the wrong one would pass unnoticed.
    ASSERT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_3DFACE));
    const struct {
        const char* name;
        UINT message;
        int control;
        int colour; // COLOR_..., or -1 for the subclass's hollow brush
        bool subclass;
    } cases[] = {
        {"edit field", WM_CTLCOLOREDIT, kField, COLOR_WINDOW, false},
        {"list box", WM_CTLCOLORLISTBOX, kField, COLOR_WINDOW, false},
        {"static", WM_CTLCOLORSTATIC, kLabel, COLOR_3DFACE, false},
        {"button", WM_CTLCOLORBTN, kLabel, COLOR_3DFACE, false},
        {"dialog", WM_CTLCOLORDLG, 0, COLOR_3DFACE, false},
        {"scroll bar", WM_CTLCOLORSCROLLBAR, kLabel, COLOR_3DFACE, false},
        {"message box", WM_CTLCOLORMSGBOX, 0, COLOR_3DFACE, false},
        {"subclass: static", WM_CTLCOLORSTATIC, kLabel, -1, true},
        {"subclass: edit field handed back", WM_CTLCOLOREDIT, kField, COLOR_WINDOW, true},
        {"subclass: button handed back", WM_CTLCOLORBTN, kLabel, COLOR_3DFACE, true},
    };
    for (const auto& c : cases) {
        const HWND dialog = c.subclass ? labels.dialog.m_hWnd : base.dialog.m_hWnd;
        // A control id of 0 stands for the dialog itself. The message alone decides the kind, so
        // the edit field can serve as a list box and the label as a button or scroll bar.
        const HWND control = c.control == 0 ? dialog : ::GetDlgItem(dialog, c.control);
        Canvas canvas(1, 1, RGB(0, 0, 0));
        // Start colours that the handler must replace, so a colour it forgot to set shows up
        // below. Each case gets its own canvas and inherits nothing from the one before.
        SetTextColor(canvas.dc, RGB(1, 2, 3));
        SetBkColor(canvas.dc, RGB(4, 5, 6));
        const auto brush = reinterpret_cast<HBRUSH>(
            ::SendMessage(dialog, c.message, reinterpret_cast<WPARAM>(canvas.dc), reinterpret_cast<LPARAM>(control)));
        if (c.colour < 0) {
            EXPECT_EQ(brush, GetStockObject(NULL_BRUSH)) << c.name;
            EXPECT_EQ(GetBkMode(canvas.dc), TRANSPARENT) << c.name;
            // The start colour is still there, which shows that the base class did not handle the
            // static text as well.
            EXPECT_EQ(GetTextColor(canvas.dc), RGB(1, 2, 3)) << c.name;
            continue;
        }
        ASSERT_NE(brush, nullptr) << c.name;
        EXPECT_EQ(BrushColour(brush), GetSysColor(c.colour)) << c.name;
        EXPECT_EQ(GetBkColor(canvas.dc), GetSysColor(c.colour)) << c.name;
        EXPECT_EQ(GetTextColor(canvas.dc), GetSysColor(COLOR_WINDOWTEXT)) << c.name;
    }
}

} // namespace
