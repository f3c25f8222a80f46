/*
 * Stands in for the theme calls of a tool bar button. Opening checks the window and the class list
 * and returns a small heap object; drawing turns the button state into two percentages and paints
 * a rounded rectangle from the current system colours; closing frees the object. A handle must be
 * closed once and not used afterwards. Drawing tests the handle for null but reads nothing from
 * it.
 */
#include "platform/uihost/host/VisualStyles.h"

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"

struct VisualStyleTheme {
    HWND window;
};

namespace {

// Whether the ";"-separated class list names the tool bar class, in any case.
bool NamesToolBar(LPCWSTR classList)
{
    if (classList == nullptr)
        return false;
    // The appended separator ends the last name like the others. Spaces are dropped, so "Button;
    // ToolBar" yields BUTTON, then TOOLBAR, and matches.
    std::u16string list(classList), name;
    list += u';';
    for (char16_t c : list) {
        if (c == u';') {
            if (name == u"TOOLBAR")
                return true;
            name.clear();
        } else if (c != u' ') {
            name += c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
        }
    }
    return false;
}

COLORREF Mix(COLORREF a, COLORREF b, int percentOfB)
{
    // Integer division truncates: 255 and 0 at 18 percent give 20910 / 100 = 209.
    auto channel = [&](int x, int y) { return (x * (100 - percentOfB) + y * percentOfB) / 100; };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// Fill and border of a tool-bar button state, as mixes of the highlight colour into the face;
// states 1 (normal) and 4 (disabled) draw nothing.
struct ButtonLook {
    int fillPercent;
    int borderPercent;
};

bool LookOf(int state, ButtonLook& look)
{
    switch (state) {
    case TS_HOT: look = {18, 60}; return true;
    case TS_PRESSED: look = {40, 85}; return true;
    case TS_CHECKED: look = {28, 70}; return true;
    case TS_HOTCHECKED: look = {34, 80}; return true;
    default: return false;
    }
}

} // namespace

HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList)
{
    if (!::IsWindow(hwnd) || !NamesToolBar(classList))
        return nullptr;
    return new VisualStyleTheme{hwnd};
}

HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int partId, int stateId, const RECT* rect, const RECT* clip)
{
    if (theme == nullptr || dc == nullptr || rect == nullptr || partId != TP_BUTTON || stateId < TS_NORMAL ||
        stateId > TS_HOTCHECKED)
        return E_INVALIDARG;
    ButtonLook look{};
    // A state without a look succeeds unpainted, so the background already there stays.
    if (!LookOf(stateId, look))
        return S_OK;
    const COLORREF face = GetSysColor(COLOR_BTNFACE), highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Restoring this state undoes the clip and deselects the brush and pen, which must happen
    // before they are deleted.
    const int saved = ::SaveDC(dc);
    if (clip != nullptr)
        ::IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    // The fill is mixed into white, the border into the button face.
    HBRUSH fill = ::CreateSolidBrush(Mix(RGB(255, 255, 255), highlight, look.fillPercent));
    HPEN border = ::CreatePen(PS_SOLID, 1, Mix(face, highlight, look.borderPercent));
    ::SelectObject(dc, fill);
    ::SelectObject(dc, border);
    ::RoundRect(dc, rect->left, rect->top, rect->right, rect->bottom, 5, 5);
    ::RestoreDC(dc, saved);
    ::DeleteObject(fill);
    ::DeleteObject(border);
    return S_OK;
}

HRESULT CloseThemeData(HTHEME theme)
{
    delete theme;
    return S_OK;
}
