/*
 * Puts up a topmost popup that paints a resource picture with three lines of text and closes by
 * timer. Show replaces an earlier splash; the constructor loads picture and texts, window creation
 * measures the texts, and painting relies on those measurements. Destroying the window leads to
 * PostNcDestroy, which deletes the object.
 */
#include "src/dialogs/SplashScreen.h"

#include "outside/ui/StandardObjects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/controls/PictureWnd.h"

namespace {

// Set by the constructor and cleared by the destructor, so it follows the object's life without
// owning it.
SplashScreen* g_splash = nullptr;

// The first line of the document string: the main window's title.
CString WindowTitle()
{
    // "Title\nName" gives "Title"; a string without a line break is used whole.
    const CString document = LoadResString(IDR_MAINFRAME);
    const int end = document.Find(u'\n');
    return end >= 0 ? document.Left(end) : document;
}

void Measure(HDC dc, const CString& text, CRect& rect)
{
    // DT_CALCRECT draws nothing and only stores the text's extent in the rectangle.
    rect = CRect(0, 0, 0, 0);
    DrawText(dc, text, text.GetLength(), &rect, DT_CALCRECT | DT_SINGLELINE | DT_CENTER);
}

void Draw(HDC dc, const CString& text, RECT rect)
{
    DrawText(dc, text, text.GetLength(), &rect, DT_SINGLELINE | DT_CENTER);
}

} // namespace

BEGIN_MESSAGE_MAP(SplashScreen, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

SplashScreen* SplashScreen::Show(UINT imageId, LPCTSTR imageType)
{
    // The old splash is deleted during this call, before the constructor below records the new
    // one.
    CloseInstance();
    auto* splash = new SplashScreen(imageId, imageType);
    // Without a window nothing deletes the object but this.
    if (!splash->CreateSplashWindow()) {
        delete splash;
        return nullptr;
    }
    return splash;
}

SplashScreen* SplashScreen::GetInstance()
{
    return g_splash;
}

void SplashScreen::CloseInstance()
{
    if (g_splash != nullptr && g_splash->m_hWnd != nullptr)
        g_splash->DestroyWindow();
}

SplashScreen::SplashScreen(UINT imageId, LPCTSTR imageType)
{
    g_splash = this;
    legalNotice = LoadResString(IDS_LEGAL_NOTICE);
    attributionTexts[0] = LoadResString(IDS_FIRST_CREDIT_LINE);
    attributionTexts[1] = LoadResString(IDS_SECOND_CREDIT_LINE);
    picture = LoadResourcePicture(imageId, imageType != nullptr ? imageType : u"");
}

SplashScreen::~SplashScreen()
{
    if (g_splash == this)
        g_splash = nullptr;
}

BOOL SplashScreen::CreateSplashWindow()
{
    if (!picture)
        return FALSE;
    const int width = picture->GetWidth();
    const int height = picture->GetHeight();
    // Half the space left over goes on each side: a 600 pixel picture on a 1920 pixel screen
    // starts at 660.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    LPCTSTR className = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), nullptr);
    if (!CreateEx(WS_EX_TOPMOST, className, WindowTitle(), WS_POPUP | WS_VISIBLE | WS_DLGFRAME, x, y, width,
                  height, nullptr, nullptr))
        return FALSE;
    // On screen before start-up goes on.
    Invalidate();
    UpdateWindow();
    return TRUE;
}

int SplashScreen::OnCreate(LPCREATESTRUCT)
{
    if (!picture)
        return -1;
    SetTimer(TimerId, TimerMilliseconds, nullptr);
    CClientDC dc(this);
    // Must be the font OnPaint uses, or the measured heights would not fit the drawn text.
    HGDIOBJ old = SelectObject(dc.m_hDC, OCStandardObjects::GetHelpFont());
    Measure(dc.m_hDC, legalNotice, noticeRect);
    Measure(dc.m_hDC, attributionTexts[0], attributionRects[0]);
    Measure(dc.m_hDC, attributionTexts[1], attributionRects[1]);
    SelectObject(dc.m_hDC, old);
    return 0;
}

void SplashScreen::OnTimer(UINT_PTR)
{
    // The object is deleted within this call, so no member may be used after it.
    DestroyWindow();
}

void SplashScreen::OnPaint()
{
    CPaintDC dc(this);
    if (!picture)
        return;
    CRect client;
    GetClientRect(&client);
    const RECT whole{0, 0, picture->GetWidth(), picture->GetHeight()};
    picture->Paint(dc.m_hDC, &whole, SRCCOPY);

    const int oldMode = SetBkMode(dc.m_hDC, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc.m_hDC, RGB(255, 255, 255));
    HGDIOBJ oldFont = SelectObject(dc.m_hDC, OCStandardObjects::GetHelpFont());
    // Only the measured heights count here; the full client width lets DT_CENTER centre each line.
    Draw(dc.m_hDC, legalNotice, RECT{0, client.bottom - noticeRect.Height(), client.right, client.bottom});
    const int lineHeight = attributionRects[0].Height();
    // Centres the first credit line on y = 303. At a line height of 14 it starts at 296 and the
    // second at 307, three pixels into the first one's box.
    const int top = 303 - lineHeight / 2;
    Draw(dc.m_hDC, attributionTexts[0], RECT{0, top, client.right, top + lineHeight});
    const int secondTop = top + lineHeight - 3;
    Draw(dc.m_hDC, attributionTexts[1], RECT{0, secondTop, client.right, secondTop + lineHeight});
    SelectObject(dc.m_hDC, oldFont);
    SetTextColor(dc.m_hDC, oldColour);
    SetBkMode(dc.m_hDC, oldMode);
}

void SplashScreen::PostNcDestroy()
{
    // Requires an object made with new, as Show does.
    delete this;
}
