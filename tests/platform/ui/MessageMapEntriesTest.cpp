// Every message map entry reaches its handler with the handler's own signature.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/Wnd.h"

namespace {

// Sends each mapped window message to a window whose handlers only note which message they stand
// for, then compares the notes with what was sent. The first window takes its messages directly;
// the second is a control that gets them by reflection from a plain parent. Both keep the notes in
// a set that the tests clear before each send, so an exact match proves that the right handler ran
// and no other mapped one did. The handlers never read their arguments, which lets the tests send
// zeros where a real message would carry a pointer.
class AllEntriesWnd : public CWnd {
public:
    // Public so that the tests can clear it before a send and compare it afterwards. Being a set,
    // it shows which handlers ran but not how often.
    std::set<UINT> m_seen;

protected:
    // Each handler passes its own constant rather than the message that arrived, so an entry wired
    // to the wrong handler shows up as a wrong value in the set.
    void Saw(UINT message) { m_seen.insert(message); }
    int OnCreate(LPCREATESTRUCT) { Saw(WM_CREATE); return 0; }
    void OnDestroy() { Saw(WM_DESTROY); }
    // Does not call the base class, so WM_CLOSE leaves the window alive for the messages the test
    // sends after it.
    void OnClose() { Saw(WM_CLOSE); }
    void OnPaint() { Saw(WM_PAINT); }
    BOOL OnEraseBkgnd(CDC*) { Saw(WM_ERASEBKGND); return TRUE; }
    void OnMove(int, int) { Saw(WM_MOVE); }
    void OnMouseMove(UINT, CPoint) { Saw(WM_MOUSEMOVE); }
    void OnLButtonUp(UINT, CPoint) { Saw(WM_LBUTTONUP); }
    void OnLButtonDblClk(UINT, CPoint) { Saw(WM_LBUTTONDBLCLK); }
    void OnRButtonDown(UINT, CPoint) { Saw(WM_RBUTTONDOWN); }
    void OnRButtonUp(UINT, CPoint) { Saw(WM_RBUTTONUP); }
    void OnRButtonDblClk(UINT, CPoint) { Saw(WM_RBUTTONDBLCLK); }
    void OnMButtonDown(UINT, CPoint) { Saw(WM_MBUTTONDOWN); }
    void OnMButtonUp(UINT, CPoint) { Saw(WM_MBUTTONUP); }
    void OnMButtonDblClk(UINT, CPoint) { Saw(WM_MBUTTONDBLCLK); }
    void OnMouseLeave() { Saw(WM_MOUSELEAVE); }
    void OnKeyUp(UINT, UINT, UINT) { Saw(WM_KEYUP); }
    void OnChar(UINT, UINT, UINT) { Saw(WM_CHAR); }
    void OnSysKeyDown(UINT, UINT, UINT) { Saw(WM_SYSKEYDOWN); }
    void OnSysKeyUp(UINT, UINT, UINT) { Saw(WM_SYSKEYUP); }
    void OnSysChar(UINT, UINT, UINT) { Saw(WM_SYSCHAR); }
    void OnSetFocus(CWnd*) { Saw(WM_SETFOCUS); }
    void OnKillFocus(CWnd*) { Saw(WM_KILLFOCUS); }
    void OnCaptureChanged(CWnd*) { Saw(WM_CAPTURECHANGED); }
    void OnContextMenu(CWnd*, CPoint) { Saw(WM_CONTEXTMENU); }
    void OnHScroll(UINT, UINT, CScrollBar*) { Saw(WM_HSCROLL); }
    void OnVScroll(UINT, UINT, CScrollBar*) { Saw(WM_VSCROLL); }
    void OnGetMinMaxInfo(MINMAXINFO*) { Saw(WM_GETMINMAXINFO); }
    void OnShowWindow(BOOL, UINT) { Saw(WM_SHOWWINDOW); }
    void OnEnable(BOOL) { Saw(WM_ENABLE); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { Saw(WM_SETCURSOR); return TRUE; }
    int OnMouseActivate(CWnd*, UINT, UINT) { Saw(WM_MOUSEACTIVATE); return 1; }
    // Notes WM_CTLCOLOR, not the message that was sent, because a whole range of colour messages
    // shares this entry.
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { Saw(WM_CTLCOLOR); return nullptr; }
    void OnSysCommand(UINT, LPARAM) { Saw(WM_SYSCOMMAND); }
    void OnActivate(UINT, CWnd*, BOOL) { Saw(WM_ACTIVATE); }
    void OnActivateApp(BOOL, DWORD) { Saw(WM_ACTIVATEAPP); }
    BOOL OnDeviceChange(UINT, DWORD_PTR) { Saw(WM_DEVICECHANGE); return TRUE; }
    void OnSysColorChange() { Saw(WM_SYSCOLORCHANGE); }
    void OnSettingChange(UINT, LPCTSTR) { Saw(WM_SETTINGCHANGE); }
    void OnEnterSizeMove() { Saw(WM_ENTERSIZEMOVE); }
    void OnExitSizeMove() { Saw(WM_EXITSIZEMOVE); }
    void OnCancelMode() { Saw(WM_CANCELMODE); }
    BOOL OnQueryEndSession() { Saw(WM_QUERYENDSESSION); return TRUE; }
    void OnEndSession(BOOL) { Saw(WM_ENDSESSION); }
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT*) { Saw(WM_COPYDATA); return TRUE; }
    LRESULT OnThemeChanged() { Saw(WM_THEMECHANGED); return 0; }
    LRESULT OnNcHitTest(CPoint) { Saw(WM_NCHITTEST); return 1; }
    void OnWindowPosChanging(WINDOWPOS*) { Saw(WM_WINDOWPOSCHANGING); }
    void OnWindowPosChanged(WINDOWPOS*) { Saw(WM_WINDOWPOSCHANGED); }
    void OnDrawItem(int, DRAWITEMSTRUCT*) { Saw(WM_DRAWITEM); }
    void OnMeasureItem(int, MEASUREITEMSTRUCT*) { Saw(WM_MEASUREITEM); }
    UINT OnGetDlgCode() { Saw(WM_GETDLGCODE); return 0; }
    void OnParentNotify(UINT, LPARAM) { Saw(WM_PARENTNOTIFY); }
    void OnNcMouseMove(UINT, CPoint) { Saw(WM_NCMOUSEMOVE); }
    void OnNcLButtonDown(UINT, CPoint) { Saw(WM_NCLBUTTONDOWN); }
    void OnNcLButtonUp(UINT, CPoint) { Saw(WM_NCLBUTTONUP); }
    void OnNcLButtonDblClk(UINT, CPoint) { Saw(WM_NCLBUTTONDBLCLK); }
    void OnNcRButtonDown(UINT, CPoint) { Saw(WM_NCRBUTTONDOWN); }
    void OnInitMenu(CMenu*) { Saw(WM_INITMENU); }
    void OnInitMenuPopup(CMenu*, UINT, BOOL) { Saw(WM_INITMENUPOPUP); }
    void OnMenuSelect(UINT, UINT, HMENU) { Saw(WM_MENUSELECT); }
    void OnEnterIdle(UINT, CWnd*) { Saw(WM_ENTERIDLE); }
    DECLARE_MESSAGE_MAP()
};

// Each entry macro fixes the handler's name and signature, so a handler declared with other
// parameters does not fit its entry. A new entry needs a handler above that notes its message, and
// a place in the message list of the test below.
BEGIN_MESSAGE_MAP(AllEntriesWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOVE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_RBUTTONDBLCLK()
ON_WM_MBUTTONDOWN()
ON_WM_MBUTTONUP()
ON_WM_MBUTTONDBLCLK()
ON_WM_MOUSELEAVE()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_SYSKEYDOWN()
ON_WM_SYSKEYUP()
ON_WM_SYSCHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_CAPTURECHANGED()
ON_WM_CONTEXTMENU()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_GETMINMAXINFO()
ON_WM_SHOWWINDOW()
ON_WM_ENABLE()
ON_WM_SETCURSOR()
ON_WM_MOUSEACTIVATE()
ON_WM_CTLCOLOR()
ON_WM_SYSCOMMAND()
ON_WM_ACTIVATE()
ON_WM_ACTIVATEAPP()
ON_WM_DEVICECHANGE()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_ENTERSIZEMOVE()
ON_WM_EXITSIZEMOVE()
ON_WM_CANCELMODE()
ON_WM_QUERYENDSESSION()
ON_WM_ENDSESSION()
ON_WM_COPYDATA()
ON_WM_THEMECHANGED()
ON_WM_NCHITTEST()
ON_WM_WINDOWPOSCHANGING()
ON_WM_WINDOWPOSCHANGED()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_GETDLGCODE()
ON_WM_PARENTNOTIFY()
ON_WM_NCMOUSEMOVE()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONUP()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_NCRBUTTONDOWN()
ON_WM_INITMENU()
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_WM_ENTERIDLE()
END_MESSAGE_MAP()

// The reflected forms and the command forms, on a control.
class ReflectAllWnd : public CWnd {
public:
    // Filled only by the reflected handlers; the command handlers below leave no trace here.
    std::set<UINT> m_seen;

protected:
    HBRUSH CtlColor(CDC*, UINT) { m_seen.insert(WM_CTLCOLOR); return nullptr; }
    void DrawItem(DRAWITEMSTRUCT*) { m_seen.insert(WM_DRAWITEM); }
    void MeasureItem(MEASUREITEMSTRUCT*) { m_seen.insert(WM_MEASUREITEM); }
    void HScroll(UINT, UINT) { m_seen.insert(WM_HSCROLL); }
    void VScroll(UINT, UINT) { m_seen.insert(WM_VSCROLL); }
    // Notes WM_COMMAND because a control notification such as BN_CLICKED travels as the high word
    // of that message's wParam.
    void OnChanged() { m_seen.insert(WM_COMMAND); }
    // TRUE marks the notification as handled, which ends its routing at the control.
    BOOL OnNotifyEx(NMHDR*, LRESULT*) { m_seen.insert(WM_NOTIFY); return TRUE; }
    // From here on the bodies are empty or return FALSE. Their parameter lists are what matters,
    // since each must fit the entry macro that names it below.
    void OnCommandAny() {}
    BOOL OnCommandEx(UINT) { return FALSE; }
    BOOL OnCommandExRange(UINT) { return FALSE; }
    void OnControlRange(UINT) {}
    void OnNotifyRange(UINT, NMHDR*, LRESULT*) {}
    BOOL OnNotifyExById(UINT, NMHDR*, LRESULT*) { return FALSE; }
    DECLARE_MESSAGE_MAP()
};

// The reflected entries carry no control id because the control is answering for itself. The
// command, control and notify entries name an id or a range of ids, and the range and EX forms
// pass the id on to the handler. The code in ON_NOTIFY_REFLECT_EX must equal the one the test puts
// into its NMHDR, or the notification finds no entry.
BEGIN_MESSAGE_MAP(ReflectAllWnd, CWnd)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_DRAWITEM_REFLECT()
ON_WM_MEASUREITEM_REFLECT()
ON_WM_HSCROLL_REFLECT()
ON_WM_VSCROLL_REFLECT()
ON_CONTROL_REFLECT(BN_CLICKED, OnChanged)
ON_NOTIFY_REFLECT_EX(static_cast<UINT>(-2), OnNotifyEx)
ON_COMMAND(1, OnCommandAny)
ON_COMMAND_EX(2, OnCommandEx)
ON_COMMAND_EX_RANGE(3, 4, OnCommandExRange)
ON_CONTROL_RANGE(EN_CHANGE, 5, 6, OnControlRange)
ON_BN_DOUBLECLICKED(7, OnCommandAny)
ON_EN_SETFOCUS(7, OnCommandAny)
ON_EN_KILLFOCUS(7, OnCommandAny)
ON_CBN_SELCHANGE(8, OnCommandAny)
ON_CBN_KILLFOCUS(8, OnCommandAny)
ON_LBN_DBLCLK(9, OnCommandAny)
ON_NOTIFY_RANGE(static_cast<UINT>(-3), 10, 12, OnNotifyRange)
ON_NOTIFY_EX(static_cast<UINT>(-4), 13, OnNotifyExById)
END_MESSAGE_MAP()

TEST(MessageMapEntries, EveryWindowMessageEntryReachesItsHandler)
{
    AllEntriesWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Only membership is asked here, so other mapped messages that arrive during creation do not
    // fail the test.
    EXPECT_EQ(wnd.m_seen.count(WM_CREATE), 1u);
    // Holds every mapped message except three: WM_CREATE and WM_DESTROY are checked when the
    // window is made and destroyed, and WM_CTLCOLOR has its own loop below.
    const UINT messages[] = {
        WM_CLOSE,          WM_PAINT,          WM_ERASEBKGND,     WM_MOVE,            WM_MOUSEMOVE,     WM_LBUTTONUP,
        WM_LBUTTONDBLCLK,  WM_RBUTTONDOWN,    WM_RBUTTONUP,      WM_RBUTTONDBLCLK,   WM_MBUTTONDOWN,   WM_MBUTTONUP,
        WM_MBUTTONDBLCLK,  WM_MOUSELEAVE,     WM_KEYUP,          WM_CHAR,            WM_SYSKEYDOWN,    WM_SYSKEYUP,
        WM_SYSCHAR,        WM_SETFOCUS,       WM_KILLFOCUS,      WM_CAPTURECHANGED,  WM_CONTEXTMENU,   WM_HSCROLL,
        WM_VSCROLL,        WM_GETMINMAXINFO,  WM_SHOWWINDOW,     WM_ENABLE,          WM_SETCURSOR,     WM_MOUSEACTIVATE,
        WM_SYSCOMMAND,     WM_ACTIVATE,       WM_ACTIVATEAPP,    WM_DEVICECHANGE,    WM_SYSCOLORCHANGE,
        WM_SETTINGCHANGE,  WM_ENTERSIZEMOVE,  WM_EXITSIZEMOVE,   WM_CANCELMODE,      WM_QUERYENDSESSION,
        WM_ENDSESSION,     WM_COPYDATA,       WM_THEMECHANGED,   WM_NCHITTEST,       WM_WINDOWPOSCHANGING,
        WM_WINDOWPOSCHANGED, WM_DRAWITEM,     WM_MEASUREITEM,    WM_GETDLGCODE,      WM_PARENTNOTIFY,  WM_NCMOUSEMOVE,
        WM_NCLBUTTONDOWN,  WM_NCLBUTTONUP,    WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDOWN,  WM_INITMENU,      WM_INITMENUPOPUP,
        WM_MENUSELECT,     WM_ENTERIDLE,
    };
    for (UINT message : messages) {
        wnd.m_seen.clear();
        // SendMessage returns after the handler has run, so the set is complete on the next line.
        // With both parameters zero, pointer arguments have nothing behind them, so a handler that
        // read one would crash here.
        wnd.SendMessage(message, 0, 0);
        EXPECT_EQ(wnd.m_seen, std::set<UINT>{message}) << std::hex << message;
    }
    // The colour messages all come to the one WM_CTLCOLOR entry.
    for (UINT message = WM_CTLCOLORMSGBOX; message <= WM_CTLCOLORSTATIC; ++message) {
        // The bounds are consecutive message numbers, so the loop covers the message box, edit,
        // list box, button, dialog, scroll bar and static forms.
        wnd.m_seen.clear();
        wnd.SendMessage(message, 0, 0);
        EXPECT_EQ(wnd.m_seen, std::set<UINT>{static_cast<UINT>(WM_CTLCOLOR)}) << std::hex << message;
    }
    // Drops the note of the last colour message, so that the set shows only what destruction
    // brings.
    wnd.m_seen.clear();
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_seen, std::set<UINT>{static_cast<UINT>(WM_DESTROY)});
}

TEST(MessageMapEntries, ReflectedEntriesReachTheControl)
{
    // A plain CWnd with no entries of its own, so whatever the control notes can only have been
    // passed down by the parent's default handling.
    CWnd parent;
    ReflectAllWnd control;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // The id 21 has to match the one in the cases and in the NMHDR below, as some messages name
    // their control by id alone.
    ASSERT_TRUE(control.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 5, 5), &parent, 21));
    const LPARAM fromControl = reinterpret_cast<LPARAM>(control.m_hWnd);
    NMHDR header{control.m_hWnd, 21, static_cast<UINT>(-2)};
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // The constant the control's handler notes. It differs from the message sent only in the
        // colour case, where WM_CTLCOLORSTATIC arrives as WM_CTLCOLOR.
        UINT seen;
    };
    // Colour, scroll and command messages carry the control's handle in lParam. The draw and
    // measure cases pass 0 there, so the id 21 in wParam is all that names the control. The
    // notification names it in its header as well. MAKEWPARAM(21, BN_CLICKED) puts the id in the
    // low word and the notification code in the high word.
    const Case cases[] = {
        {WM_CTLCOLORSTATIC, 0, fromControl, WM_CTLCOLOR},
        {WM_DRAWITEM, 21, 0, WM_DRAWITEM},
        {WM_MEASUREITEM, 21, 0, WM_MEASUREITEM},
        {WM_HSCROLL, 0, fromControl, WM_HSCROLL},
        {WM_VSCROLL, 0, fromControl, WM_VSCROLL},
        {WM_COMMAND, MAKEWPARAM(21, BN_CLICKED), fromControl, WM_COMMAND},
        {WM_NOTIFY, 21, reinterpret_cast<LPARAM>(&header), WM_NOTIFY},
    };
    for (const Case& c : cases) {
        control.m_seen.clear();
        // The message goes to the parent, as a real control's notifications do, and must come back
        // to the control within this call.
        parent.SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(control.m_seen, std::set<UINT>{c.seen}) << std::hex << c.message;
    }
}

} // namespace
