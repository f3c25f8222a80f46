/*
 * Shows the about box as a picture with credit, notice and optional build text drawn over it.
 * OnInitDialog loads the strings and the picture, measures the lines and fits the window to the
 * picture; OnPaint then relies on those stored sizes to place the text. Both use the same help
 * font, and without a picture nothing is measured or painted.
 */
#include "src/controls/AboutDlg.h"

#include "outside/ui/StandardObjects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "src/controls/PictureWnd.h"
#include "src/base/AppHelpers.h"

namespace {

void Measure(HDC dc, const CString& text, CRect& rect)
{
    rect = CRect(0, 0, 0, 0);
    // DT_CALCRECT draws nothing and only sizes the rectangle, using the font selected in the DC at
    // that moment.
    DrawText(dc, text, text.GetLength(), &rect, DT_CALCRECT | DT_SINGLELINE | DT_CENTER);
}

void Draw(HDC dc, const CString& text, RECT rect, UINT format)
{
    DrawText(dc, text, text.GetLength(), &rect, format | DT_SINGLELINE);
}

} // namespace

BEGIN_MESSAGE_MAP(AboutDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

AboutDlg::AboutDlg(UINT imageId, LPCTSTR imageType)
    : CDialog(IDD, nullptr), imageId(imageId), imageType(imageType != nullptr ? imageType : u""),
      buildText(GetFileVersionString())
{
}

void AboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL AboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    creditLines[0] = LoadResString(FirstCreditLineId, TRUE);
    creditLines[1] = LoadResString(SecondCreditLineId, TRUE);
    noticeLine = LoadResString(NoticeLineId, TRUE);
    // Zero sizes remain if the picture fails to load and measuring is skipped.
    noticeRect = creditRects[0] = creditRects[1] = CRect(0, 0, 0, 0);

    background = LoadResourcePicture(imageId, imageType);
    if (background) {
        {
            CClientDC dc(this);
            HGDIOBJ old = SelectObject(dc.m_hDC, OCStandardObjects::GetHelpFont());
            Measure(dc.m_hDC, noticeLine, noticeRect);
            Measure(dc.m_hDC, creditLines[0], creditRects[0]);
            Measure(dc.m_hDC, creditLines[1], creditRects[1]);
            // The shared font is deselected before the block ends and the DC is released.
            SelectObject(dc.m_hDC, old);
        }
        // The client area takes the picture's size around the same centre.
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        const int dx = background->GetWidth() - client.Width();
        const int dy = background->GetHeight() - client.Height();
        window.left -= dx / 2;
        // The right side takes what the halving left over, so the total is exact. With dx 101,
        // left moves out by 50 and right by 51; with dx -5, left moves in by 2 and right by 3.
        window.right += dx - dx / 2;
        window.top -= dy / 2;
        window.bottom += dy - dy / 2;
        MoveWindow(&window, TRUE);
    }
    if (CWnd* ok = GetDlgItem(IDOK)) {
        CRect button, client;
        ok->GetWindowRect(&button);
        // Read again because the resize above changed the client area; the button keeps its size
        // and goes to the bottom left corner.
        GetClientRect(&client);
        ok->MoveWindow(0, client.bottom - button.Height(), button.Width(), button.Height(), TRUE);
    }
    return TRUE;
}

void AboutDlg::OnPaint()
{
    CPaintDC dc(this);
    if (!background)
        return;
    CRect client;
    GetClientRect(&client);
    const RECT picture{0, 0, background->GetWidth(), background->GetHeight()};
    background->Paint(dc.m_hDC, &picture, SRCCOPY);

    const int oldMode = SetBkMode(dc.m_hDC, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc.m_hDC, RGB(255, 255, 255));
    HGDIOBJ oldFont = SelectObject(dc.m_hDC, OCStandardObjects::GetHelpFont());
    if (showBuild) {
        CString build;
        build.Format(u"Build:%s", static_cast<LPCTSTR>(buildText));
        Draw(dc.m_hDC, build, RECT{80, 30, 370, 130}, DT_LEFT);
    }
    // Both sides are shifted by 45, which keeps the width but moves the centre: in a client 500
    // wide the text is centred on 295, not 250.
    Draw(dc.m_hDC, noticeLine,
         RECT{client.left + 45, client.bottom - noticeRect.Height(), client.right + 45, client.bottom}, DT_CENTER);
    // The bottom right corner is fixed at (344, 303) and the line grows left and up from it. A
    // line measuring 120 by 14 spans 224 to 344 and 289 to 303.
    const RECT first{344 - creditRects[0].Width(), 303 - creditRects[0].Height(), 344, 303};
    Draw(dc.m_hDC, creditLines[0], first, DT_CENTER);
    // Centred under the first, as one block.
    const RECT second{first.left, first.bottom, first.right, first.bottom + creditRects[1].Height()};
    Draw(dc.m_hDC, creditLines[1], second, DT_CENTER);
    // The DC gets its former font, colour and mode back before CPaintDC ends the painting.
    SelectObject(dc.m_hDC, oldFont);
    SetTextColor(dc.m_hDC, oldColour);
    SetBkMode(dc.m_hDC, oldMode);
}
