// The menu bar, painted with the drawing layer; its pop-ups are TrackPopupMenu's. While an item
// is selected from the keyboard the bar runs a small menu loop of its own, which reads the keys
// before any accelerator or window sees them.
#include "platform/uihost/menus/MenuBar.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <cwctype>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/menus/Menu.h"

// Turns a menu handle into a row of selectable items and carries out what the user picks from it.
// Mouse clicks arrive through OnLButtonDown and keys through a handler registered at start-up;
// both end in Track, which alternates between showing a pop-up and reading messages for a selected
// but closed item. The state they share is m_open, the index of the selected item, negative when
// the bar is idle; painting reads it and Track refuses to start while it is set. Windows can be
// destroyed while messages run, so Track checks its saved window handle before it touches the
// object again.
IMPLEMENT_DYNAMIC(CMenuBar, CControlBar)

BEGIN_MESSAGE_MAP(CMenuBar, CControlBar)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr int kItemPadding = 16;

CString ItemText(HMENU menu, int index)
{
    CString text;
    if (CMenu* wrapper = CMenu::FromHandle(menu))
        wrapper->GetMenuString(static_cast<UINT>(index), text, MF_BYPOSITION);
    return text;
}

// The text as shown: the mnemonic marker goes, a doubled one stays as itself.
CString VisibleText(const CString& text)
{
    // "&File" gives "File", "A&&B" gives "A&B", and a lone '&' at the very end is kept.
    std::u16string shown;
    LPCTSTR p = text;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (p[i] == u'&' && i + 1 < text.GetLength() && p[i + 1] != u'&')
            continue;
        if (p[i] == u'&' && i + 1 < text.GetLength())
            ++i;
        shown += p[i];
    }
    return CString(shown.c_str());
}

// The mnemonic of a menu text: the character after a single '&', or 0.
char16_t Mnemonic(const CString& text)
{
    LPCTSTR p = text;
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (p[i] != u'&')
            continue;
        if (p[i + 1] != u'&')
            return p[i + 1];
        ++i; // "&&" is the character itself
    }
    return 0;
}

// Covers releases and characters as well as presses, so Track keeps the whole key range from the
// windows.
bool IsKeyMessage(const MSG& msg)
{
    return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
}

bool IsButtonDown(const MSG& msg)
{
    switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// Watches the keys of the bar's open pop-up: at its top level Left and Right go to the
// neighbouring item, Esc back to the bar and Alt out of the menus; opened from the keyboard, the
// pop-up starts with its first item selected.
class PopupKeys : public QObject {
public:
    // How the pop-up ended, as OpenPopup reads it once TrackPopupMenu has returned.
    enum End { Done, Cancelled, Previous, Next };

    // The filter sits on the application because the QMenu is created inside TrackPopupMenu and
    // can't be reached from here; it must live just as long as that call.
    explicit PopupKeys(bool fromKeyboard) : m_fromKeyboard(fromKeyboard) { qApp->installEventFilter(this); }
    ~PopupKeys() override { qApp->removeEventFilter(this); }

    // Stays Done when no watched key closed the pop-up, for instance after a command was chosen
    // with the mouse.
    End end = Done;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        // The top level is the menu the bar opened; its own pop-ups have menus as parents.
        if (menu == nullptr || qobject_cast<QMenu*>(menu->parentWidget()) != nullptr)
            return false;
        if (event->type() == QEvent::Show && m_fromKeyboard) {
            // As the Down key would: the first item that can be chosen, without opening it.
            QPointer<QMenu> shown(menu);
            // Queued because the Show event is filtered before the menu has handled it; the
            // selection has to wait until the menu is up. By then it may be gone, closed or
            // already have an active item, hence the checks.
            QMetaObject::invokeMethod(
                menu,
                [shown] {
                    if (shown && shown->isVisible() && shown->activeAction() == nullptr) {
                        // This key passes through the same filter, which lets Down go on to the
                        // menu.
                        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                        QCoreApplication::sendEvent(shown, &down);
                    }
                },
                Qt::QueuedConnection);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QAction* active = menu->activeAction();
        // On an enabled item with its own pop-up, Right is left to QMenu, which opens that pop-up
        // instead of moving along the bar.
        const bool opensSubMenu = active != nullptr && active->menu() != nullptr && active->isEnabled();
        if (key == Qt::Key_Left)
            end = Previous;
        else if (key == Qt::Key_Right && !opensSubMenu)
            end = Next;
        else if (key == Qt::Key_Escape)
            end = Cancelled;
        else if (key == Qt::Key_Alt || key == Qt::Key_F10)
            end = Done;
        else
            return false;
        // Hiding the menu lets TrackPopupMenu return, with `end` already set. Returning true then
        // keeps QMenu from acting on the same key.
        menu->hide();
        return true;
    }

private:
    bool m_fromKeyboard;
};

// Returns once tracking is over. TRUE means a visible bar took the key, even when no item has that
// mnemonic.
BOOL OpenMenuBarFromKeyboard(HWND window, UINT character)
{
    auto* bar = dynamic_cast<CMenuBar*>(CWnd::FromHandlePermanent(::GetDlgItem(window, AFX_IDW_MENUBAR)));
    if (bar == nullptr || !bar->IsWindowVisible())
        return FALSE;
    bar->TrackKeyboard(character);
    return TRUE;
}

// The comma expression registers the handler while globals are initialised; the stored value
// itself carries no information.
const bool g_keyMenuInstalled = (SetKeyMenuHandler(&OpenMenuBarFromKeyboard), true);

} // namespace

// Finds or creates the bar, so repeated calls for one frame give the same object. Child windows
// and windows without a host widget get nullptr, as does a frame whose control with the bar's id
// is not a CMenuBar.
CMenuBar* CMenuBar::ForFrame(HWND frame)
{
    if (!IsWindow(frame) || (GetWindowLong(frame, GWL_STYLE) & WS_CHILD) != 0 || GetHostWidget(frame) == nullptr)
        return nullptr;
    if (HWND existing = ::GetDlgItem(frame, AFX_IDW_MENUBAR))
        return dynamic_cast<CMenuBar*>(CWnd::FromHandlePermanent(existing));
    auto* bar = new CMenuBar;
    if (!bar->CreateBar(CWnd::FromHandle(frame), WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR)) {
        delete bar;
        return nullptr;
    }
    return bar;
}

void CMenuBar::SetMenu(HMENU menu)
{
    m_hMenu = menu;
    // A repaint is enough: item positions are not cached but measured from the menu's texts on
    // each use.
    Invalidate();
}

int CMenuBar::GetItemCount() const
{
    // A negative count, as for an invalid handle, becomes 0, so the loops over the items do
    // nothing.
    return std::max(::GetMenuItemCount(m_hMenu), 0);
}

int CMenuBar::GetBarHeight() const
{
    return GetSystemMetrics(SM_CYMENU);
}

// Adds up the widths from the left edge, starting at 2. With texts 30 and 40 wide the items span 2
// to 48 and 48 to 104. An index with no item leaves an empty rectangle.
void CMenuBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    *lpRect = RECT{0, 0, 0, 0};
    int x = 2;
    for (int i = 0; i < GetItemCount(); ++i) {
        const int width = MeasureBarText(VisibleText(ItemText(m_hMenu, i))).cx + kItemPadding;
        if (i == nIndex) {
            *lpRect = RECT{x, 0, x + width, GetBarHeight()};
            return;
        }
        x += width;
    }
}

void CMenuBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    FillRect(dc.m_hDC, &client, GetSysColorBrush(COLOR_MENUBAR));
    HGDIOBJ old = SelectObject(dc.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc.m_hDC, TRANSPARENT);
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT rect;
        GetItemRect(i, &rect);
        if (i == m_open)
            FillRect(dc.m_hDC, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        const UINT state = ::GetMenuState(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        const bool disabled = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        SetTextColor(dc.m_hDC, GetSysColor(i == m_open ? COLOR_HIGHLIGHTTEXT : disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        const CString text = ItemText(m_hMenu, i);
        // The text goes in with its '&' markers, which DrawText interprets itself, while the
        // rectangle was measured without them.
        DrawText(dc.m_hDC, text, text.GetLength(), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // The old font goes back before the paint DC is released.
    SelectObject(dc.m_hDC, old);
}

void CMenuBar::OnLButtonDown(UINT, CPoint point)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT rect;
        GetItemRect(i, &rect);
        // Just the horizontal position counts; a click beyond the last item does nothing.
        if (point.x >= rect.left && point.x < rect.right) {
            OpenItem(i);
            return;
        }
    }
}

// Ignores case, so 'f' finds "&File". When two items share a mnemonic the leftmost wins; -1 means
// none.
int CMenuBar::FindMnemonic(UINT nChar) const
{
    const auto wanted = static_cast<wint_t>(std::towupper(static_cast<wint_t>(nChar)));
    for (int i = 0; i < GetItemCount(); ++i) {
        const char16_t mnemonic = Mnemonic(ItemText(m_hMenu, i));
        if (mnemonic != 0 && static_cast<wint_t>(std::towupper(mnemonic)) == wanted)
            return i;
    }
    return -1;
}

void CMenuBar::OpenItem(int nIndex)
{
    // A click on a disabled item is dropped here, whereas its mnemonic still selects it on the bar
    // without opening it.
    const UINT state = ::GetMenuState(m_hMenu, static_cast<UINT>(nIndex), MF_BYPOSITION);
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) != 0 || GetParent() == nullptr)
        return;
    Track(nIndex, true, false);
}

void CMenuBar::TrackKeyboard(UINT nChar)
{
    (void)g_keyMenuInstalled;
    // Zero stands for the menu key without a letter: the first item is selected but stays closed.
    if (nChar == 0) {
        if (GetItemCount() > 0)
            Track(0, false, true);
        return;
    }
    const int index = FindMnemonic(nChar);
    if (index >= 0)
        Track(index, true, true);
}

void CMenuBar::Select(int nIndex)
{
    if (m_open == nIndex)
        return;
    m_open = nIndex;
    Invalidate();
    // Paints at once, so the highlight is on screen before a pop-up's message loop starts.
    UpdateWindow();
}

int CMenuBar::Neighbour(int nIndex, int step) const
{
    const int count = GetItemCount();
    // Wraps at both ends. The second remainder is needed because C++ keeps the sign: with 5 items,
    // index 0 and step -1, -1 % 5 is -1, then (-1 + 5) % 5 gives 4.
    return count > 0 ? ((nIndex + step) % count + count) % count : -1;
}

void CMenuBar::Track(int nIndex, bool open, bool fromKeyboard)
{
    if (m_open >= 0 || nIndex < 0 || nIndex >= GetItemCount())
        return; // the bar is tracking already
    // Kept in a local because the bar object may be gone when a nested loop or a dispatched
    // message returns.
    const HWND self = m_hWnd;
    Select(nIndex);
    MSG click{};
    bool clicked = false;
    for (;;) {
        if (open) {
            const PopupEnd end = OpenPopup(m_open, fromKeyboard);
            if (!::IsWindow(self))
                return;
            if (end == PopupEnd::Done)
                break;
            if (end == PopupEnd::Cancelled) {
                open = false; // back to the selected item, which the keys move on from
                fromKeyboard = true;
                continue;
            }
            // The neighbour opens when it has a pop-up; a command item is only selected.
            Select(Neighbour(m_open, end == PopupEnd::Next ? 1 : -1));
            open = ::GetSubMenu(m_hMenu, m_open) != nullptr;
            fromKeyboard = true;
            continue;
        }
        MSG msg;
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam)); // for the loops outside
            break;
        }
        if (IsKeyMessage(msg)) {
            int index = m_open;
            // Works on a copy of the index, which Select then applies; false leaves the menus. If
            // `open` was set, the next pass shows the pop-up.
            if (!SelectByKey(msg, index, open))
                break;
            Select(index);
            continue;
        }
        if (IsButtonDown(msg)) {
            // A click anywhere ends the selection and then goes where it was aimed.
            click = msg;
            clicked = true;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        if (!::IsWindow(self))
            return;
    }
    // The selection is cleared before the click is dispatched: a click on the bar itself leads
    // back into Track, which would return at once if m_open were still set.
    Select(-1);
    if (clicked)
        ::DispatchMessage(&click);
}

bool CMenuBar::SelectByKey(const MSG& msg, int& index, bool& open)
{
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        const int found = FindMnemonic(static_cast<UINT>(msg.wParam));
        if (found >= 0) {
            index = found;
            open = true;
        }
        // A character that matches nothing is swallowed and the selection stays.
        return true;
    }
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return true; // releases
    switch (msg.wParam) {
    case VK_LEFT:
        index = Neighbour(index, -1);
        return true;
    case VK_RIGHT:
        index = Neighbour(index, 1);
        return true;
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
        // For an item without a pop-up, opening means posting its command.
        open = true;
        return true;
    case VK_ESCAPE:
    case VK_MENU:
    case VK_F10:
        return false;
    default:
        ::TranslateMessage(&msg); // a letter comes back as its character
        return true;
    }
}

// Blocks until the pop-up closes. A disabled or missing item counts as Cancelled, so Track keeps
// it selected and waits for keys.
CMenuBar::PopupEnd CMenuBar::OpenPopup(int nIndex, bool fromKeyboard)
{
    const UINT state = ::GetMenuState(m_hMenu, static_cast<UINT>(nIndex), MF_BYPOSITION);
    CWnd* frame = GetParent();
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) != 0 || frame == nullptr)
        return PopupEnd::Cancelled;
    HMENU popup = ::GetSubMenu(m_hMenu, nIndex);
    if (popup == nullptr) {
        // Posted rather than sent, so the command runs after Track has cleared the selection and
        // left its loop.
        frame->PostMessage(WM_COMMAND, MAKEWPARAM(::GetMenuItemID(m_hMenu, nIndex), 0), 0);
        return PopupEnd::Done;
    }
    RECT rect;
    GetItemRect(nIndex, &rect);
    POINT below{rect.left, rect.bottom};
    ClientToScreen(&below);
    PopupKeys keys(fromKeyboard);
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, below.x, below.y, 0, frame->m_hWnd, nullptr);
    // From here on just the local `keys` is read, since the bar may have been destroyed while the
    // pop-up ran.
    switch (keys.end) {
    case PopupKeys::Cancelled:
        return PopupEnd::Cancelled;
    case PopupKeys::Previous:
        return PopupEnd::Previous;
    case PopupKeys::Next:
        return PopupEnd::Next;
    default:
        return PopupEnd::Done;
    }
}
