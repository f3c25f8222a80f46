// Property sheets over the layer's dialogs: the sheet lays out a tab row, the page area and its
// buttons from the pages' templates, and drives its pages only through PSN_ notifications, so a
// page that answers them in its own window procedure behaves as one written on CPropertyPage.
#include "platform/uihost/dialogs/PropertySheet.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

// Runs a set of pages as one tabbed sheet or wizard, modal or modeless. CreateSheet loads the page
// templates, makes the window, tab row and buttons, lays them out and then sends WM_INITDIALOG,
// which activates the start page; a page's window is made when the page is first activated. Tab
// clicks, arrow keys, Ctrl+Tab and wizard steps all change pages through Activate. Button presses
// arrive as WM_COMMAND, go through PressButton and reach a page as PSN_ notifications, which
// CPropertyPage turns into its virtual methods. The active index, the list of changed pages and
// the wizard flags decide how UpdateButtons shows the buttons.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

constexpr DWORD kPopupStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr int kTabRowId = 0x3020;
constexpr int kButtonWidth = 50, kButtonHeight = 14, kButtonGap = 4, kMargin = 7; // dialog units
constexpr int kPagePadding = 3;                                                   // pixels

struct SheetButton {
    int id;
    const char16_t* text;
};

CString Utf16(const std::string& utf8)
{
    return CString::FromUtf8(utf8);
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
}

// Looks at the control's own WS_VISIBLE bit, not at whether it can be seen on screen. The first
// page is activated while the sheet is still hidden, and its controls must count as reachable
// then.
bool Reachable(HWND control)
{
    return (Style(control) & WS_VISIBLE) != 0 && ::IsWindowEnabled(control);
}

// The message goes along so that the control can answer for this key in particular.
LRESULT DialogCode(HWND control, const MSG* msg)
{
    return ::SendMessage(control, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
}

void FocusControl(HWND control)
{
    if (control == nullptr)
        return;
    ::SetFocus(control);
    // A control that supports selection gets all its text selected, so typing replaces it.
    if ((::SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0)
        ::SendMessage(control, EM_SETSEL, 0, -1);
}

// The parent counts as containing itself; a null handle on either side gives false.
bool Contains(HWND parent, HWND hwnd)
{
    return parent != nullptr && hwnd != nullptr && (hwnd == parent || ::IsChild(parent, hwnd));
}

// The text of a tab as drawn: the mnemonic marker goes, a doubled one stays single.
CString WithoutPrefix(const CString& text)
{
    std::u16string shown;
    const std::u16string& raw = text.GetString();
    for (size_t i = 0; i < raw.size(); ++i) {
        // A marker at the very end has nothing to mark and is kept: "&Next" gives "Next", "A&&B"
        // gives "A&B" and "A&" stays as it is.
        if (raw[i] == u'&' && i + 1 < raw.size())
            ++i;
        shown.push_back(raw[i]);
    }
    return CString(std::move(shown));
}

} // namespace

// The row of tabs above the pages: one tab a page, the active one raised; a click or an arrow key
// asks the sheet to change pages, which the pages may refuse.
class SheetTabRow {
public:
    static void Register()
    {
        // The static's initialiser runs once, so later sheets do not register the class again.
        static const bool registered = [] {
            WNDCLASS wc;
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = Proc;
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = u"SheetTabRow";
            RegisterClass(&wc);
            return true;
        }();
        (void)registered;
    }

    // Works out the tabs afresh from the current titles. Painting and hit testing both call it, so
    // a click lands on the tab that was drawn there. Tabs stand side by side from x = 0, each as
    // wide as its text plus two base units: 40 pixels of text at base 6 give 52.
    static std::vector<RECT> TabRects(const CPropertySheet& sheet, HWND row)
    {
        std::vector<RECT> rects;
        RECT client{};
        ::GetClientRect(row, &client);
        HDC dc = CreateTargetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, sheet.m_font != nullptr ? sheet.m_font : GetStockObject(DEFAULT_GUI_FONT));
        int x = 0;
        for (CPropertyPage* page : sheet.m_pages) {
            const CString text = WithoutPrefix(page->Title());
            SIZE extent{0, 0};
            GetTextExtentPoint32(dc, text, text.GetLength(), &extent);
            const int width = static_cast<int>(extent.cx) + 2 * sheet.m_baseUnits.cx;
            rects.push_back(RECT{x, client.top, x + width, client.bottom});
            x += width;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        return rects;
    }

private:
    static CPropertySheet* SheetOf(HWND row)
    {
        // Gives nullptr when the parent has no permanent object or is not a sheet; Proc checks for
        // that before it uses the sheet.
        return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(row)));
    }

    static void Paint(HWND row, const CPropertySheet& sheet)
    {
        CPaintDC dc(CWnd::FromHandle(row));
        RECT client{};
        ::GetClientRect(row, &client);
        FillSysColour(dc.m_hDC, client, COLOR_BTNFACE);
        HGDIOBJ old = ::SelectObject(dc.m_hDC, sheet.m_font != nullptr ? sheet.m_font : GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(dc.m_hDC, TRANSPARENT);
        ::SetTextColor(dc.m_hDC, GetSysColor(COLOR_BTNTEXT));
        const std::vector<RECT> rects = TabRects(sheet, row);
        for (size_t i = 0; i < rects.size(); ++i) {
            const bool active = static_cast<int>(i) == sheet.m_active;
            RECT tab = rects[i];
            // Inactive tabs start two pixels lower, which makes the active one look raised.
            if (!active)
                tab.top += 2;
            tab.bottom += 1; // the active tab opens onto its page's frame
            DrawThinEdge(dc.m_hDC, tab, false);
            if (active)
                FillSysColour(dc.m_hDC, RECT{tab.left + 1, client.bottom - 1, tab.right - 1, client.bottom}, COLOR_BTNFACE);
            RECT text = tab;
            const CString title = sheet.m_pages[i]->Title();
            // The title goes in with its marker, so DrawText underlines the mnemonic; TabRects
            // measured the text without it.
            DrawText(dc.m_hDC, title, title.GetLength(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            if (active && ::GetFocus() == row) {
                RECT focus{tab.left + 3, tab.top + 3, tab.right - 3, tab.bottom - 3};
                DrawFocusRect(dc.m_hDC, &focus);
            }
        }
        ::SelectObject(dc.m_hDC, old);
    }

    static LRESULT Proc(HWND row, UINT message, WPARAM wParam, LPARAM lParam)
    {
        CPropertySheet* sheet = SheetOf(row);
        switch (message) {
        case WM_GETDLGCODE:
            // Without this code the dialog key handling would take the arrow keys to move the
            // focus, and WM_KEYDOWN below would not see them.
            return DLGC_WANTARROWS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            ::InvalidateRect(row, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN: {
            if (sheet == nullptr)
                return 0;
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            const std::vector<RECT> rects = TabRects(*sheet, row);
            for (size_t i = 0; i < rects.size(); ++i)
                if (PtInRect(&rects[i], at)) {
                    ::SendMessage(sheet->m_hWnd, PSM_SETCURSEL, i, 0);
                    break;
                }
            return 0;
        }
        case WM_KEYDOWN:
            if (sheet != nullptr && sheet->GetPageCount() > 0 && (wParam == VK_LEFT || wParam == VK_RIGHT)) {
                const int step = wParam == VK_LEFT ? -1 : 1;
                const int next = sheet->m_active + step;
                // The arrows stop at the first and last tab, unlike Ctrl+Tab, which wraps round.
                // The key is used up in either case.
                if (next >= 0 && next < sheet->GetPageCount())
                    ::SendMessage(sheet->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(next), 0);
                return 0;
            }
            break;
        case WM_PAINT:
            if (sheet != nullptr) {
                Paint(row, *sheet);
                return 0;
            }
            break;
        default:
            break;
        }
        return ::DefWindowProc(row, message, wParam, lParam);
    }
};

// ---- CPropertyPage ----

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
{
    Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    Construct(lpszTemplateName, nIDCaption);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    // The number is stored in pointer form. PageOfResult later compares that pointer to find the
    // page a wizard answer names.
    Construct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
    m_nIDHelp = nIDTemplate;
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    m_lpszTemplateName = lpszTemplateName;
    m_psp.pszTemplate = lpszTemplateName;
    m_captionId = nIDCaption;
    if (nIDCaption != 0) {
        m_strCaption = LoadResString(nIDCaption);
        m_psp.dwFlags |= PSP_USETITLE;
        // pszTitle points into m_strCaption's own text, so a change to that string has to be
        // followed by setting the pointer again.
        m_psp.pszTitle = m_strCaption;
    }
}

// A page given its template here is not looked up in the resources: CreateSheet loads only the
// pages whose flag is still unset.
void CPropertyPage::SetTemplate(const DialogText::Template& pageTemplate)
{
    m_pageTemplate = pageTemplate;
    m_hasPageTemplate = true;
}

// An explicit title in m_psp wins, then the stored caption, then the template's caption. The last
// is known only after SetTemplate or after CreateSheet has loaded the template.
CString CPropertyPage::Title() const
{
    if ((m_psp.dwFlags & PSP_USETITLE) != 0 && m_psp.pszTitle != nullptr)
        return CString(m_psp.pszTitle);
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    return Utf16(m_pageTemplate.caption);
}

BOOL CPropertyPage::CreatePage(CWnd* sheet)
{
    // Works on a copy, so the stored template keeps its own styles for a later creation. The page
    // becomes a frameless child and starts hidden: Activate must place it and get its consent to
    // PSN_SETACTIVE before showing it.
    DialogText::Template t = m_pageTemplate;
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | WS_THICKFRAME)) |
              WS_CHILD | DS_CONTROL;
    t.x = 0;
    t.y = 0;
    // Set again for each new window, since the same page object may be created more than once.
    m_firstSetActive = true;
    return CreateIndirect(t, sheet);
}

CPropertySheet* CPropertyPage::GetParentSheet() const
{
    return m_hWnd != nullptr ? dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // The sheet knows the page by its window handle, so the call has no effect before the page has
    // a window.
    if (HWND sheet = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr)
        ::SendMessage(sheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// The sheet passes the query to each page that has a window, the asking page included, and returns
// the first answer that is not 0. Without a sheet the result is 0.
LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    HWND sheet = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    return sheet != nullptr ? ::SendMessage(sheet, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows OnInitDialog, which has filled the controls already.
    if (m_firstSetActive)
        m_firstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // A failed exchange or check returns FALSE, which OnNotify turns into a refusal, and the page
    // stays in front.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    // The controls are not read here. PSN_KILLACTIVE has done that when the page was left, and the
    // sheet sends it to the active page before it applies.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

// This and OnCancel override CDialog's versions, which would end the dialog. A page is only a
// child of the sheet, and the sheet decides when to close.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

// For this and OnWizardNext, 0 moves to the neighbouring page, -1 stays, and another value is the
// template id of the page to go to.
LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // Inside a sheet the sheet handles the dialog keys for its pages and buttons together.
    if (GetParentSheet() != nullptr)
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Only the sheet's own notifications are handled below. Those of the page's controls also
    // arrive as WM_NOTIFY and go to CDialog.
    if (header == nullptr || header->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);
    switch (header->code) {
    case PSN_SETACTIVE: *pResult = OnSetActive() ? 0 : -1; return TRUE;
    // The senses are opposite: the virtual method returns TRUE to agree, while a nonzero
    // notification result refuses.
    case PSN_KILLACTIVE: *pResult = OnKillActive() ? FALSE : TRUE; return TRUE;
    // A page that fails here stops the applying without being brought to the front. Only a page
    // that answers PSN_APPLY itself can return PSNRET_INVALID, which does bring it forward.
    case PSN_APPLY: *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; return TRUE;
    case PSN_RESET: OnReset(); *pResult = 0; return TRUE;
    case PSN_QUERYCANCEL: *pResult = OnQueryCancel() ? FALSE : TRUE; return TRUE;
    case PSN_WIZBACK: *pResult = OnWizardBack(); return TRUE;
    case PSN_WIZNEXT: *pResult = OnWizardNext(); return TRUE;
    case PSN_WIZFINISH: *pResult = OnWizardFinish() ? FALSE : TRUE; return TRUE;
    // Help is turned into an ordinary IDHELP command to the page, so its usual command handler
    // answers it.
    case PSN_HELP:
        ::SendMessage(m_hWnd, WM_COMMAND, IDHELP, 0);
        *pResult = 0;
        return TRUE;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

// ---- CPropertySheet ----

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    // The window goes first because its controls still use the font that is deleted next.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    if (m_font != nullptr)
        DeleteObject(m_font);
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(LoadResString(nIDCaption), pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption != nullptr ? pszCaption : u"";
    // The header's caption points into m_strCaption and is renewed with it, here and in SetTitle.
    m_psh.pszCaption = m_strCaption;
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

// Null and pages already in the list are ignored. The sheet keeps the bare pointer and does not
// delete the page, so the page must outlive its place in the list.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == nullptr || GetPageIndex(pPage) >= 0)
        return;
    m_pages.push_back(pPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (m_hWnd != nullptr && m_tabRow != nullptr)
        ::InvalidateRect(m_tabRow, nullptr, TRUE);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    // A page that is not in the sheet has index -1, which the other overload ignores.
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
    const bool wasActive = nPage == m_active;
    if (page->m_hWnd != nullptr) {
        // The handle is taken off the changed list while the page still has it; after
        // DestroyWindow it could no longer be matched and Apply would stay enabled.
        std::erase(m_changed, page->m_hWnd);
        page->DestroyWindow();
    }
    m_pages.erase(m_pages.begin() + nPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    // Later pages move down by one: with page 3 active, removing page 1 makes the same page number
    // 2.
    if (nPage < m_active)
        --m_active;
    if (wasActive) {
        // With no active index, Activate neither notifies the removed page nor takes the new index
        // for the current one. The page that followed takes over, or the last one: removing page 2
        // of three gives min(2, 1) = 1.
        m_active = -1;
        if (m_hWnd != nullptr && !m_pages.empty())
            Activate(std::min(nPage, GetPageCount() - 1), false);
    }
    if (m_hWnd != nullptr) {
        if (m_tabRow != nullptr)
            ::InvalidateRect(m_tabRow, nullptr, TRUE);
        UpdateButtons();
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), pPage);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

// Before the window exists this is the start page, limited to the last one: a start page of 5
// among three pages gives 2. Afterwards it is the page in front, or -1.
int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == nullptr)
        return m_pages.empty() ? -1 : static_cast<int>(std::min<size_t>(m_psh.nStartPage, m_pages.size() - 1));
    return m_active;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Without a window there is nothing to ask or show; the index is kept for OnInitDialog.
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return Activate(nPage, true);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText != nullptr ? lpszText : u"";
    m_psh.pszCaption = m_strCaption;
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != nullptr) {
        CString caption = m_strCaption;
        // The prefix goes into the window text alone. m_strCaption stays plain, so setting the
        // title again does not pile up prefixes.
        if ((m_psh.dwFlags & PSH_PROPTITLE) != 0)
            caption = u"Properties for " + caption;
        ::SetWindowText(m_hWnd, caption);
    }
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    // Flags set before the window exists are kept and take effect when OnInitDialog calls
    // UpdateButtons.
    m_wizardButtons = dwFlags;
    if (m_hWnd != nullptr)
        UpdateButtons();
}

// A text that is not empty also changes the set of buttons: UpdateButtons then hides Back and Next
// and shows an enabled Finish.
void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    m_finishText = lpszText != nullptr ? lpszText : u"";
    if (m_hWnd != nullptr) {
        if (HWND finish = Button(ID_WIZFINISH))
            ::SetWindowText(finish, m_finishText);
        UpdateButtons();
    }
}

HWND CPropertySheet::Button(int id) const
{
    return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, id) : nullptr;
}

// TRUE means that the button was there, visible and enabled, not that the pages agreed. A disabled
// Apply therefore does nothing and gives FALSE.
BOOL CPropertySheet::PressButton(int nButton)
{
    // Indexed by the PSBTN_ values, so the order must follow theirs, from PSBTN_BACK at 0 to
    // PSBTN_HELP at 6.
    static const int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
    if (nButton < 0 || nButton >= static_cast<int>(std::size(ids)))
        return FALSE;
    HWND button = Button(ids[nButton]);
    if (button == nullptr || !Reachable(button))
        return FALSE;
    switch (nButton) {
    case PSBTN_BACK: WizardStep(false); break;
    case PSBTN_NEXT: WizardStep(true); break;
    case PSBTN_FINISH: Finish(); break;
    case PSBTN_OK:
        // The active page's data has to be read and checked before any page applies; if the page
        // refuses, PSN_APPLY is sent to none of them.
        if (NotifyPage(GetActivePage(), PSN_KILLACTIVE) == 0 && ApplyAll(true))
            EndDialog(IDOK);
        break;
    case PSBTN_APPLYNOW:
        if (NotifyPage(GetActivePage(), PSN_KILLACTIVE) == 0)
            ApplyAll(false);
        break;
    case PSBTN_CANCEL: Cancel(); break;
    case PSBTN_HELP: NotifyPage(GetActivePage(), PSN_HELP); break;
    default: break;
    }
    return TRUE;
}

// A modeless sheet is destroyed at once. A modal one ends its running loop. If the loop has not
// begun, as when a page ends the sheet during its first activation, the result is kept for
// DoModal, which hands it to RunModalWindow.
void CPropertySheet::EndDialog(int nEndID)
{
    m_nModalResult = nEndID;
    if (!m_modal) {
        DestroyWindow();
        return;
    }
    if ((m_nFlags & WF_MODALLOOP) != 0) {
        EndModalLoop(nEndID);
    } else {
        m_endedEarly = true;
        m_earlyResult = nEndID;
    }
}

LRESULT CPropertySheet::NotifyPage(CPropertyPage* page, UINT code, LPARAM lParam)
{
    // A page without a window has nothing to check, and 0 reads as consent for each notification
    // the sheet sends. Pages never visited therefore do not hold up applying or cancelling.
    if (page == nullptr || page->m_hWnd == nullptr)
        return 0;
    PSHNOTIFY notify;
    // CPropertyPage::OnNotify compares this handle with its parent to recognise the sheet.
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = 0;
    notify.hdr.code = code;
    notify.lParam = lParam;
    return ::SendMessage(page->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// Turns a wizard answer into an index: 0 takes the fallback, an id picks the page made from that
// numeric template, and an unknown id gives -1. Neither the fallback nor the -1 is in range for
// certain, so WizardStep checks.
int CPropertySheet::PageOfResult(LRESULT result, int fallback) const
{
    if (result == 0)
        return fallback;
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->m_psp.pszTemplate == MAKEINTRESOURCE(static_cast<UINT>(result)))
            return static_cast<int>(i);
    return -1;
}

// Changes the page in front, and returns FALSE if a page refuses or cannot be created. leaveFirst
// asks the old page for its consent; it is false at the start, after a removal and when PSN_APPLY
// has found a faulty page, because there the old page must not block the change.
BOOL CPropertySheet::Activate(int index, bool leaveFirst)
{
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    // Choosing the current page again succeeds without any notification.
    if (index == m_active)
        return TRUE;
    CPropertyPage* old = GetPage(m_active);
    if (leaveFirst && NotifyPage(old, PSN_KILLACTIVE) != 0)
        return FALSE;
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    if (page->m_hWnd == nullptr && !page->CreatePage(this))
        return FALSE;
    ::MoveWindow(page->m_hWnd, m_pageRect.left, m_pageRect.top, m_pageRect.right - m_pageRect.left,
                 m_pageRect.bottom - m_pageRect.top, FALSE);
    // The old page has already been told that it is being left, so it is told that it is active
    // again. With no old page the refusal is passed over, as the sheet would otherwise have
    // nothing to show.
    if (NotifyPage(page, PSN_SETACTIVE) == -1 && old != nullptr) {
        NotifyPage(old, PSN_SETACTIVE);
        return FALSE;
    }
    // Read before the old page is hidden, since hiding may move the focus. When the tab row or a
    // button has the focus, it stays there, so the user can go on through the tabs with the arrow
    // keys.
    const HWND focus = ::GetFocus();
    const bool focusInPages = focus == nullptr || focus == m_hWnd || (old != nullptr && Contains(old->m_hWnd, focus));
    page->ShowWindow(SW_SHOW);
    if (old != nullptr && old->m_hWnd != nullptr)
        old->ShowWindow(SW_HIDE);
    // Set before the two calls below, which both look up the active page through it.
    m_active = index;
    if (m_tabRow != nullptr)
        ::InvalidateRect(m_tabRow, nullptr, TRUE);
    UpdateButtons();
    if (focusInPages)
        FocusFirstControl();
    return TRUE;
}

bool CPropertySheet::IsPageWindow(HWND hwnd) const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [hwnd](CPropertyPage* page) { return page->m_hWnd == hwnd; });
}

void CPropertySheet::FocusFirstControl()
{
    CPropertyPage* page = GetActivePage();
    HWND first = page != nullptr && page->m_hWnd != nullptr ? GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE) : nullptr;
    if (first == nullptr) {
        // A page without fields leaves the focus on the default button, so Enter still means it.
        HWND button = Button(LOWORD(static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0))));
        first = button != nullptr && Reachable(button) ? button : GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
    }
    // With no reachable control at all, first is null and the focus stays where it was.
    FocusControl(first);
}

void CPropertySheet::WizardStep(bool forward)
{
    // The page answers before its controls are read: PSN_KILLACTIVE follows only inside Activate.
    // An OnWizardNext that needs fresh values must call UpdateData itself.
    const LRESULT answer = NotifyPage(GetActivePage(), forward ? PSN_WIZNEXT : PSN_WIZBACK);
    if (answer == -1)
        return;
    // An answer of 0 on page 2 leads to page 3 going forward and to page 1 going back; a step past
    // either end does nothing.
    const int target = PageOfResult(answer, m_active + (forward ? 1 : -1));
    if (target >= 0 && target < GetPageCount())
        Activate(target, true);
}

void CPropertySheet::Finish()
{
    // The last page's data is exchanged, and checked, before the wizard asks it to finish.
    CPropertyPage* page = GetActivePage();
    // The second notification is sent only if the first was accepted, so OnWizardFinish sees data
    // that has been exchanged.
    if (NotifyPage(page, PSN_KILLACTIVE) != 0 || NotifyPage(page, PSN_WIZFINISH) != 0)
        return;
    EndDialog(ID_WIZFINISH);
}

// Asks the pages in order and stops at the first refusal. Pages before that one have applied
// already and are not undone. The changed list is cleared only on full success, so after a refusal
// Apply keeps its state. The lParam tells a page whether the sheet is closing (OK) or staying
// open.
bool CPropertySheet::ApplyAll(bool closing)
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const LRESULT answer = NotifyPage(m_pages[i], PSN_APPLY, closing ? TRUE : FALSE);
        if (answer == PSNRET_INVALID) {
            // The faulty page comes forward without asking the current one, which could otherwise
            // refuse and hide the fault.
            Activate(static_cast<int>(i), false);
            return false;
        }
        if (answer == PSNRET_INVALID_NOCHANGEPAGE)
            return false;
    }
    m_changed.clear();
    UpdateButtons();
    return true;
}

// Only the active page may refuse. Once it agrees, each page that has a window gets PSN_RESET
// before the sheet ends.
void CPropertySheet::Cancel()
{
    if (NotifyPage(GetActivePage(), PSN_QUERYCANCEL) != 0)
        return;
    for (CPropertyPage* page : m_pages)
        NotifyPage(page, PSN_RESET);
    EndDialog(IDCANCEL);
}

// Derives the state of the buttons afresh from the flags, the finish text and the changed list, so
// it can be called after any change. Buttons the sheet does not have are skipped.
void CPropertySheet::UpdateButtons()
{
    auto show = [this](int id, bool visible, bool enabled) {
        if (HWND button = Button(id)) {
            ::ShowWindow(button, visible ? SW_SHOWNA : SW_HIDE);
            ::EnableWindow(button, enabled ? TRUE : FALSE);
        }
    };
    CPropertyPage* page = GetActivePage();
    show(IDHELP, true, page != nullptr && (page->m_psp.dwFlags & PSP_HASHELP) != 0);
    int defaultId = IDOK;
    if (IsWizardMode()) {
        const bool finishText = !m_finishText.IsEmpty();
        // PSWIZB_DISABLEDFINISH also counts: it puts a greyed Finish in the place of Next. Next
        // and Finish are never shown together, which lets LayOut give them one position.
        const bool finish = finishText || (m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
        show(ID_WIZBACK, !finishText, (m_wizardButtons & PSWIZB_BACK) != 0);
        show(ID_WIZNEXT, !finish, (m_wizardButtons & PSWIZB_NEXT) != 0);
        show(ID_WIZFINISH, finish, finishText || (m_wizardButtons & PSWIZB_FINISH) != 0);
        defaultId = finish ? ID_WIZFINISH : ID_WIZNEXT;
    } else {
        show(ID_APPLY_NOW, true, !m_changed.empty());
    }
    // The drawn default must match the id that DM_GETDEFID reports, as Enter goes by the latter.
    for (int id : {IDOK, ID_WIZNEXT, ID_WIZFINISH})
        if (HWND button = Button(id))
            ::SendMessage(button, BM_SETSTYLE, id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// The buttons start one pixel in size; LayOut places them. A modeless sheet that is not a wizard
// gets no standard buttons, only Help if its flag is set.
void CPropertySheet::CreateButtons(bool withStandardButtons)
{
    std::vector<SheetButton> buttons;
    if (IsWizardMode())
        buttons = {{ID_WIZBACK, u"< &Back"}, {ID_WIZNEXT, u"&Next >"}, {ID_WIZFINISH, u"Finish"}, {IDCANCEL, u"Cancel"}};
    else if (withStandardButtons) {
        buttons = {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
        if ((m_psh.dwFlags & PSH_NOAPPLYNOW) == 0)
            buttons.push_back({ID_APPLY_NOW, u"&Apply"});
    }
    if ((m_psh.dwFlags & PSH_HASHELP) != 0)
        buttons.push_back({IDHELP, u"&Help"});
    std::vector<HWND> order;
    if (m_tabRow != nullptr)
        order.push_back(m_tabRow);
    for (const SheetButton& b : buttons) {
        const CString text = b.id == ID_WIZFINISH && !m_finishText.IsEmpty() ? m_finishText : CString(b.text);
        HWND button = ::CreateWindowEx(0, u"Button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 1, 1,
                                       m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)), nullptr, nullptr);
        ::SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        order.push_back(button);
    }
    // Fixes the order in which HandleSheetKey walks the sheet's children.
    SetChildrenOrder(m_hWnd, order);
}

void CPropertySheet::LayOut()
{
    // Units become pixels rounded to the nearest: at a base of 6 by 13, 7 units across give 44 / 4
    // = 11 and 14 units down give 186 / 8 = 23.
    auto dx = [this](int units) { return (units * m_baseUnits.cx + 2) / 4; };
    auto dy = [this](int units) { return (units * m_baseUnits.cy + 4) / 8; };
    int pageWidth = 0, pageHeight = 0;
    // The page area is as large as the largest template in each direction, so changing pages never
    // resizes the sheet. This needs the templates of all pages, even those without a window yet.
    for (CPropertyPage* page : m_pages) {
        pageWidth = std::max(pageWidth, dx(page->m_pageTemplate.cx));
        pageHeight = std::max(pageHeight, dy(page->m_pageTemplate.cy));
    }
    const int marginX = dx(kMargin), marginY = dy(kMargin);
    const bool wizard = IsWizardMode();
    const int tabHeight = wizard ? 0 : m_baseUnits.cy + 6;
    const int padding = wizard ? 0 : kPagePadding;
    // With margins of 11, tabs of 19 and padding of 3, pages of 300 by 200 pixels get the frame
    // (11, 30, 317, 236) and the page area (14, 33, 314, 233).
    m_frameRect = RECT{marginX, marginY + tabHeight, marginX + pageWidth + 2 * padding,
                       marginY + tabHeight + pageHeight + 2 * padding};
    m_pageRect = RECT{m_frameRect.left + padding, m_frameRect.top + padding, m_frameRect.right - padding,
                      m_frameRect.bottom - padding};
    if (m_tabRow != nullptr)
        ::MoveWindow(m_tabRow, marginX, marginY, pageWidth + 2 * padding, tabHeight, FALSE);

    // The buttons sit in a row at the bottom right; Next and Finish share one place.
    std::vector<HWND> row;
    for (int id : {IDOK, ID_WIZBACK, ID_WIZNEXT, IDCANCEL, ID_APPLY_NOW, IDHELP})
        if (HWND button = Button(id))
            row.push_back(button);
    const int width = dx(kButtonWidth), height = dy(kButtonHeight), gap = dx(kButtonGap);
    // Wide enough for the page frame or for the row of buttons, whichever needs more.
    const int clientWidth = std::max<int>(m_frameRect.right + marginX,
                                          marginX + static_cast<int>(row.size()) * (width + gap) - gap + marginX);
    const int top = m_frameRect.bottom + marginY;
    // Counts back from the right margin; the last gap is given back as nothing follows it. Three
    // buttons of 75 with gaps of 6 in a width of 328 start at 80, and the last ends at 317, 11
    // short of the edge.
    int x = clientWidth - marginX - static_cast<int>(row.size()) * (width + gap) + gap;
    for (HWND button : row) {
        ::MoveWindow(button, x, top, width, height, FALSE);
        if (::GetDlgCtrlID(button) == ID_WIZNEXT)
            if (HWND finish = Button(ID_WIZFINISH))
                ::MoveWindow(finish, x, top, width, height, FALSE);
        x += width + gap;
    }
    const int clientHeight = row.empty() ? m_frameRect.bottom + marginY : top + height + marginY;
    // The window changes by the difference between the wanted client area and the present one,
    // which leaves caption and borders accounted for.
    RECT client{}, frame{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(m_hWnd, &frame);
    ::MoveWindow(m_hWnd, frame.left, frame.top, frame.right - frame.left + clientWidth - client.right,
                 frame.bottom - frame.top + clientHeight - client.bottom, FALSE);
    PlaceWizardLine();
}

void CPropertySheet::PlaceWizardLine()
{
    if (HWND line = Button(ID_WIZLINE))
        ::MoveWindow(line, m_frameRect.left, m_frameRect.bottom + 2, m_frameRect.right - m_frameRect.left, 2, TRUE);
}

// Moves the page area of an open sheet: the tab row follows its left edge and width but keeps its
// top and height, and the pages and the wizard line follow too. The buttons and the window's size
// are left as they are.
void CPropertySheet::SetPageFrame(const RECT& frame)
{
    const int padding = IsWizardMode() ? 0 : kPagePadding;
    RECT old = m_frameRect;
    m_frameRect = frame;
    m_pageRect = RECT{frame.left + padding, frame.top + padding, frame.right - padding, frame.bottom - padding};
    if (m_tabRow != nullptr) {
        RECT tabs{};
        ::GetWindowRect(m_tabRow, &tabs);
        ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&tabs));
        ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&tabs) + 1);
        ::MoveWindow(m_tabRow, frame.left, tabs.top, frame.right - frame.left, tabs.bottom - tabs.top, TRUE);
    }
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd != nullptr)
            ::MoveWindow(page->m_hWnd, m_pageRect.left, m_pageRect.top, m_pageRect.right - m_pageRect.left,
                         m_pageRect.bottom - m_pageRect.top, TRUE);
    PlaceWizardLine();
    // The old frame's edge and the new one are painted again.
    ::InvalidateRect(m_hWnd, &old, TRUE);
    ::InvalidateRect(m_hWnd, &m_frameRect, TRUE);
}

// Needs at least one page and no existing window; otherwise returns FALSE. The order matters:
// templates come first, since the font and the layout depend on them, then the window, its
// controls, the layout, and last WM_INITDIALOG, which puts a page into the finished area.
BOOL CPropertySheet::CreateSheet(CWnd* parent, DWORD style, DWORD exStyle, bool modal)
{
    if (m_hWnd != nullptr || m_pages.empty())
        return FALSE;
    for (CPropertyPage* page : m_pages)
        if (!page->m_hasPageTemplate) {
            if (page->m_lpszTemplateName == nullptr ||
                !LoadDialogTemplate(nullptr, page->m_lpszTemplateName, page->m_pageTemplate))
                return FALSE;
            // Remembered so that a second showing of the sheet does not load the template again.
            page->m_hasPageTemplate = true;
        }
    RegisterStandardControls();
    SheetTabRow::Register();
    if (m_font != nullptr)
        DeleteObject(m_font);
    // The first page's font sets the base units for the whole sheet, pages with another font
    // included.
    m_font = CreateDialogFont(m_pages.front()->m_pageTemplate);
    m_baseUnits = GetDialogBaseUnitsOfFont(m_font);
    m_modal = modal;
    m_endedEarly = false;
    m_active = -1;
    m_changed.clear();
    m_standardButtons = modal || IsWizardMode();
    HWND owner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    // The callback may change the styles before the window is made; both are read back afterwards.
    // It gets no window handle, as there is none yet.
    if ((m_psh.dwFlags & PSH_USECALLBACK) != 0 && m_psh.pfnCallback != nullptr) {
        DLGTEMPLATE styles{style, exStyle};
        m_psh.pfnCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(&styles));
        style = styles.style;
        exStyle = styles.dwExtendedStyle;
    }
    // The window starts hidden with a provisional size, even if WS_VISIBLE was asked for, so the
    // user does not see it being built.
    if (!CreateEx(exStyle, className, m_strCaption, style & ~WS_VISIBLE, 0, 0, 100, 100, owner, nullptr))
        return FALSE;
    SetTitle(m_strCaption, m_psh.dwFlags & PSH_PROPTITLE);
    if (!IsWizardMode())
        m_tabRow = ::CreateWindowEx(0, u"SheetTabRow", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 1, 1, m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTabRowId)), nullptr, nullptr);
    CreateButtons(m_standardButtons);
    if (IsWizardMode())
        ::CreateWindowEx(0, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, 0, 1, 1, m_hWnd,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_WIZLINE)), nullptr, nullptr);
    LayOut();
    // Centred over the owner. A child sheet keeps its place in the parent.
    if (owner != nullptr && (style & WS_CHILD) == 0) {
        RECT ownerRect{}, self{};
        ::GetWindowRect(owner, &ownerRect);
        ::GetWindowRect(m_hWnd, &self);
        const int width = self.right - self.left, height = self.bottom - self.top;
        ::MoveWindow(m_hWnd, ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2,
                     ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2, width, height, FALSE);
    }
    SendMessage(WM_INITDIALOG, 0, 0);
    // A page may have ended a modeless sheet during its activation, and then the window is already
    // gone.
    return ::IsWindow(m_hWnd) ? TRUE : FALSE;
}

BOOL CPropertySheet::OnInitDialog()
{
    const int start = static_cast<int>(std::min<size_t>(m_psh.nStartPage, m_pages.size() - 1));
    // If the wanted start page cannot be created, the first one is tried instead.
    if (!Activate(start, false) && start != 0)
        Activate(0, false);
    UpdateButtons();
    return TRUE;
}

INT_PTR CPropertySheet::DoModal()
{
    CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    // Taken before CreateSheet, which moves the focus into the first page.
    HWND focusBefore = ::GetFocus();
    if (!CreateSheet(parent, kPopupStyle, 0, true)) {
        m_modal = false;
        return -1;
    }
    const int result = RunModalWindow(*this, focusBefore, m_endedEarly, m_earlyResult);
    m_modal = false;
    return result;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    // A style of -1 asks for the default visible popup. CreateSheet holds the visible bit back, so
    // it is tested again here and the window shown once complete.
    const DWORD style = dwStyle == static_cast<DWORD>(-1) ? kPopupStyle | WS_VISIBLE : dwStyle;
    if (!CreateSheet(m_pParentWnd, style, dwExStyle, false))
        return FALSE;
    if ((style & WS_VISIBLE) != 0)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

// Returns true when the key has been used up, and false to leave it to the control or to
// IsDialogMessage.
bool CPropertySheet::HandleSheetKey(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return false;
    HWND control = pMsg->hwnd;
    const LRESULT code = control != m_hWnd ? DialogCode(control, pMsg) : 0;
    // A control that wants all keys keeps even Tab, Enter, Esc and F1.
    if ((code & DLGC_WANTALLKEYS) != 0)
        return false;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    const int count = GetPageCount();
    switch (pMsg->wParam) {
    case VK_TAB:
    case VK_NEXT:
    case VK_PRIOR:
        if (ctrl) {
            if (IsWizardMode() || count == 0 || m_active < 0)
                return true;
            const bool back = pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && shift);
            // Adding count - 1 steps back without a negative remainder: with three pages, back
            // from 0 gives 2 % 3 = 2, and forward from 2 gives 3 % 3 = 0.
            Activate((m_active + (back ? count - 1 : 1)) % count, true);
            return true;
        }
        // Page Up and Page Down without Ctrl belong to the control, and so does Tab if the control
        // asks for it.
        if (pMsg->wParam != VK_TAB || (code & DLGC_WANTTAB) != 0)
            return false;
        {
            // One Tab order over the tab row, the active page's controls and the buttons.
            std::vector<HWND> stops;
            auto add = [&stops](HWND h) {
                if (Reachable(h) && (Style(h) & WS_TABSTOP) != 0)
                    stops.push_back(h);
            };
            if (m_tabRow != nullptr)
                add(m_tabRow);
            if (CPropertyPage* page = GetActivePage(); page != nullptr && page->m_hWnd != nullptr)
                for (HWND item : GetChildrenInOrder(page->m_hWnd))
                    add(item);
            // The tab row and the page windows are left out, as the row and the active page's
            // controls are in the list already.
            for (HWND child : GetChildrenInOrder(m_hWnd))
                if (child != m_tabRow && !IsPageWindow(child))
                    add(child);
            if (stops.empty())
                return true;
            const auto found = std::find(stops.begin(), stops.end(), control);
            const int n = static_cast<int>(stops.size());
            // When the focus is on none of the stops, the index starts one step short, so that Tab
            // reaches the first stop and Shift+Tab the last.
            int index = found == stops.end() ? (shift ? 0 : n - 1) : static_cast<int>(found - stops.begin());
            index = (index + (shift ? n - 1 : 1)) % n;
            FocusControl(stops[static_cast<size_t>(index)]);
            return true;
        }
    case VK_RETURN: {
        // Enter on a push button presses that button, not the default one. The command goes to the
        // button's own parent, which is the page when the button lies on it.
        if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            ::SendMessage(::GetParent(control), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), BN_CLICKED),
                          reinterpret_cast<LPARAM>(control));
            return true;
        }
        const DWORD def = static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0));
        HWND button = Button(LOWORD(def));
        if (button != nullptr && Reachable(button))
            SendMessage(WM_COMMAND, MAKEWPARAM(LOWORD(def), BN_CLICKED), reinterpret_cast<LPARAM>(button));
        // Enter is used up even if the default button is hidden or disabled.
        return true;
    }
    case VK_ESCAPE:
        // Goes out as a command, so that a handler for IDCANCEL sees Esc as it sees a click. A
        // sheet without a Cancel button ignores the key.
        if (HWND cancel = Button(IDCANCEL))
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return true;
    case VK_F1:
        // F1 is the Help button of a page that has one.
        return !ctrl && !shift && PressButton(PSBTN_HELP);
    default:
        return false;
    }
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !Contains(m_hWnd, pMsg->hwnd))
        return FALSE;
    if (HandleSheetKey(pMsg))
        return TRUE;
    CPropertyPage* page = GetActivePage();
    if (page != nullptr && Contains(page->m_hWnd, pMsg->hwnd))
        return ::IsDialogMessage(page->m_hWnd, pMsg);
    return ::IsDialogMessage(m_hWnd, pMsg);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    // Worked out from whether Finish is visible, not stored, so it follows what UpdateButtons last
    // showed.
    case DM_GETDEFID: {
        HWND finish = Button(ID_WIZFINISH);
        const bool finishShown = finish != nullptr && (Style(finish) & WS_VISIBLE) != 0;
        return MAKELRESULT(IsWizardMode() ? (finishShown ? ID_WIZFINISH : ID_WIZNEXT) : IDOK, DC_HASDEFID);
    }
    case PSM_SETCURSEL:
        return Activate(static_cast<int>(wParam), true);
    case PSM_CHANGED:
        // Each page is listed once by its window handle. Apply is enabled while the list holds any
        // page, so one page reporting itself unchanged does not hide another's change.
        if (std::find(m_changed.begin(), m_changed.end(), reinterpret_cast<HWND>(wParam)) == m_changed.end())
            m_changed.push_back(reinterpret_cast<HWND>(wParam));
        UpdateButtons();
        return 0;
    case PSM_UNCHANGED:
        std::erase(m_changed, reinterpret_cast<HWND>(wParam));
        UpdateButtons();
        return 0;
    case PSM_SETWIZBUTTONS:
        SetWizardButtons(static_cast<DWORD>(lParam));
        return 0;
    case PSM_PRESSBUTTON:
        PressButton(static_cast<int>(wParam));
        return 0;
    case PSM_SETTITLE:
        SetTitle(reinterpret_cast<LPCTSTR>(lParam), static_cast<UINT>(wParam));
        return 0;
    case PSM_SETFINISHTEXT:
        SetFinishText(reinterpret_cast<LPCTSTR>(lParam));
        return 0;
    case PSM_GETCURRENTPAGEHWND: {
        CPropertyPage* page = GetActivePage();
        return reinterpret_cast<LRESULT>(page != nullptr ? page->m_hWnd : nullptr);
    }
    case PSM_QUERYSIBLINGS:
        // The first nonzero answer ends the round; later pages are not asked.
        for (CPropertyPage* page : m_pages)
            if (page->m_hWnd != nullptr)
                if (const LRESULT answer = ::SendMessage(page->m_hWnd, PSM_QUERYSIBLINGS, wParam, lParam); answer != 0)
                    return answer;
        return 0;
    case PSM_APPLY:
        // Works like the Apply button, but does not depend on that button being there or enabled.
        return NotifyPage(GetActivePage(), PSN_KILLACTIVE) == 0 && ApplyAll(false) ? TRUE : FALSE;
    // Only the text changes; the button still sends IDCANCEL and takes the same path.
    case PSM_CANCELTOCLOSE:
        if (HWND cancel = Button(IDCANCEL))
            ::SetWindowText(cancel, u"Close");
        return 0;
    case WM_PAINT: {
        LRESULT result = 0;
        // A WM_PAINT handler in a derived class's message map comes first. If it painted, the
        // frame is not drawn here as well.
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        CPaintDC dc(this);
        // A wizard's line is its own control.
        if (!IsWizardMode())
            DrawThinEdge(dc.m_hDC, m_frameRect, false);
        return 0;
    }
    case WM_CLOSE:
        // The close box counts as a press of Cancel, so the same handlers see it and a disabled
        // Cancel blocks it too. Without that button the pages are asked directly.
        if (HWND cancel = Button(IDCANCEL))
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        else
            Cancel();
        return 0;
    case WM_NCDESTROY:
        // The state goes back to that of a sheet not yet shown, so the same object can be created
        // again. It is done before the base class handles the message, while m_hWnd still names
        // this window.
        SetChildrenOrder(m_hWnd, {});
        m_tabRow = nullptr;
        m_active = -1;
        m_changed.clear();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The message map has the first say, so a derived class can take over a button by handling its
    // command.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: return PressButton(PSBTN_OK);
    case IDCANCEL: return PressButton(PSBTN_CANCEL);
    case ID_APPLY_NOW: return PressButton(PSBTN_APPLYNOW);
    case IDHELP: return PressButton(PSBTN_HELP);
    case ID_WIZBACK: return PressButton(PSBTN_BACK);
    case ID_WIZNEXT: return PressButton(PSBTN_NEXT);
    case ID_WIZFINISH: return PressButton(PSBTN_FINISH);
    default: return FALSE;
    }
}
