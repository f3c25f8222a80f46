#pragma once
// PanGesture: the middle-button pan the select tools share: a marker at the press point, a timer
// that scrolls the view by how far the pointer lies outside the marker in each axis that can
// scroll, the cursors that show the direction, and the marker's picture. WheelLines: a wheel's
// turn counted in whole lines.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"
#include "src/views/AlbumModeContentHelper.h"

#include <memory>

class AlbumModeTool;
class AlbumModeToolNotifyWnd;
class AlbumViewMode;
class LtUserMemBitmap;

class PanGesture {
public:
    enum Direction {
        PanNone = 0,
        PanUp = 1,
        PanDown = 2,
        PanRight = 3,
        PanLeft = 4,
        PanUpRight = 5,
        PanDownRight = 6,
        PanDownLeft = 7,
        PanUpLeft = 8,
    };
    static constexpr UINT TimerKey = 107;
    static constexpr UINT TimerPeriod = 200;

    // Loads the cursors.
    PanGesture();
    ~PanGesture();
    PanGesture(const PanGesture&) = delete;
    PanGesture& operator=(const PanGesture&) = delete;

    // Starts at the point with the tool's capture and timer; FALSE, and nothing starts, when
    // neither axis can scroll.
    BOOL Begin(AlbumModeTool& tool, const CPoint& point, BOOL horizontal, BOOL vertical,
               const AlbumModeContentHelper* helper);
    // TRUE when a pan was running.
    BOOL End(AlbumModeTool& tool);
    int GetDirection(const CPoint& point) const;
    // One timer step: the mode scrolls by the pointer's distance outside the marker.
    void Scroll(AlbumViewMode* mode, HWND view, const CPoint& pointer) const;
    void Draw(LtUserMemBitmap* target, const AlbumModeContentHelper* helper) const;
    HCURSOR GetCursor(const CPoint& point) const;

    BOOL IsActive() const { return m_active; }
    BOOL CanScrollHorizontally() const { return m_horizontal; }
    BOOL CanScrollVertically() const { return m_vertical; }
    const CRect& GetMarker() const { return m_marker; }

private:
    AlbumModeContentHelper::Picture GetMarkerPicture() const;

    BOOL m_active = FALSE;
    BOOL m_horizontal = FALSE;
    BOOL m_vertical = FALSE;
    CRect m_marker{0, 0, 0, 0};
    std::unique_ptr<AlbumModeToolNotifyWnd> m_timer;
    // The origin with vertical scrolling only, horizontal only and both; then one a direction.
    HCURSOR m_originCursors[3] = {};
    HCURSOR m_cursors[9] = {};
};

// Fine wheels and touch pads send deltas below a whole notch; they add up per direction until
// they make a line, and turning the other way starts afresh.
class WheelLines {
public:
    static constexpr int Notch = 120;
    int Take(short delta);

private:
    int m_remainder[2] = {0, 0};
};

// Blends a 32-bit picture by its alpha onto the target, scaled into the rectangle.
void BlendPicture(LtUserMemBitmap* target, LtUserMemBitmap* picture, const CRect& place);
