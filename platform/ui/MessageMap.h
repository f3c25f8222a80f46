#pragma once
// Message maps: the tables that route window messages, commands, notifications and
// update-command-UI requests to member functions of a CCmdTarget class.
#include "platform/ui/Messages.h"

class CCmdTarget;
class CCmdUI;

// Command codes of OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)

#define WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Control notification codes that message maps name.
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// What OnCmdMsg carries for WM_NOTIFY.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg instead of calling, when the caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

// One call of an entry's handler.
struct AFX_MSGCALL {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;
    UINT nCode = 0;
    void* pExtra = nullptr;
    LRESULT result = 0;
};

// Calls the member function; FALSE when an _EX handler declined.
using AFX_MSGTHUNK = BOOL (*)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode; // control or notification code, or CN_UPDATE_COMMAND_UI
    UINT nID;
    UINT nLastID;
    AFX_MSGTHUNK pfn;
    const UINT* pRegisteredMessage; // for ON_REGISTERED_MESSAGE
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Entries of registered messages carry this number and the address of the variable.
#define LUMIVAULT_REGISTERED_MESSAGE 0xC000u

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

// The map of a class template over one type parameter (a base shared by windows of different
// bases): written in the template's header or in a file that instantiates it.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, typeName, baseClass) \
    template <typename typeName> \
    const AFX_MSGMAP* theClass<typeName>::GetMessageMap() const \
    { \
        return GetThisMessageMap(); \
    } \
    template <typename typeName> \
    const AFX_MSGMAP* theClass<typeName>::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass<typeName>; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP() \
    {0, 0, 0, 0, nullptr, nullptr}}; \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]}; \
    return &messageMap; \
    }

// One entry; the rest of the arguments is the body of the call, which sees `self` and `call`.
#define LUMIVAULT_MSG_ENTRY(message, code, id, lastId, ...) \
    {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId), \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL { \
         [[maybe_unused]] auto* self = static_cast<ThisClass*>(target); \
         (void)call; \
         __VA_ARGS__ \
     }, \
     nullptr},

#define LUMIVAULT_WM(message, ...) LUMIVAULT_MSG_ENTRY(message, 0, 0, 0, __VA_ARGS__)
#define LUMIVAULT_POINT_LPARAM CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))
#define LUMIVAULT_WND(value) CWnd::FromHandle(reinterpret_cast<HWND>(value))

// Window messages.
#define ON_WM_CREATE() \
    LUMIVAULT_WM(WM_CREATE, call.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); return TRUE;)
#define ON_WM_DESTROY() LUMIVAULT_WM(WM_DESTROY, self->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() LUMIVAULT_WM(WM_NCDESTROY, self->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() LUMIVAULT_WM(WM_CLOSE, self->OnClose(); return TRUE;)
#define ON_WM_PAINT() LUMIVAULT_WM(WM_PAINT, self->OnPaint(); return TRUE;)
#define ON_WM_ERASEBKGND() \
    LUMIVAULT_WM(WM_ERASEBKGND, \
                 call.result = self->OnEraseBkgnd(MapDeviceContext(reinterpret_cast<HDC>(call.wParam))); return TRUE;)
#define ON_WM_SIZE() \
    LUMIVAULT_WM(WM_SIZE, \
                 self->OnSize(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); return TRUE;)
#define ON_WM_MOVE() \
    LUMIVAULT_WM(WM_MOVE, self->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)); return TRUE;)
#define ON_WM_TIMER() LUMIVAULT_WM(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(call.wParam)); return TRUE;)
#define LUMIVAULT_MOUSE(message, member) \
    LUMIVAULT_WM(message, self->member(static_cast<UINT>(call.wParam), LUMIVAULT_POINT_LPARAM); return TRUE;)
#define ON_WM_MOUSEMOVE() LUMIVAULT_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() LUMIVAULT_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() LUMIVAULT_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() LUMIVAULT_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() LUMIVAULT_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() LUMIVAULT_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() LUMIVAULT_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() LUMIVAULT_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() LUMIVAULT_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() LUMIVAULT_MOUSE(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEWHEEL() \
    LUMIVAULT_WM(WM_MOUSEWHEEL, \
                 call.result = self->OnMouseWheel(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam)), \
                                                  LUMIVAULT_POINT_LPARAM); \
                 return TRUE;)
#define ON_WM_MOUSELEAVE() LUMIVAULT_WM(WM_MOUSELEAVE, self->OnMouseLeave(); return TRUE;)
#define LUMIVAULT_KEY(message, member) \
    LUMIVAULT_WM(message, \
                 self->member(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); return TRUE;)
#define ON_WM_KEYDOWN() LUMIVAULT_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() LUMIVAULT_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() LUMIVAULT_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() LUMIVAULT_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() LUMIVAULT_KEY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() LUMIVAULT_KEY(WM_SYSCHAR, OnSysChar)
#define ON_WM_SETFOCUS() LUMIVAULT_WM(WM_SETFOCUS, self->OnSetFocus(LUMIVAULT_WND(call.wParam)); return TRUE;)
#define ON_WM_KILLFOCUS() LUMIVAULT_WM(WM_KILLFOCUS, self->OnKillFocus(LUMIVAULT_WND(call.wParam)); return TRUE;)
#define ON_WM_CAPTURECHANGED() \
    LUMIVAULT_WM(WM_CAPTURECHANGED, self->OnCaptureChanged(LUMIVAULT_WND(call.lParam)); return TRUE;)
#define ON_WM_CONTEXTMENU() \
    LUMIVAULT_WM(WM_CONTEXTMENU, self->OnContextMenu(LUMIVAULT_WND(call.wParam), LUMIVAULT_POINT_LPARAM); return TRUE;)
#define LUMIVAULT_SCROLL(message, member) \
    LUMIVAULT_WM(message, \
                 self->member(LOWORD(call.wParam), HIWORD(call.wParam), \
                              reinterpret_cast<CScrollBar*>(LUMIVAULT_WND(call.lParam))); \
                 return TRUE;)
#define ON_WM_HSCROLL() LUMIVAULT_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() LUMIVAULT_SCROLL(WM_VSCROLL, OnVScroll)
#define ON_WM_GETMINMAXINFO() \
    LUMIVAULT_WM(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)); return TRUE;)
#define ON_WM_SHOWWINDOW() \
    LUMIVAULT_WM(WM_SHOWWINDOW, \
                 self->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)); return TRUE;)
#define ON_WM_ENABLE() LUMIVAULT_WM(WM_ENABLE, self->OnEnable(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_SETCURSOR() \
    LUMIVAULT_WM(WM_SETCURSOR, \
                 call.result = self->OnSetCursor(LUMIVAULT_WND(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); \
                 return TRUE;)
#define ON_WM_MOUSEACTIVATE() \
    LUMIVAULT_WM(WM_MOUSEACTIVATE, \
                 call.result = self->OnMouseActivate(LUMIVAULT_WND(call.wParam), LOWORD(call.lParam), \
                                                     HIWORD(call.lParam)); \
                 return TRUE;)
#define ON_WM_CTLCOLOR() \
    LUMIVAULT_WM(WM_CTLCOLOR, \
                 call.result = reinterpret_cast<LRESULT>(self->OnCtlColor( \
                     MapDeviceContext(reinterpret_cast<HDC>(call.wParam)), LUMIVAULT_WND(call.lParam), call.nCode)); \
                 return TRUE;)
#define ON_WM_SYSCOMMAND() \
    LUMIVAULT_WM(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam); return TRUE;)
#define ON_WM_ACTIVATE() \
    LUMIVAULT_WM(WM_ACTIVATE, \
                 self->OnActivate(LOWORD(call.wParam), LUMIVAULT_WND(call.lParam), HIWORD(call.wParam)); return TRUE;)
#define ON_WM_ACTIVATEAPP() \
    LUMIVAULT_WM(WM_ACTIVATEAPP, \
                 self->OnActivateApp(static_cast<BOOL>(call.wParam), static_cast<DWORD>(call.lParam)); return TRUE;)
#define ON_WM_DEVICECHANGE() \
    LUMIVAULT_WM(WM_DEVICECHANGE, \
                 call.result = self->OnDeviceChange(static_cast<UINT>(call.wParam), static_cast<DWORD_PTR>(call.lParam)); \
                 return TRUE;)
#define ON_WM_SYSCOLORCHANGE() LUMIVAULT_WM(WM_SYSCOLORCHANGE, self->OnSysColorChange(); return TRUE;)
#define ON_WM_SETTINGCHANGE() \
    LUMIVAULT_WM(WM_SETTINGCHANGE, \
                 self->OnSettingChange(static_cast<UINT>(call.wParam), reinterpret_cast<LPCTSTR>(call.lParam)); \
                 return TRUE;)
#define ON_WM_ENTERSIZEMOVE() LUMIVAULT_WM(WM_ENTERSIZEMOVE, self->OnEnterSizeMove(); return TRUE;)
#define ON_WM_EXITSIZEMOVE() LUMIVAULT_WM(WM_EXITSIZEMOVE, self->OnExitSizeMove(); return TRUE;)
#define ON_WM_CANCELMODE() LUMIVAULT_WM(WM_CANCELMODE, self->OnCancelMode(); return TRUE;)
#define ON_WM_QUERYENDSESSION() \
    LUMIVAULT_WM(WM_QUERYENDSESSION, call.result = self->OnQueryEndSession(); return TRUE;)
#define ON_WM_ENDSESSION() \
    LUMIVAULT_WM(WM_ENDSESSION, self->OnEndSession(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_COPYDATA() \
    LUMIVAULT_WM(WM_COPYDATA, \
                 call.result = self->OnCopyData(LUMIVAULT_WND(call.wParam), \
                                                reinterpret_cast<COPYDATASTRUCT*>(call.lParam)); \
                 return TRUE;)
#define ON_WM_THEMECHANGED() LUMIVAULT_WM(WM_THEMECHANGED, call.result = self->OnThemeChanged(); return TRUE;)
#define ON_WM_NCHITTEST() LUMIVAULT_WM(WM_NCHITTEST, call.result = self->OnNcHitTest(LUMIVAULT_POINT_LPARAM); return TRUE;)
#define ON_WM_WINDOWPOSCHANGING() \
    LUMIVAULT_WM(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(call.lParam)); return TRUE;)
#define ON_WM_WINDOWPOSCHANGED() \
    LUMIVAULT_WM(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)); return TRUE;)
#define ON_WM_DRAWITEM() \
    LUMIVAULT_WM(WM_DRAWITEM, \
                 self->OnDrawItem(static_cast<int>(call.wParam), reinterpret_cast<DRAWITEMSTRUCT*>(call.lParam)); \
                 call.result = TRUE; return TRUE;)
#define ON_WM_MEASUREITEM() \
    LUMIVAULT_WM(WM_MEASUREITEM, \
                 self->OnMeasureItem(static_cast<int>(call.wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(call.lParam)); \
                 call.result = TRUE; return TRUE;)
#define ON_WM_GETDLGCODE() LUMIVAULT_WM(WM_GETDLGCODE, call.result = self->OnGetDlgCode(); return TRUE;)
#define LUMIVAULT_NCMOUSE(message, member) \
    LUMIVAULT_WM(message, self->member(static_cast<UINT>(call.wParam), LUMIVAULT_POINT_LPARAM); return TRUE;)
#define ON_WM_NCMOUSEMOVE() LUMIVAULT_NCMOUSE(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() LUMIVAULT_NCMOUSE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() LUMIVAULT_NCMOUSE(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() LUMIVAULT_NCMOUSE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() LUMIVAULT_NCMOUSE(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_INITMENU() \
    LUMIVAULT_WM(WM_INITMENU, self->OnInitMenu(MapMenu(reinterpret_cast<HMENU>(call.wParam))); return TRUE;)
#define ON_WM_INITMENUPOPUP() \
    LUMIVAULT_WM(WM_INITMENUPOPUP, \
                 self->OnInitMenuPopup(MapMenu(reinterpret_cast<HMENU>(call.wParam)), LOWORD(call.lParam), \
                                       HIWORD(call.lParam)); \
                 return TRUE;)
#define ON_WM_MENUSELECT() \
    LUMIVAULT_WM(WM_MENUSELECT, \
                 self->OnMenuSelect(LOWORD(call.wParam), HIWORD(call.wParam), reinterpret_cast<HMENU>(call.lParam)); \
                 return TRUE;)
#define ON_WM_ENTERIDLE() \
    LUMIVAULT_WM(WM_ENTERIDLE, self->OnEnterIdle(static_cast<UINT>(call.wParam), LUMIVAULT_WND(call.lParam)); return TRUE;)
#define ON_WM_PARENTNOTIFY() \
    LUMIVAULT_WM(WM_PARENTNOTIFY, self->OnParentNotify(static_cast<UINT>(call.wParam), call.lParam); return TRUE;)

// Any message, with the raw parameters.
#define ON_MESSAGE(message, memberFxn) \
    LUMIVAULT_WM(message, call.result = self->memberFxn(call.wParam, call.lParam); return TRUE;)
#define ON_REGISTERED_MESSAGE(messageVariable, memberFxn) \
    {LUMIVAULT_REGISTERED_MESSAGE, 0, 0, 0, \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL { \
         call.result = static_cast<ThisClass*>(target)->memberFxn(call.wParam, call.lParam); \
         return TRUE; \
     }, \
     &(messageVariable)},

// Commands and update-command-UI.
#define ON_COMMAND(id, memberFxn) LUMIVAULT_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, self->memberFxn(); return TRUE;)
#define ON_COMMAND_EX(id, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return self->memberFxn(call.nID);)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, self->memberFxn(call.nID); return TRUE;)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, return self->memberFxn(call.nID);)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, \
                        self->memberFxn(static_cast<CCmdUI*>(call.pExtra)); return TRUE;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, \
                        self->memberFxn(static_cast<CCmdUI*>(call.pExtra)); return TRUE;)

// Control notifications through WM_COMMAND.
#define ON_CONTROL(code, id, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_COMMAND, static_cast<WORD>(code), id, id, self->memberFxn(); return TRUE;)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_COMMAND, static_cast<WORD>(code), id, idLast, self->memberFxn(call.nID); return TRUE;)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

// Notifications through WM_NOTIFY; the code is kept in 16 bits as it travels through OnCmdMsg.
#define LUMIVAULT_NOTIFY_ARGS static_cast<AFX_NOTIFY*>(call.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(call.pExtra)->pResult
#define ON_NOTIFY(code, id, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, id, self->memberFxn(LUMIVAULT_NOTIFY_ARGS); return TRUE;)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, idLast, \
                        self->memberFxn(call.nID, LUMIVAULT_NOTIFY_ARGS); return TRUE;)
#define ON_NOTIFY_EX(code, id, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, id, return self->memberFxn(call.nID, LUMIVAULT_NOTIFY_ARGS);)

// Notifications reflected to the control that sent them.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(code), 0, 0, self->memberFxn(); return TRUE;)
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(code), 0, 0, return self->memberFxn();)
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(code), 0, 0, \
                        self->memberFxn(LUMIVAULT_NOTIFY_ARGS); return TRUE;)
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    LUMIVAULT_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(code), 0, 0, \
                        return self->memberFxn(LUMIVAULT_NOTIFY_ARGS);)
#define ON_WM_CTLCOLOR_REFLECT() \
    LUMIVAULT_WM(WM_REFLECT_BASE + WM_CTLCOLOR, \
                 HBRUSH brush = self->CtlColor(MapDeviceContext(reinterpret_cast<HDC>(call.wParam)), call.nCode); \
                 call.result = reinterpret_cast<LRESULT>(brush); return brush != nullptr ? TRUE : FALSE;)
#define ON_WM_DRAWITEM_REFLECT() \
    LUMIVAULT_WM(WM_REFLECT_BASE + WM_DRAWITEM, \
                 self->DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(call.lParam)); call.result = TRUE; return TRUE;)
#define ON_WM_MEASUREITEM_REFLECT() \
    LUMIVAULT_WM(WM_REFLECT_BASE + WM_MEASUREITEM, \
                 self->MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(call.lParam)); call.result = TRUE; return TRUE;)
#define ON_WM_HSCROLL_REFLECT() \
    LUMIVAULT_WM(WM_REFLECT_BASE + WM_HSCROLL, self->HScroll(LOWORD(call.wParam), HIWORD(call.wParam)); return TRUE;)
#define ON_WM_VSCROLL_REFLECT() \
    LUMIVAULT_WM(WM_REFLECT_BASE + WM_VSCROLL, self->VScroll(LOWORD(call.wParam), HIWORD(call.wParam)); return TRUE;)
