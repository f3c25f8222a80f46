// System colours, metrics and cursors over Qt's palette, screens and cursor shapes.
#include "platform/uihost/host/SystemInfo.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QScreen>
#include <QStyleHints>
#include <QWidget>

#include <array>
#include <mutex>

#include "platform/gdi/Gdi.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/QtIcons.h"

namespace {

// One entry for each index from 0 to COLOR_MENUBAR (30). The table below is indexed by the COLOR_
// value itself, so its order matters: entry 13, COLOR_HIGHLIGHT, is RGB(0, 120, 215).
constexpr int kColourCount = 31;

// The classic desktop scheme, used whenever answers must not depend on the machine.
constexpr std::array<COLORREF, kColourCount> kFixedColours = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240)};

COLORREF FromQColor(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

// The palette role that stands for a system colour, or -1 to keep the fixed value.
int PaletteRole(int index)
{
    // Several system colours may share a role. Those not listed, such as COLOR_GRAYTEXT and the
    // caption colours, keep their fixed value on a live desktop too.
    switch (index) {
    case COLOR_WINDOW:
        return QPalette::Base;
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
        return QPalette::Text;
    case COLOR_HIGHLIGHT:
    case COLOR_MENUHILIGHT:
        return QPalette::Highlight;
    case COLOR_HIGHLIGHTTEXT:
        return QPalette::HighlightedText;
    case COLOR_BTNFACE:
    case COLOR_MENU:
    case COLOR_MENUBAR:
        return QPalette::Button;
    case COLOR_BTNTEXT:
        return QPalette::ButtonText;
    case COLOR_BTNSHADOW:
        return QPalette::Mid;
    case COLOR_BTNHIGHLIGHT:
        return QPalette::Light;
    case COLOR_3DDKSHADOW:
        return QPalette::Shadow;
    case COLOR_3DLIGHT:
        return QPalette::Midlight;
    case COLOR_INFOTEXT:
        return QPalette::ToolTipText;
    case COLOR_INFOBK:
        return QPalette::ToolTipBase;
    case COLOR_HOTLIGHT:
        return QPalette::Link;
    default:
        return -1;
    }
}

QRect PrimaryScreen()
{
    // The null check covers a running application that has no screen at the moment; it gets the
    // same 1280 x 1024 as fixed mode.
    if (IsFixedSystemMode() || QGuiApplication::primaryScreen() == nullptr)
        return QRect(0, 0, 1280, 1024);
    return QGuiApplication::primaryScreen()->geometry();
}

// The primary screen less the desktop's panels.
QRect PrimaryWorkArea()
{
    if (IsFixedSystemMode() || QGuiApplication::primaryScreen() == nullptr)
        return PrimaryScreen();
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The bounding rectangle of the screens that form one desktop with the primary. Its origin can be
// negative, when a screen lies left of or above the primary one.
QRect VirtualScreen()
{
    if (IsFixedSystemMode() || QGuiApplication::primaryScreen() == nullptr)
        return PrimaryScreen();
    return QGuiApplication::primaryScreen()->virtualGeometry();
}

struct CursorEntry {
    int id;
    Qt::CursorShape shape;
};
// The ids are the numbers behind the IDC_ macros. Entries must keep their addresses for the life
// of the program, since those addresses are handed out as handles.
constexpr CursorEntry kCursors[] = {
    {32512, Qt::ArrowCursor},  {32513, Qt::IBeamCursor},   {32514, Qt::WaitCursor},     {32515, Qt::CrossCursor},
    {32516, Qt::UpArrowCursor}, {32642, Qt::SizeFDiagCursor}, {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},
    {32645, Qt::SizeVerCursor}, {32646, Qt::SizeAllCursor}, {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},   {32651, Qt::WhatsThisCursor}};

// System cursor handles are the addresses of the table's entries.
HCURSOR HandleOf(const CursorEntry& entry)
{
    // The cast only gives the address the handle's type; the handle serves as an identity to
    // compare, and the entry is not written through it.
    return reinterpret_cast<HCURSOR>(const_cast<CursorEntry*>(&entry));
}

HCURSOR g_cursor = nullptr;
// Below zero the cursor is hidden; see SetCursor.
int g_showCount = 0;

} // namespace

BOOL IsFixedSystemMode()
{
    // The instance is tested first, so the platform name is asked only when an application exists.
    return QGuiApplication::instance() == nullptr || QGuiApplication::platformName() == QLatin1String("offscreen")
               ? TRUE
               : FALSE;
}

DWORD GetSysColor(int index)
{
    // 0 is also black, so a caller cannot tell a bad index from a black system colour by the
    // result.
    if (index < 0 || index >= kColourCount)
        return 0;
    const int role = PaletteRole(index);
    // The widget palette needs a QApplication; a plain QGuiApplication gets the fixed colours even
    // on a real display.
    if (IsFixedSystemMode() || role < 0 || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return kFixedColours[static_cast<size_t>(index)];
    return FromQColor(QApplication::palette().color(static_cast<QPalette::ColorRole>(role)));
}

HBRUSH GetSysColorBrush(int index)
{
    static std::mutex mutex;
    static std::array<std::pair<COLORREF, HBRUSH>, kColourCount> brushes{};
    if (index < 0 || index >= kColourCount)
        return nullptr;
    // Held from the comparison to the replacement, so two threads asking for the same colour
    // cannot both create a brush for its slot.
    std::lock_guard lock(mutex);
    auto& [colour, brush] = brushes[static_cast<size_t>(index)];
    const COLORREF wanted = GetSysColor(index);
    // Slots start zeroed, and a zero colour equals black. Without the null test a first request
    // for a black system colour would look cached and return no brush. The colour test picks up a
    // palette change on the next request.
    if (brush == nullptr || colour != wanted) {
        // The old brush stays alive: callers may still hold it.
        brush = CreateSolidBrush(wanted);
        colour = wanted;
    }
    return brush;
}

int GetSystemMetrics(int index)
{
    // Both rectangles are read anew on each call, so metrics follow a change of screens or
    // resolution.
    const QRect screen = PrimaryScreen();
    const QRect desktop = VirtualScreen();
    switch (index) {
    case SM_CXSCREEN:
        return screen.width();
    case SM_CYSCREEN:
        return screen.height();
    // A maximized window fills the work area; a full-screen one's client area is that less the
    // caption.
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
        return PrimaryWorkArea().width();
    case SM_CYFULLSCREEN:
        // In fixed mode the work area is the whole screen, so this gives 1024 - 23 = 1001.
        return PrimaryWorkArea().height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CYMAXIMIZED:
        return PrimaryWorkArea().height();
    case SM_XVIRTUALSCREEN:
        return desktop.x();
    case SM_YVIRTUALSCREEN:
        return desktop.y();
    case SM_CXVIRTUALSCREEN:
        return desktop.width();
    case SM_CYVIRTUALSCREEN:
        return desktop.height();
    case SM_CMONITORS:
        // Fixed mode reports one monitor, to agree with its single 1280 x 1024 rectangle.
        return IsFixedSystemMode() ? 1 : static_cast<int>(QGuiApplication::screens().size());
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 17;
    case SM_CYCAPTION:
        return 23;
    case SM_CYSMCAPTION:
        return 17;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXEDGE:
    case SM_CYEDGE:
        // The four cases share a return: 2 for the edges, 3 for the dialog frames.
        return index == SM_CXEDGE || index == SM_CYEDGE ? 2 : 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 20;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_MOUSEWHEELPRESENT:
        return 1;
    case SM_SWAPBUTTON:
    case SM_REMOTESESSION:
        return 0;
    // An unknown index gives 0, the same answer as a metric that is really 0, such as
    // SM_SWAPBUTTON.
    default:
        return 0;
    }
}

UINT GetDoubleClickTime()
{
    if (IsFixedSystemMode())
        return 500;
    return static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name)
{
    // A module's cursors are looked up only among its resources; there is no fallback to the
    // system table.
    if (instance != nullptr)
        return LoadResourceCursor(instance, name);
    // System cursors are known by number only, so a name that points to text is refused before its
    // pointer value is read as an id.
    if (name == nullptr || !IS_INTRESOURCE(name))
        return nullptr;
    // The pointer's value is the id: IDC_HAND carries 32649, which finds Qt::PointingHandCursor.
    const auto id = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    for (const CursorEntry& entry : kCursors)
        if (entry.id == id)
            return HandleOf(entry);
    return nullptr;
}

int CursorShapeOf(HCURSOR cursor)
{
    // Compares addresses without dereferencing the handle, so a resource cursor or nullptr simply
    // matches no entry and gives -1.
    for (const CursorEntry& entry : kCursors)
        if (HandleOf(entry) == cursor)
            return entry.shape;
    return -1;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = g_cursor;
    // Stored before the check for a GUI, so GetCursor and the returned previous cursor are right
    // even where nothing can be shown.
    g_cursor = cursor;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return previous;
    // The window with the capture comes first, because during a drag the mouse may be over another
    // window, whose cursor must not change.
    HWND target = GetCapture();
    QWidget* widget = target != nullptr ? GetHostWidget(target) : GetWidgetUnderMouse();
    // A negative show count blanks the widget's cursor whatever handle was given, while g_cursor
    // still keeps that handle.
    if (widget != nullptr)
        widget->setCursor(cursor == nullptr || g_showCount < 0 ? QCursor(Qt::BlankCursor) : QtCursorOf(cursor));
    return previous;
}

HCURSOR GetCursor()
{
    return g_cursor;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (point == nullptr)
        return FALSE;
    // Without an application the position is (0, 0), and the call still succeeds; only a null
    // pointer fails.
    const QPoint at = QGuiApplication::instance() != nullptr ? QCursor::pos() : QPoint();
    *point = POINT{at.x(), at.y()};
    return TRUE;
}

int ShowCursor(BOOL show)
{
    // Calls nest: two hides take the count from 0 to -2, and two shows are needed to bring it back
    // to 0. SetCursor reads the count when it applies a cursor.
    g_showCount += show ? 1 : -1;
    return g_showCount;
}
