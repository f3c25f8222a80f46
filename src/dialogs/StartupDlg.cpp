/*
 * Runs the two-page wizard that either opens an existing album or collects the settings for a new
 * one. On initialisation it creates both pages, derives the layout from their sizes, composes one
 * background bitmap and gives the pages the slice beneath them. Next switches pages by showing and
 * hiding, so both keep their entries. Finish checks the input, opens an existing album if asked
 * and closes; MakeChoice then turns the dialog result and the pages' values into the caller's
 * answer.
 */
#include "src/dialogs/StartupDlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "outside/ui/Monitors.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/DocManager.h"
#include "src/frame/MainFrame.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/Shadow.h"
#include "src/settings/CurrentUser.h"

namespace {

// Set by the constructor and cleared by the destructor only if it still points to that wizard, so
// a later one is not forgotten when an earlier one goes.
StartupDlg* g_instance = nullptr;

// Gives the first bitmap of the PNG resource, or null when loading fails; the layout and the
// composing both cope with a null picture.
LtUserMemBitmapPtr LoadPicture(UINT id)
{
    ImageLoader loader;
    loader.SetUseResource(TRUE).SetResource(id, u"PNG").SetKeepAlpha(TRUE).SetMakeTopDown(TRUE);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0)
        return LtUserMemBitmapPtr();
    return bitmaps[0];
}

// White laid over the rectangle at the given opacity.
void Veil(LtUserMemBitmap& bitmap, const CRect& rect, int alpha)
{
    // Each colour byte moves towards 255 by alpha/255 of the distance. At alpha 233 a byte of 100
    // gains 155 * 233 / 255 = 141 and becomes 241, while black becomes 233.
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    // Clipping to the bitmap keeps the writes below inside its rows.
    const CRect part = rect & CRect(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
    for (int y = part.top; y < part.bottom; ++y) {
        BYTE* row = bitmap.GetScanLine(y);
        // Here x counts bytes, not pixels. In four-byte pixels every fourth byte is alpha and
        // stays unchanged.
        for (int x = part.left * bytes; x < part.right * bytes; ++x)
            if (bytes != 4 || x % 4 != 3)
                row[x] = static_cast<BYTE>(row[x] + (255 - row[x]) * alpha / 255);
    }
}

// The picture's pixels over the bitmap with the picture's top left at the point, by its alpha.
void Blend(LtUserMemBitmap& bitmap, const LtUserMemBitmap& picture, CPoint at)
{
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    const int from = picture.GetBitsPerPixel() / 8;
    // With fewer than three bytes a pixel there are no separate colour bytes to mix, so the bitmap
    // stays as it is.
    if (from < 3 || bytes < 3)
        return;
    // When the two colour orders differ, source byte 2 - c is read for target byte c, which
    // exchanges red and blue and leaves green in place.
    const bool swap = picture.GetColourOrder() != bitmap.GetColourOrder();
    for (int y = 0; y < picture.GetHeight(); ++y) {
        const int ty = at.y + y;
        // Rows and columns of the picture that fall outside the bitmap are skipped, so the point
        // may be negative, as when a banner is wider than the client area.
        if (ty < 0 || ty >= bitmap.GetHeight())
            continue;
        const BYTE* source = picture.GetScanLine(y);
        BYTE* target = bitmap.GetScanLine(ty);
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const int tx = at.x + x;
            if (tx < 0 || tx >= bitmap.GetWidth())
                continue;
            const BYTE* s = source + x * from;
            BYTE* t = target + tx * bytes;
            // A picture without an alpha byte counts as fully opaque and simply replaces what is
            // under it.
            const int alpha = from == 4 ? s[3] : 255;
            for (int c = 0; c < 3; ++c) {
                const int value = s[swap ? 2 - c : c];
                // A source value of 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127) / 255
                // = 150.
                t[c] = static_cast<BYTE>((value * alpha + t[c] * (255 - alpha)) / 255);
            }
        }
    }
}

CRect Scaled(const CRect& rect, int scale)
{
    return CRect(rect.left * scale, rect.top * scale, rect.right * scale, rect.bottom * scale);
}

// A copy of the rectangle of the picture, which lies wholly inside it; null when memory runs out.
LtUserMemBitmapPtr Slice(const LtUserMemBitmap& picture, const CRect& rect)
{
    LtUserMemBitmapPtr slice(new LtUserMemBitmap);
    if (!slice->Create(rect.Size(), picture.GetBitsPerPixel(), picture.GetColourOrder(), picture.GetViewPerspective()))
        return LtUserMemBitmapPtr();
    const int bytes = picture.GetBitsPerPixel() / 8;
    // Rows are copied one at a time because the slice's rows are shorter than the picture's. Raw
    // bytes will do, as both have the same depth and colour order.
    for (int y = 0; y < rect.Height(); ++y)
        std::memcpy(slice->GetScanLine(y), picture.GetScanLine(rect.top + y) + rect.left * bytes,
                    static_cast<size_t>(rect.Width() * bytes));
    return slice;
}

OCRegistry* UserRegistry()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
}

} // namespace

BEGIN_MESSAGE_MAP(StartupDlg, OUIDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_QUERYENDSESSION()
ON_WM_ENDSESSION()
ON_BN_CLICKED(IDC_STARTUP_NEXT, OnNext)
END_MESSAGE_MAP()

StartupDlg::StartupDlg(CurrentUser& user, LumivaultDocManager* documents, BOOL albumOpen, CWnd* parent,
                       const CString& documentName, const CString& extension)
    : OUIDialog(IDD, parent), m_user(user), m_documents(documents), m_location(user, documentName, extension),
      m_search(user), m_albumOpen(albumOpen)
{
    g_instance = this;
}

StartupDlg::~StartupDlg()
{
    if (g_instance == this)
        g_instance = nullptr;
}

StartupDlg* StartupDlg::GetInstance()
{
    return g_instance;
}

BOOL StartupDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
        SetProgramIcon(*this);
        m_location.Create(StartupLocDlg::IDD, this);
        m_search.Create(StartupSearchDlg::IDD, this);
    }
    // The order of these steps matters: the layout needs the created pages' sizes and the banner's
    // height, composing needs the layout's rectangles, and the slice for the pages needs the
    // composed ground.
    LoadPictures();
    ComputeLayout();
    ComposeBackground();
    PlaceOnMonitor();
    // The pages get the part of the picture under them.
    m_pageBackground = m_composed ? Slice(*m_composed, m_pageRect) : LtUserMemBitmapPtr();
    for (CWnd* page : {static_cast<CWnd*>(&m_location), static_cast<CWnd*>(&m_search)}) {
        // Both pages get the same rectangle, even the one that was created smaller.
        page->MoveWindow(&m_pageRect);
    }
    m_location.SetBackground(m_pageBackground);
    m_search.SetBackground(m_pageBackground);
    PlaceButtons();
    // Without an open album there is nothing to go back to, so the button is disabled; Escape does
    // not pass through it and still works.
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(m_albumOpen);
    ShowPage();
    UpdateNextButton();
    m_location.UpdateControls();
    return TRUE;
}

void StartupDlg::LoadPictures()
{
    m_picture = LoadPicture(IDB_STARTUP_BACKGROUND);
    m_banner = LoadPicture(IDB_STARTUP_BANNER);
}

void StartupDlg::ComputeLayout()
{
    CSize page;
    for (CWnd* window : {static_cast<CWnd*>(&m_location), static_cast<CWnd*>(&m_search)}) {
        CRect rect;
        window->GetWindowRect(&rect);
        // Width and height are maximised separately: pages of 400 x 300 and 380 x 320 need an area
        // of 400 x 320.
        page.cx = std::max(page.cx, static_cast<LONG>(rect.Width()));
        page.cy = std::max(page.cy, static_cast<LONG>(rect.Height()));
    }
    const int bannerHeight = m_banner ? m_banner->GetHeight() : 0;
    // For a page area of 400 x 320 and a banner 60 high, the client area is 510 x 460 and the page
    // rectangle runs from (55, 85) to (455, 405).
    m_clientSize = CSize(page.cx + MarginLeft + MarginRight, page.cy + MarginTop + MarginBottom + bannerHeight);
    m_bannerRect = CRect(0, 0, m_clientSize.cx, bannerHeight);
    m_pageRect = CRect(MarginLeft, bannerHeight + MarginTop, m_clientSize.cx - MarginRight,
                       m_clientSize.cy - MarginBottom);
}

void StartupDlg::ComposeBackground()
{
    m_composed = Compose(1, m_picture.GetPtr(), m_banner.GetPtr());
}

LtUserMemBitmapPtr StartupDlg::Compose(int scale, LtUserMemBitmap* picture, LtUserMemBitmap* banner) const
{
    const CSize size(m_clientSize.cx * scale, m_clientSize.cy * scale);
    const CRect bannerRect = Scaled(m_bannerRect, scale), pageRect = Scaled(m_pageRect, scale);
    LtUserMemBitmapPtr composed(new LtUserMemBitmap);
    // Stays false without a picture and when copying, converting or resizing fails; all of these
    // fall back to the plain ground. Working on a copy leaves the loaded picture unchanged.
    bool drawn = false;
    if (picture && composed->CopyFrom(picture))
        drawn = composed->ChangeBitsPerPixel(24, 0) && composed->Resize(size.cx, size.cy, CRF_QUALITY);
    if (!drawn) {
        // Without its picture the wizard stands on a plain light ground.
        if (!composed->Create(size, 24, Kernel::kColourOrderBGR, 1))
            return LtUserMemBitmapPtr();
        // Equal bytes in all three channels make a grey.
        for (int y = 0; y < size.cy; ++y)
            std::memset(composed->GetScanLine(y), 0xD8, static_cast<size_t>(size.cx * 3));
    }
    // The veils come before the banner, which would otherwise be whitened along with the ground.
    Veil(*composed, bannerRect, VeilAlpha);
    Veil(*composed, pageRect, VeilAlpha);
    if (banner)
        Blend(*composed, *banner, CPoint(bannerRect.right - banner->GetWidth(), bannerRect.top));
    const Shadow shadow(ShadowSize * scale);
    const CRect clip(CPoint(0, 0), size);
    // The shadow falls from the veils' own bottom edges: the banner's widened so that it runs the
    // whole width.
    shadow.Draw(CRect(bannerRect.left - ShadowSize * scale, bannerRect.top, bannerRect.right + ShadowSize * scale,
                      bannerRect.bottom),
                clip, composed.GetPtr());
    shadow.Draw(pageRect, clip, composed.GetPtr());
    return composed;
}

void StartupDlg::ComposeSharperBackground()
{
    // Only from pictures that all have their form at twice the size, else the ground would lose
    // what the plain one shows.
    LtUserMemBitmap* picture = m_picture ? m_picture->GetSharperPicture() : nullptr;
    LtUserMemBitmap* banner = m_banner ? m_banner->GetSharperPicture() : nullptr;
    // A ground that already has its sharper form is left alone, so repeated painting does not
    // compose it again. A picture that failed to load does not stand in the way; one that loaded
    // without a sharper form does.
    if (!m_composed || m_composed->GetSharperPicture() != nullptr || (m_picture && !picture) || (m_banner && !banner))
        return;
    const LtUserMemBitmapPtr sharper = Compose(2, picture, banner);
    if (!sharper || !m_composed->SetSharperPicture(sharper) || !m_pageBackground)
        return;
    // The pages stand on the same ground: theirs, painted before it was made, is painted again.
    if (m_pageBackground->SetSharperPicture(Slice(*sharper, Scaled(m_pageRect, 2)))) {
        m_location.Invalidate();
        m_search.Invalidate();
    }
}

void StartupDlg::PlaceOnMonitor()
{
    // Tries the main window's monitor first, then the one holding the window placement stored in
    // the registry, and finally the primary monitor.
    HMONITOR monitor = nullptr;
    CWnd* main = AfxGetMainWnd();
    // The main window can be the wizard itself, whose position says nothing about where it
    // belongs.
    if (main && main != this && main->GetSafeHwnd())
        monitor = OUIMonitorFromWindow(main->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST);
    if (!monitor) {
        std::vector<BYTE> value;
        OCRegistry* registry = UserRegistry();
        // A stored value of any other size is ignored, since its bytes are copied straight into
        // the structure below.
        if (registry && registry->Get(nullptr, LoadResString(IDS_MAINFRAME_PLACEMENT), value) &&
            value.size() == sizeof(WINDOWPLACEMENT)) {
            WINDOWPLACEMENT placement;
            std::memcpy(&placement, value.data(), sizeof(placement));
            monitor = OUIMonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONEAREST);
        }
    }
    if (!monitor)
        monitor = OUIGetPrimaryMonitor();
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Window size minus client size is the frame's share. Adding it makes the client area come out
    // at exactly the composed size.
    const CSize size(m_clientSize.cx + window.Width() - client.Width(), m_clientSize.cy + window.Height() - client.Height());
    const CRect area = OUIGetMonitorRect(monitor, TRUE);
    // Centred, but never left of or above the monitor's area: a wizard larger than that starts at
    // its top left corner. A width of 526 on 1920 leaves 697 on the left.
    const int left = area.left + std::max(0, static_cast<int>(area.Width() - size.cx) / 2);
    const int top = area.top + std::max(0, static_cast<int>(area.Height() - size.cy) / 2);
    SetWindowPos(nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void StartupDlg::PlaceButtons()
{
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* next = GetDlgItem(IDC_STARTUP_NEXT);
    // If one button is missing, all of them stay where the template put them.
    if (!cancel || !ok || !next)
        return;
    const auto size = [](CWnd* button) {
        CRect rect;
        button->GetWindowRect(&rect);
        return rect.Size();
    };
    const CSize cancelSize = size(cancel), okSize = size(ok), nextSize = size(next);
    // The space between buttons is half of what the bottom margin leaves beside their height: 16
    // for a button 23 high. They are laid out from right to left, with Cancel flush with the page
    // area's right edge.
    const int gap = (MarginBottom - cancelSize.cy) / 2;
    const int top = m_pageRect.bottom + ButtonDrop;
    const CRect cancelRect(m_pageRect.right - cancelSize.cx, top, m_pageRect.right, top + cancelSize.cy);
    const CRect okRect(cancelRect.left - gap - okSize.cx, top, cancelRect.left - gap, top + okSize.cy);
    const CRect nextRect(okRect.left - gap - nextSize.cx, top, okRect.left - gap, top + nextSize.cy);
    cancel->MoveWindow(&cancelRect);
    ok->MoveWindow(&okRect);
    next->MoveWindow(&nextRect);
}

void StartupDlg::ShowPage()
{
    m_location.ShowWindow(m_page == 0 ? SW_SHOW : SW_HIDE);
    m_search.ShowWindow(m_page == 1 ? SW_SHOW : SW_HIDE);
}

void StartupDlg::UpdateNextButton()
{
    SetDlgItemText(IDC_STARTUP_NEXT, LoadResString(m_page == 0 ? IDS_NEXT_PAGE : IDS_BACK_PAGE));
}

void StartupDlg::OnNext()
{
    if (m_page == 1) {
        m_page = 0;
    } else {
        m_page = 1;
        // Only the first visit preselects searching now; coming back later keeps what the user
        // chose.
        if (!m_searchVisited) {
            m_searchVisited = TRUE;
            m_search.SelectSearchNow();
        }
    }
    ShowPage();
    UpdateNextButton();
}

void StartupDlg::Finish()
{
    // Both pages are read, whichever is showing, before the choice and the name are examined.
    m_location.UpdateData(TRUE);
    m_search.UpdateData(TRUE);
    if (m_location.GetChoice() == StartupLocDlg::CreateNew && m_location.GetName().Find(u'/') >= 0) {
        // The caller saves at folder/name: a separator would aim at a folder that may not exist.
        ReportRefusedName();
        return;
    }
    if (m_location.GetChoice() == StartupLocDlg::OpenExisting) {
        // The wizard is hidden while the prompt is up and shown again if that is cancelled, so the
        // user can choose differently.
        ShowWindow(SW_HIDE);
        CString path;
        if (!PromptForAlbum(path)) {
            ShowWindow(SW_SHOWNA);
            return;
        }
        // Tells MakeChoice to report an opened album rather than a new one.
        m_openedExisting = TRUE;
        OpenAlbum(path);
    }
    EndDialog(IDOK);
}

// Reads the pages' values, so it must be called while the wizard object still exists, after its
// window has closed. A result other than IDOK gives a default StartupChoice.
StartupChoice StartupDlg::MakeChoice(INT_PTR result) const
{
    StartupChoice choice;
    if (result != IDOK)
        return choice;
    if (m_openedExisting) {
        choice.result = StartupChoice::OpenedExisting;
        return choice;
    }
    choice.result = StartupChoice::NewAlbum;
    choice.albumPath = m_location.GetAlbumPath();
    choice.searchNow = m_search.GetChoice() == StartupSearchDlg::SearchNow ? TRUE : FALSE;
    choice.searchFolder = m_search.GetSearchPath();
    choice.mediaKind = m_search.GetFileType();
    return choice;
}

void StartupDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL StartupDlg::PreTranslateMessage(MSG* message)
{
    // Keystrokes go to the focused control, often one inside a page; IsChild also accepts such
    // indirect children.
    if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE &&
        (message->hwnd == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), message->hwnd))) {
        OnCancel();
        return TRUE;
    }
    return OUIDialog::PreTranslateMessage(message);
}

BOOL StartupDlg::PromptForAlbum(CString& path)
{
    // Without a document manager this counts as a cancelled prompt, and the wizard stays open.
    return m_documents && m_documents->DoPromptFileName(path, AFX_IDS_OPENFILE, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                                                        TRUE)
               ? TRUE
               : FALSE;
}

void StartupDlg::OpenAlbum(const CString& path)
{
    if (m_documents)
        m_documents->OpenDocumentFile(path);
}

void StartupDlg::ReportRefusedName()
{
    ::MessageBox(GetSafeHwnd(), LoadResString(IDS_ALBUM_NAME_ONE_PART), LoadResString(AFX_IDS_APP_TITLE),
                 MB_OK | MB_ICONEXCLAMATION);
}

void StartupDlg::OnPaint()
{
    // Created before the check because it also validates the update region; otherwise WM_PAINT
    // would keep coming when there is no ground to draw.
    CPaintDC dc(this);
    if (!m_composed)
        return;
    // A screen of twice the density shows the ground composed at its resolution, made when first shown there.
    if (GetDevicePixelRatio(dc.m_hDC) == 2)
        ComposeSharperBackground();
    const CRect whole(CPoint(0, 0), m_clientSize);
    m_composed->Paint(dc.m_hDC, &whole, SRCCOPY);
}

BOOL StartupDlg::OnEraseBkgnd(CDC* dc)
{
    // OnPaint covers the whole client area, so erasing first would only cause flicker.
    return m_composed ? TRUE : OUIDialog::OnEraseBkgnd(dc);
}

HBRUSH StartupDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    // Static controls draw their text without a background of their own, and the null brush keeps
    // them from filling their area, so the composed ground shows through.
    if (m_composed && kind == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return OUIDialog::OnCtlColor(dc, control, kind);
}

BOOL StartupDlg::OnQueryEndSession()
{
    // The wizard can run before a main frame exists, hence the check here and in OnEndSession.
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->SetShutdownAllowed(TRUE);
    return TRUE;
}

void StartupDlg::OnEndSession(BOOL ending)
{
    // FALSE means the session goes on after all, and the wizard stays open.
    if (!ending)
        return;
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->SetShuttingDown(TRUE);
    // Ending as cancelled keeps MakeChoice from reporting an album.
    EndDialog(IDCANCEL);
}
