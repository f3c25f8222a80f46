#pragma once
// Window handles: classes, creation and destruction, styles, parent and owner, control ids,
// visibility and placement, and the invalid region that WM_PAINT comes from.
#include "platform/ui/Messages.h"

#include <vector>

class CWnd;

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOACTIVATE 0x08000000L

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// WM_SYSCOMMAND commands; the low four bits are the system's own.
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_RESTORE 0xF120
#define SC_CLOSE 0xF060
// The menu bar from the keyboard: lParam is the character of an Alt+letter, or 0 for Alt or
// F10 alone.
#define SC_KEYMENU 0xF100

// SetWindowPos flags.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// GetWindowLong indexes.
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_ID (-12)
#define GWLP_ID (-12)
#define GWLP_USERDATA (-21)
#define GWLP_WNDPROC (-4)

#define HWND_DESKTOP (static_cast<HWND>(nullptr))
// Places in the stacking order for SetWindowPos; the host keeps topmost windows (WS_EX_TOPMOST)
// above the others itself.
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCTSTR lpszMenuName = nullptr;
    LPCTSTR lpszClassName = nullptr;
};

// Classes are process-wide; registering a name twice fails and returns 0.
ATOM RegisterClass(const WNDCLASS* wndClass);
BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, WNDCLASS* wndClass);
BOOL UnregisterClass(LPCTSTR className, HINSTANCE instance);
// The name of a class with these attributes, registered on first use and the same name after.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
int GetClassName(HWND hwnd, LPTSTR buffer, int maxCount);

// Sends WM_NCCREATE and WM_CREATE; a WM_CREATE answer of -1 destroys the window and gives nullptr.
// For WS_CHILD windows `menuOrId` is the control id and `parent` the parent; otherwise `parent`
// is the owner.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
// Destroys owned windows and children too; only the window's own thread may destroy it.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// The parent of a child window, the owner of any other.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);
// Every window that is not a child, in creation order; safe from any thread.
std::vector<HWND> GetTopLevelWindows();
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);

LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

BOOL EnableWindow(HWND hwnd, BOOL enable); // returns whether it was disabled before
BOOL IsWindowEnabled(HWND hwnd);
// Shows or hides; the minimize, maximize and restore commands also change a top-level window's
// WS_MINIMIZE and WS_MAXIMIZE state. Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
// The rectangle a minimized or maximized top-level window is restored to; a normal window's own.
BOOL GetNormalWindowRect(HWND hwnd, RECT* rect);
// Keeps the rectangle a minimized or maximized window is restored to; a normal window moves there.
BOOL SetNormalWindowRect(HWND hwnd, const RECT& rect);
// Visible only when the window and all its ancestors are.
BOOL IsWindowVisible(HWND hwnd);
BOOL SetWindowText(HWND hwnd, LPCTSTR text);
int GetWindowText(HWND hwnd, LPTSTR buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);

// Positions of child windows are in their parent's client coordinates, of others on the screen.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// A batch of moves applied together by EndDeferWindowPos; null when the batch cannot begin (a
// negative count). DeferWindowPos answers the batch to go on with, or null (the batch is then
// dropped) for a window that does not exist.
struct DeferredWindowPositions;
using HDWP = DeferredWindowPositions*;
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL EndDeferWindowPos(HDWP batch);
BOOL GetWindowRect(HWND hwnd, RECT* rect); // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect); // origin 0,0
// The window's own scroll bars (WS_HSCROLL, WS_VSCROLL) sit along its right and bottom edges and
// take room from the client area once the window manages them.
constexpr int kWindowScrollBarExtent = 17;
void SetScrollBarFrame(HWND hwnd, BOOL enable);
BOOL HasScrollBarFrame(HWND hwnd);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Moves points from one window's client coordinates to another's; a null window stands for the
// screen. The offset added, x in the low word and y in the high word; 0 when a window is gone.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// A null rectangle means the whole client area.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Takes the invalid rectangle and the erase flag and validates the window: the start of painting.
BOOL TakeUpdateRect(HWND hwnd, RECT* rect, BOOL* erase);
BOOL UpdateWindow(HWND hwnd);

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Asks a sized window (a sizing border, or neither child nor pop-up) for its tracking sizes with
// WM_GETMINMAXINFO, tells the host, and brings the size within them; FALSE for other windows.
// Limits the window leaves at their defaults bind nothing.
BOOL ApplyTrackingSize(HWND hwnd, int* width, int* height);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What the display side does for the windows of the layer: the headless default keeps
// nothing on screen; the visible host puts a widget behind each window.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void WindowCreated(HWND) {}
    virtual void WindowDestroyed(HWND) {}
    virtual void WindowShown(HWND, BOOL /*visible*/) {}
    virtual void WindowMoved(HWND, const RECT& /*windowRect*/) {}
    virtual void WindowReparented(HWND) {}
    // A top-level window became the active one, or was asked to the front.
    virtual void WindowActivated(HWND) {}
    // A window was put above its siblings.
    virtual void WindowRaised(HWND) {}
    virtual void WindowEnabled(HWND, BOOL /*enabled*/) {}
    // SetWindowLong changed the window's style or extended style.
    virtual void WindowStyleChanged(HWND) {}
    virtual void WindowTextChanged(HWND) {}
    // WM_SETICON gave the window a new big or small icon.
    virtual void WindowIconChanged(HWND) {}
    virtual void WindowInvalidated(HWND, const RECT* /*rect*/, BOOL /*erase*/) {}
    virtual void FocusChanged(HWND /*newFocus*/) {}
    virtual void CaptureChanged(HWND /*newCapture*/) {}
    // Paints a window whose update region is not empty, at once; the default sends WM_PAINT.
    virtual void PaintNow(HWND hwnd);
    // WM_PAINT's default: a paint pass that draws nothing but erases as the window asks; the
    // headless default only validates the window.
    virtual void PaintDefault(HWND hwnd);
    // WM_ERASEBKGND's default: the class brush over the client area of the given device context.
    virtual void FillBackground(HWND, HDC, HBRUSH) {}
    // What WM_GETMINMAXINFO starts from: the screen's size and the smallest frame.
    virtual void DefaultMinMaxInfo(HWND, MINMAXINFO* info);
    // The work area of the monitor nearest the rectangle, which a maximized window fills; the
    // default is the maximized size of DefaultMinMaxInfo.
    virtual RECT WorkArea(HWND hwnd, const RECT& near);
    // A top-level window was minimized, maximized or restored: its state bits say which.
    virtual void WindowStateChanged(HWND) {}
    // The tracking limits a sized top-level window answered; a zero minimum or maximum is no limit.
    virtual void WindowSizeLimits(HWND, SIZE /*minimum*/, SIZE /*maximum*/) {}
};
// The host in use; nullptr brings back the headless default.
void SetWindowHost(WindowHost* host);
// SC_KEYMENU's default on a top-level window: the menu layer opens the window's menu bar from
// the keyboard. TRUE when the window has a menu bar that took the key.
using KeyMenuHandler = BOOL (*)(HWND window, UINT character);
void SetKeyMenuHandler(KeyMenuHandler handler);
WindowHost& GetWindowHost();

// The object a window is attached to, or nullptr; used by CWnd's handle map.
CWnd* GetWindowObject(HWND hwnd);
void SetWindowObject(HWND hwnd, CWnd* object);
