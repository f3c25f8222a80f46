#pragma once
// The visual-style theme calls, drawn in the layer's own look: a theme is opened by class list
// for a window, and draws the parts it knows. Only the "TOOLBAR" class and its button part are
// known; other classes do not open.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

struct VisualStyleTheme;
using HTHEME = VisualStyleTheme*;

// "TOOLBAR" part and its states.
constexpr int TP_BUTTON = 1;
constexpr int TS_NORMAL = 1;
constexpr int TS_HOT = 2;
constexpr int TS_PRESSED = 3;
constexpr int TS_DISABLED = 4;
constexpr int TS_CHECKED = 5;
constexpr int TS_HOTCHECKED = 6;

// Null for a class list that names no known class or a window that does not exist.
HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList);
// Draws the part's state over rect, clipped to clip when given; E_INVALIDARG (as an HRESULT)
// for an unknown part or state or a null handle.
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int partId, int stateId, const RECT* rect, const RECT* clip);
HRESULT CloseThemeData(HTHEME theme);
