// Dialogs over the layer's windows: template layout in dialog units, the dialog keys, CDialog's
// modal and modeless lives, and the dialog-item helpers.
#include "platform/uihost/dialogs/Dialog.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

std::mutex g_unitsLock;
std::map<HWND, SIZE> g_baseUnits; // of each dialog made from a template

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
}

LRESULT DialogCode(HWND control, const MSG* msg = nullptr)
{
    return ::SendMessage(control, WM_GETDLGCODE, msg != nullptr ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// The control's own visibility counts, so that a dialog not shown yet can place its focus.
bool Reachable(HWND control)
{
    return (Style(control) & WS_VISIBLE) != 0 && ::IsWindowEnabled(control);
}

// The next window of `list` after `from` (wrapping) that `accept` takes, or `from` when none does.
template <typename Accept>
HWND Cycle(const std::vector<HWND>& list, HWND from, bool previous, Accept accept)
{
    if (list.empty())
        return nullptr;
    const auto found = std::find(list.begin(), list.end(), from);
    const int count = static_cast<int>(list.size());
    int index = found == list.end() ? (previous ? 0 : count - 1) : static_cast<int>(found - list.begin());
    for (int step = 0; step < count; ++step) {
        index = (index + (previous ? count - 1 : 1)) % count;
        if (list[static_cast<size_t>(index)] != from && accept(list[static_cast<size_t>(index)]))
            return list[static_cast<size_t>(index)];
    }
    return found == list.end() ? nullptr : from;
}

// Focuses a control the way the dialog keys do: an edit field gets its whole text selected.
void FocusControl(HWND control)
{
    if (control == nullptr)
        return;
    ::SetFocus(control);
    if ((DialogCode(control) & DLGC_HASSETSEL) != 0)
        ::SendMessage(control, EM_SETSEL, 0, -1);
}

// A key that types a character into a control that takes characters: no Ctrl or Alt with it.
bool TypesCharacter(WPARAM key)
{
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == VK_SPACE || key == VK_BACK ||
           (key >= VK_NUMPAD0 && key <= VK_DIVIDE) || (key >= VK_OEM_1 && key <= 0xDF);
}

// Whether the focused control keeps a key for itself, by what its WM_GETDLGCODE answers.
bool ControlKeepsKey(HWND control, const MSG& msg)
{
    const LRESULT code = DialogCode(control, &msg);
    if ((code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0)
        return true;
    switch (msg.wParam) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return (code & DLGC_WANTARROWS) != 0;
    case VK_TAB: return (code & DLGC_WANTTAB) != 0;
    default: return msg.message == WM_KEYDOWN && (code & DLGC_WANTCHARS) != 0 && TypesCharacter(msg.wParam);
    }
}

// A dialog inside another window leaves the keys that neither its focused control nor its own
// navigation takes to the windows around it, so that their frame's accelerators still work.
bool LeavesKeyToParent(HWND dialog, const MSG& msg)
{
    if ((Style(dialog) & WS_CHILD) == 0 || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN))
        return false;
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_TAB || msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE))
        return false;
    return msg.hwnd == dialog || !ControlKeepsKey(msg.hwnd, msg);
}

void PressButton(HWND dialog, int id, HWND button)
{
    if (button != nullptr && !::IsWindowEnabled(button))
        return;
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

TCHAR Upper(TCHAR ch)
{
    CString text(std::u16string(1, ch));
    text.MakeUpper();
    return text[0];
}

// A static's mnemonic moves to the control after it; a button's clicks it.
bool Mnemonic(HWND dialog, TCHAR ch)
{
    const std::vector<HWND> children = GetChildrenInOrder(dialog);
    for (size_t i = 0; i < children.size(); ++i) {
        HWND control = children[i];
        const TCHAR mnemonic = GetMnemonic(GetControlText(control));
        if (mnemonic == 0 || Upper(mnemonic) != Upper(ch) || !Reachable(control))
            continue;
        const LRESULT code = DialogCode(control);
        if ((code & DLGC_STATIC) != 0) {
            for (size_t k = i + 1; k < children.size(); ++k)
                if (Reachable(children[k]) && (DialogCode(children[k]) & DLGC_STATIC) == 0) {
                    FocusControl(children[k]);
                    return true;
                }
            return false;
        }
        if ((code & DLGC_BUTTON) != 0) {
            if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0)
                FocusControl(control);
            ::SendMessage(control, BM_CLICK, 0, 0);
            return true;
        }
        FocusControl(control);
        return true;
    }
    return false;
}

CString Utf16(const std::string& utf8)
{
    return CString::FromUtf8(utf8);
}

// A dialog that sized itself while it initialised (to what its contents need) but did not move
// is centred again, so that it grows about the middle of its owner rather than right and down.
void CentreAgainIfResized(HWND dialog, const RECT& placed, const RECT& around)
{
    RECT now{};
    ::GetWindowRect(dialog, &now);
    const int width = now.right - now.left, height = now.bottom - now.top;
    if (now.left != placed.left || now.top != placed.top ||
        (width == placed.right - placed.left && height == placed.bottom - placed.top))
        return;
    ::SetWindowPos(dialog, nullptr, around.left + (around.right - around.left - width) / 2,
                   around.top + (around.bottom - around.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Scale(int units, int base, int divisor)
{
    return static_cast<int>((static_cast<long long>(units) * base + (units >= 0 ? divisor / 2 : -divisor / 2)) / divisor);
}

} // namespace

SIZE GetDialogBaseUnitsOfFont(HFONT font)
{
    HDC dc = CreateTargetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    static const CString alphabet(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    SIZE extent{0, 0};
    GetTextExtentPoint32(dc, alphabet, alphabet.GetLength(), &extent);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

HFONT CreateDialogFont(const DialogText::Template& dialogTemplate)
{
    const int height = -((dialogTemplate.pointSize * 96 + 36) / 72);
    return CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, Utf16(dialogTemplate.faceName));
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    if (rect == nullptr)
        return FALSE;
    SIZE base;
    {
        std::lock_guard lock(g_unitsLock);
        const auto found = g_baseUnits.find(dialog);
        if (found == g_baseUnits.end())
            return FALSE;
        base = found->second;
    }
    rect->left = Scale(rect->left, base.cx, 4);
    rect->right = Scale(rect->right, base.cx, 4);
    rect->top = Scale(rect->top, base.cy, 8);
    rect->bottom = Scale(rect->bottom, base.cy, 8);
    return TRUE;
}

BOOL LoadDialogTemplate(HINSTANCE instance, LPCTSTR name, DialogText::Template& dialogTemplate)
{
    HINSTANCE module = instance != nullptr ? instance : AfxGetResourceHandle();
    HRSRC resource = FindResource(module, name, u"DIALOG");
    if (resource == nullptr && instance == nullptr && module != AfxGetInstanceHandle()) {
        module = AfxGetInstanceHandle();
        resource = FindResource(module, name, u"DIALOG");
    }
    if (resource == nullptr)
        return FALSE;
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    try {
        dialogTemplate = DialogText::Parse(std::string_view(bytes, SizeofResource(module, resource)));
        return TRUE;
    } catch (const DialogText::Error&) {
        return FALSE;
    }
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    return Cycle(GetChildrenInOrder(dialog), control, previous != FALSE,
                 [](HWND h) { return Reachable(h) && (Style(h) & WS_TABSTOP) != 0; });
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (control == nullptr || ::GetParent(control) != dialog)
        return nullptr;
    const std::vector<HWND> group = GetControlGroup(control);
    return Cycle(group, control, previous != FALSE, Reachable);
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    if (dialog == nullptr || msg == nullptr || (msg->hwnd != dialog && !::IsChild(dialog, msg->hwnd)))
        return FALSE;
    HWND control = msg->hwnd;
    const LRESULT code = control != dialog ? DialogCode(control, msg) : 0;
    switch (msg->message) {
    case WM_KEYDOWN:
        if ((code & DLGC_WANTALLKEYS) != 0)
            break;
        switch (msg->wParam) {
        case VK_TAB:
            if ((code & DLGC_WANTTAB) != 0)
                break;
            FocusControl(GetNextDlgTabItem(dialog, control == dialog ? nullptr : control, GetKeyState(VK_SHIFT) < 0));
            return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            if ((code & DLGC_WANTARROWS) != 0 || control == dialog)
                break;
            HWND next = GetNextDlgGroupItem(dialog, control, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
            if (next != nullptr && next != control) {
                FocusControl(next);
                // Moving onto an automatic radio button chooses it, as a click would.
                if ((Style(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON && (DialogCode(next) & DLGC_RADIOBUTTON) != 0)
                    ::SendMessage(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN: {
            if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
                PressButton(dialog, ::GetDlgCtrlID(control), control);
                return TRUE;
            }
            const DWORD def = static_cast<DWORD>(::SendMessage(dialog, DM_GETDEFID, 0, 0));
            const int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
            PressButton(dialog, id, ::GetDlgItem(dialog, id));
            return TRUE;
        }
        case VK_ESCAPE:
            PressButton(dialog, IDCANCEL, ::GetDlgItem(dialog, IDCANCEL));
            return TRUE;
        default:
            break;
        }
        break;
    case WM_CHAR:
        if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0)
            break;
        if (Mnemonic(dialog, static_cast<TCHAR>(msg->wParam)))
            return TRUE;
        break;
    case WM_SYSCHAR:
        if (Mnemonic(dialog, static_cast<TCHAR>(msg->wParam)))
            return TRUE;
        break;
    default:
        break;
    }
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND button = ::GetDlgItem(dialog, id);
    if (button == nullptr)
        return FALSE;
    ::SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND button = ::GetDlgItem(dialog, id);
    return button == nullptr ? 0 : static_cast<UINT>(::SendMessage(button, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    // A group whose ids run downwards is the same range.
    const int low = firstId < lastId ? firstId : lastId;
    const int high = firstId < lastId ? lastId : firstId;
    for (int id = low; id <= high; ++id)
        CheckDlgButton(dialog, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text)
{
    HWND control = ::GetDlgItem(dialog, id);
    return control != nullptr && ::SetWindowText(control, text) ? TRUE : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int maxCount)
{
    HWND control = ::GetDlgItem(dialog, id);
    if (control == nullptr) {
        if (buffer != nullptr && maxCount > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(::GetWindowText(control, buffer, maxCount));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    CString text;
    if (isSigned)
        text.Format(u"%d", static_cast<int>(value));
    else
        text.Format(u"%u", value);
    return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    LONGLONG value = 0;
    HWND control = ::GetDlgItem(dialog, id);
    const bool ok = control != nullptr && ParseDialogInteger(GetControlText(control), isSigned ? -2147483648LL : 0,
                                                             isSigned ? 2147483647LL : 4294967295LL, value);
    if (translated != nullptr)
        *translated = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(value) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = ::GetDlgItem(dialog, id);
    return control == nullptr ? 0 : ::SendMessage(control, message, wParam, lParam);
}

// ---- CDialog ----

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    DestroyFont();
}

void CDialog::DestroyFont()
{
    if (m_font != nullptr)
        DeleteObject(m_font);
    m_font = nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    if (m_nIDHelp == 0)
        m_nIDHelp = nIDTemplate;
    DialogText::Template dialogTemplate;
    if (!LoadDialogTemplate(nullptr, m_lpszTemplateName, dialogTemplate))
        return FALSE;
    return CreateIndirect(dialogTemplate, pParentWnd);
}

BOOL CDialog::CreateIndirect(const DialogText::Template& dialogTemplate, CWnd* pParentWnd)
{
    m_modal = false;
    m_pParentWnd = pParentWnd;
    if (!CreateFromTemplate(dialogTemplate, pParentWnd))
        return FALSE;
    if ((dialogTemplate.style & WS_VISIBLE) != 0) {
        HWND focus = ::GetFocus();
        ShowWindow(SW_SHOWNORMAL);
        if (focus != nullptr && ::GetFocus() != focus && ::IsWindow(focus))
            ::SetFocus(focus);
    }
    return TRUE;
}

void CDialog::InitModalIndirect(const DialogText::Template& dialogTemplate, CWnd* pParentWnd)
{
    m_template = dialogTemplate;
    m_hasTemplate = true;
    m_pParentWnd = pParentWnd;
}

BOOL CDialog::CreateFromTemplate(const DialogText::Template& t, CWnd* pParentWnd)
{
    if (m_hWnd != nullptr)
        return FALSE;
    RegisterStandardControls();
    DestroyFont();
    m_font = CreateDialogFont(t);
    const SIZE base = GetDialogBaseUnitsOfFont(m_font);
    const bool child = (t.style & WS_CHILD) != 0;
    HWND parent = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    if (child && parent == nullptr)
        return FALSE;
    const int width = Scale(t.cx, base.cx, 4), height = Scale(t.cy, base.cy, 8);
    int x = Scale(t.x, base.cx, 4), y = Scale(t.y, base.cy, 8);
    // Centred on the owner; without one, DS_CENTER centres it in the work area.
    const bool centred = !child && (parent != nullptr || (t.style & DS_CENTER) != 0);
    RECT around{};
    if (centred) {
        if (parent != nullptr)
            ::GetWindowRect(parent, &around);
        else
            around = GetWindowHost().WorkArea(nullptr, RECT{x, y, x + width, y + height});
        x = around.left + (around.right - around.left - width) / 2;
        y = around.top + (around.bottom - around.top - height) / 2;
    }
    LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    if (!CreateEx(t.style & WS_EX_CONTROLPARENT ? 0 : 0, className, Utf16(t.caption), t.style & ~WS_VISIBLE, x, y,
                  width, height, parent, nullptr))
        return FALSE;
    {
        std::lock_guard lock(g_unitsLock);
        g_baseUnits[m_hWnd] = base;
    }
    // The template's size is the client area's.
    RECT client{}, frame{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(m_hWnd, &frame);
    if (client.right != width || client.bottom != height)
        ::MoveWindow(m_hWnd, frame.left, frame.top, frame.right - frame.left + width - client.right,
                     frame.bottom - frame.top + height - client.bottom, FALSE);
    RECT placed{};
    ::GetWindowRect(m_hWnd, &placed);
    m_defaultId = IDOK;
    bool defaultFound = false;
    std::vector<HWND> order;
    for (const DialogText::Control& c : t.controls) {
        RECT r{c.x, c.y, c.x + c.cx, c.y + c.cy};
        ::MapDialogRect(m_hWnd, &r);
        HWND control = ::CreateWindowEx(0, Utf16(c.className), Utf16(c.text), c.style, r.left, r.top,
                                        r.right - r.left, r.bottom - r.top, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)), nullptr, nullptr);
        if (control == nullptr) {
            DestroyWindow();
            return FALSE;
        }
        order.push_back(control);
        SetChildrenOrder(m_hWnd, order);
        ::SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        if (!defaultFound && c.className == "Button" && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            m_defaultId = c.id;
            defaultFound = true;
        }
    }
    HWND first = GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
    if (SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) != 0 && ::IsWindow(m_hWnd))
        FocusControl(first);
    if (centred && ::IsWindow(m_hWnd))
        CentreAgainIfResized(m_hWnd, placed, around);
    return ::IsWindow(m_hWnd) ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal()
{
    if (!m_hasTemplate) {
        if (m_lpszTemplateName == nullptr || !LoadDialogTemplate(nullptr, m_lpszTemplateName, m_template))
            return -1;
        m_hasTemplate = true;
    }
    CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    m_modal = true;
    m_endedEarly = false;
    HWND focusBefore = ::GetFocus();
    if (!CreateFromTemplate(m_template, parent)) {
        m_modal = false;
        return -1;
    }
    const int result = RunModalWindow(*this, focusBefore, m_endedEarly, m_earlyResult);
    m_modal = false;
    return result;
}

int RunModalWindow(CWnd& window, HWND focusBefore, bool endedEarly, int earlyResult)
{
    int result = earlyResult;
    if (!endedEarly) {
        // Showing activates the window, which must not take the focus its initialisation gave.
        // A window its initialisation minimized or maximized (a restored placement) keeps that.
        HWND focus = ::GetFocus();
        window.ShowWindow((window.GetStyle() & (WS_MINIMIZE | WS_MAXIMIZE)) != 0 ? SW_SHOW : SW_SHOWNORMAL);
        if (focus != nullptr && ::GetFocus() != focus && ::IsWindow(focus))
            ::SetFocus(focus);
        result = window.RunModalLoop(0);
    }
    if (window.m_hWnd != nullptr) {
        window.ShowWindow(SW_HIDE);
        window.DestroyWindow();
    }
    if (focusBefore != nullptr && ::IsWindow(focusBefore))
        ::SetFocus(focusBefore);
    return result;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (!m_modal) {
        ShowWindow(SW_HIDE);
        return;
    }
    if ((m_nFlags & WF_MODALLOOP) != 0) {
        EndModalLoop(nResult);
    } else {
        m_endedEarly = true;
        m_earlyResult = nResult;
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
        return TRUE;
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
}

void CDialog::SetDefID(UINT nID)
{
    SendMessage(DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::NextDlgCtrl() const
{
    FocusControl(GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE));
}

void CDialog::PrevDlgCtrl() const
{
    FocusControl(GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE));
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl != nullptr)
        FocusControl(pWndCtrl->GetSafeHwnd());
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

int CDialog::GetDlgItemText(int nID, CString& rString) const
{
    HWND control = ::GetDlgItem(m_hWnd, nID);
    rString = control != nullptr ? GetControlText(control) : CString();
    return rString.GetLength();
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if ((pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) && LeavesKeyToParent(m_hWnd, *pMsg))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case DM_GETDEFID:
        return MAKELRESULT(m_defaultId, DC_HASDEFID);
    case DM_SETDEFID:
        m_defaultId = static_cast<UINT>(wParam);
        return TRUE;
    case WM_PAINT: {
        // A paint pass erases with the class's face colour even when nobody draws more.
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        CPaintDC dc(this);
        return 0;
    }
    case WM_CLOSE:
        PressButton(m_hWnd, IDCANCEL, ::GetDlgItem(m_hWnd, IDCANCEL));
        return 0;
    case WM_NCDESTROY: {
        std::lock_guard lock(g_unitsLock);
        g_baseUnits.erase(m_hWnd);
        SetChildrenOrder(m_hWnd, {});
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    if (LOWORD(wParam) == IDOK) {
        OnOK();
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}
