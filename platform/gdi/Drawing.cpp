// Fills, frames, lines and shapes, drawn with the selected pen and brush.
#include <QPainterPath>

#include "platform/gdi/GdiInternal.h"

using namespace GdiLayer;

namespace {

// Draws fills, frames, lines, curves and single pixels on a device context, taking logical
// coordinates. Most calls go through Paint, which fetches a prepared painter and wraps the drawing
// in a StraightAlphaScope; PaintShape adds the selected pen, brush and raster operation. The
// bounds handed to them must cover everything drawn, pen width included, because only that area
// has its alpha converted. FillRect turns to PatBlt for bitmaps without an image, and the pixel
// calls access a bitmap directly.
QPen MakePen(const DeviceContext& context)
{
    auto* pen = context.state.pen.As<Pen>();
    if (!pen || (pen->pen.lopnStyle & PS_STYLE_MASK) == PS_NULL)
        return Qt::NoPen;
    QPen result(ToQColor(pen->pen.lopnColor));
    int width = std::max<LONG>(1, pen->pen.lopnWidth.x);
    // Width 0 gives Qt's cosmetic pen, which stays one pixel wide under any transform. Zero and
    // negative widths were raised to 1 above and end up here too.
    result.setWidth(width == 1 ? 0 : width);
    switch (pen->pen.lopnStyle & PS_STYLE_MASK) {
    case PS_DASH: result.setStyle(Qt::DashLine); break;
    case PS_DOT: result.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: result.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: result.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    // Qt joins lines with a bevel by default, which would cut the corners of rectangles.
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

// Applies the binary raster operation; false when it draws nothing at all.
bool ApplyRop2(const DeviceContext& context, QPainter& painter, QPen& pen, QBrush& brush)
{
    // An absent pen or brush stays absent, so R2_BLACK does not fill a hollow shape. A patterned
    // brush is replaced by a solid one.
    auto recolour = [&](const QColor& colour) {
        if (pen.style() != Qt::NoPen)
            pen.setColor(colour);
        if (brush.style() != Qt::NoBrush)
            brush = QBrush(colour);
    };
    switch (context.state.rop2) {
    case R2_NOP: return false;
    case R2_BLACK: recolour(Qt::black); break;
    case R2_WHITE: recolour(Qt::white); break;
    case R2_XORPEN: painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_NOTXORPEN: painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    // XOR with white inverts what is there: 0x30 becomes 0xCF. The pen's own colour plays no part.
    case R2_NOT: recolour(Qt::white); painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_MASKPEN: painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case R2_MERGEPEN: painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case R2_NOTCOPYPEN: painter.setCompositionMode(QPainter::RasterOp_NotSource); break;
    // R2_COPYPEN and modes without a case keep the source-over mode set by GetPainter.
    default: break;
    }
    // Set last, since the cases above may have changed both.
    painter.setPen(pen);
    painter.setBrush(brush);
    return true;
}

// Runs draw with a prepared painter, over logical bounds (null: anywhere); nothing to draw on
// is not a failure.
template <class Draw>
BOOL Paint(HDC dc, const QRect& bounds, Draw draw)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return FALSE;
    if (QPainter* painter = context->GetPainter()) {
        // Lives until draw has returned, so the bitmap is back to straight alpha before the caller
        // sees it.
        StraightAlphaScope alpha(*context, bounds);
        draw(*context, *painter);
    }
    return TRUE;
}

// Takes corners in any order. The second corner counts as inside, so the result is never null, not
// even for an empty rectangle; a null one would mean the whole drawable area.
QRect Bounds(int left, int top, int right, int bottom, int margin = 0)
{
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)), QPoint(std::max(left, right), std::max(top, bottom)))
        .adjusted(-margin, -margin, margin, margin);
}

QPolygon ToPolygon(const POINT* points, int count)
{
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return polygon;
}

// Callers pass at least two points, so this is never null either.
QRect Bounds(const POINT* points, int count, int margin)
{
    return ToPolygon(points, count).boundingRect().adjusted(-margin, -margin, margin, margin);
}

int PenMargin(HDC dc)
{
    DeviceContext* context = LookupDC(dc);
    auto* pen = context ? context->state.pen.As<Pen>() : nullptr;
    // A stroke reaches half its width beyond the path, so the full width plus 2 leaves room at
    // square corners: width 5 gives 7. The upper limit keeps a huge width from overflowing the
    // bounds.
    return pen ? std::clamp<LONG>(pen->pen.lopnWidth.x, 1, 4096) + 2 : 2;
}

// Draws a shape with the current pen and brush under the raster operation.
template <class Draw>
BOOL PaintShape(HDC dc, const QRect& bounds, Draw draw)
{
    return Paint(dc, bounds, [&](DeviceContext& context, QPainter& painter) {
        // Pen and brush are local copies, so recolouring them for a raster operation leaves the
        // selected objects as they were.
        QPen pen = MakePen(context);
        QBrush brush = ToQBrush(context.state.brush.As<Brush>());
        if (ApplyRop2(context, painter, pen, brush))
            draw(context, painter, pen.style() != Qt::NoPen);
    });
}

// Puts the edges in order and turns exclusive right and bottom into QRect's inclusive ones: 10 and
// 4 give columns 4 to 9.
QRect Normalised(int left, int top, int right, int bottom)
{
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)), QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
}

} // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brushHandle)
{
    auto* brush = LookupAs<Brush>(brushHandle, OBJ_BRUSH);
    if (!rect || !brush)
        return FALSE;
    // Palette bitmaps (masks) take no painter: fill them pixel by pixel.
    DeviceContext* context = LookupDC(dc);
    if (Bitmap* bitmap = context ? context->GetBitmap() : nullptr; bitmap && !bitmap->GetImage()) {
        // PatBlt paints with the selected brush, so this one is selected for the call and the
        // previous one is put back afterwards.
        HGDIOBJ previous = SelectObject(dc, brushHandle);
        BOOL done = PatBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, PATCOPY);
        SelectObject(dc, previous);
        return done;
    }
    return Paint(dc, Bounds(rect->left, rect->top, rect->right, rect->bottom), [&](DeviceContext& context, QPainter& painter) {
        // An empty or reversed rectangle fills nothing yet still succeeds, unlike Rectangle, which
        // reorders its edges.
        if (rect->right <= rect->left || rect->bottom <= rect->top)
            return;
        // The painter works in logical coordinates; the brush origin is a device point.
        const DeviceContextState& state = context.state;
        // Keeps patterns anchored to the device. Brush origin 4 with viewport origin 10 gives
        // logical -6, which the painter's translation carries back to device 4.
        painter.setBrushOrigin(state.brushOrigin.x - state.viewportOrigin.x + state.windowOrigin.x,
                               state.brushOrigin.y - state.viewportOrigin.y + state.windowOrigin.y);
        painter.fillRect(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top),
                         ToQBrush(brush));
    });
}

// The frame is one unit thick, lies inside the rectangle and is painted with the given brush; the
// selected pen plays no part.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brushHandle)
{
    auto* brush = LookupAs<Brush>(brushHandle, OBJ_BRUSH);
    if (!rect || !brush)
        return FALSE;
    return Paint(dc, Bounds(rect->left, rect->top, rect->right, rect->bottom), [&](DeviceContext&, QPainter& painter) {
        int width = rect->right - rect->left, height = rect->bottom - rect->top;
        if (width <= 0 || height <= 0)
            return;
        QBrush fill = ToQBrush(brush);
        painter.fillRect(QRect(rect->left, rect->top, width, 1), fill);
        // Right and bottom are exclusive, so with bottom at 10 the last row is 9.
        painter.fillRect(QRect(rect->left, rect->bottom - 1, width, 1), fill);
        painter.fillRect(QRect(rect->left, rect->top, 1, height), fill);
        painter.fillRect(QRect(rect->right - 1, rect->top, 1, height), fill);
    });
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    if (!rect)
        return FALSE;
    return Paint(dc, Bounds(rect->left, rect->top, rect->right, rect->bottom), [&](DeviceContext&, QPainter& painter) {
        // XOR with white inverts the colours, so a second call with the same rectangle restores
        // them.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)), Qt::white);
    });
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    if (!rect)
        return FALSE;
    // Every other pixel of the frame, inverted, so that drawing it twice removes it.
    return Paint(dc, Bounds(rect->left, rect->top, rect->right, rect->bottom), [&](DeviceContext&, QPainter& painter) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (int x = rect->left; x < rect->right; x += 2) {
            painter.fillRect(QRect(x, rect->top, 1, 1), Qt::white);
            painter.fillRect(QRect(x, rect->bottom - 1, 1, 1), Qt::white);
        }
        // Starts at top + 2 and stops short of the last row because the loop above has done both
        // ends; inverting a corner twice would cancel it. For a 5 x 5 rectangle at the origin, the
        // rows above take x 0, 2 and 4 and this loop takes y 2 alone.
        for (int y = rect->top + 2; y < rect->bottom - 1; y += 2) {
            painter.fillRect(QRect(rect->left, y, 1, 1), Qt::white);
            painter.fillRect(QRect(rect->right - 1, y, 1, 1), Qt::white);
        }
    });
}

BOOL FillRgn(HDC dc, HRGN regionHandle, HBRUSH brushHandle)
{
    auto* region = LookupAs<Region>(regionHandle, OBJ_REGION);
    auto* brush = LookupAs<Brush>(brushHandle, OBJ_BRUSH);
    if (!region || !brush)
        return FALSE;
    return Paint(dc, region->region.boundingRect(), [&](DeviceContext&, QPainter& painter) {
        QBrush fill = ToQBrush(brush);
        // The rectangles of a QRegion do not overlap, so no pixel is filled twice. They are read
        // as logical coordinates here, not as device units like a clip.
        for (const QRect& rect : region->region)
            painter.fillRect(rect, fill);
    });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return PaintShape(dc, Bounds(left, top, right, bottom, PenMargin(dc)), [&](DeviceContext&, QPainter& painter, bool outlined) {
        // Edges 0 and 10 give columns 0 to 9, and the adjustment below makes that 0 to 8. Qt's
        // drawRect strokes one further than the rectangle's width, so a thin outline ends on
        // column 9, just inside the exclusive edge.
        QRect rect = Normalised(left, top, right, bottom);
        // Without a pen the filled area loses its right and bottom edges.
        if (outlined)
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        else
            painter.fillRect(rect.adjusted(0, 0, -1, -1), painter.brush());
    });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height)
{
    return PaintShape(dc, Bounds(left, top, right, bottom, PenMargin(dc)), [&](DeviceContext&, QPainter& painter, bool) {
        QRect rect = Normalised(left, top, right, bottom).adjusted(0, 0, -1, -1);
        // Width and height are the full axes of the corner ellipse, while Qt takes radii, hence
        // the halves.
        painter.drawRoundedRect(rect, width / 2.0, height / 2.0);
    });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return PaintShape(dc, Bounds(left, top, right, bottom, PenMargin(dc)), [&](DeviceContext&, QPainter& painter, bool) {
        // Shrunk by one, as in Rectangle, so that a thin outline stays within the exclusive right
        // and bottom edges.
        painter.drawEllipse(Normalised(left, top, right, bottom).adjusted(0, 0, -1, -1));
    });
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    return PaintShape(dc, Bounds(points, count, PenMargin(dc)), [&](DeviceContext&, QPainter& painter, bool) {
        // The shape closes itself from last point to first. Under the odd-even rule, areas
        // enclosed twice stay unfilled.
        painter.drawPolygon(ToPolygon(points, count), Qt::OddEvenFill);
    });
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    return PaintShape(dc, Bounds(points, count, PenMargin(dc)), [&](DeviceContext&, QPainter& painter, bool) {
        // The line is left open and nothing is filled, even with a brush selected.
        painter.drawPolyline(ToPolygon(points, count));
    });
}

BOOL PolyBezier(HDC dc, const POINT* points, DWORD count)
{
    // One start point, then groups of two control points and an end point: 4, 7 and 10 are valid
    // counts. Testing for less than 4 first keeps count - 1 from wrapping at zero.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    QPainterPath path(QPointF(points[0].x, points[0].y));
    for (DWORD i = 1; i + 2 < count; i += 3)
        path.cubicTo(QPointF(points[i].x, points[i].y), QPointF(points[i + 1].x, points[i + 1].y),
                     QPointF(points[i + 2].x, points[i + 2].y));
    // The control points hold the curve within their bounds.
    return PaintShape(dc, Bounds(points, int(count), PenMargin(dc)), [&](DeviceContext&, QPainter& painter, bool) {
        // Must come after PaintShape has set the selected brush, as drawPath would otherwise fill
        // the open curve.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    });
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return FALSE;
    if (previous)
        *previous = context->state.position;
    // The position is logical and part of the state, so SaveDC and RestoreDC carry it along.
    context->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return FALSE;
    POINT from = context->state.position;
    // The position moves on even when nothing gets drawn, for instance under R2_NOP, so the old
    // one is kept in from first.
    context->state.position = POINT{x, y};
    POINT ends[2] = {from, POINT{x, y}};
    return PaintShape(dc, Bounds(ends, 2, PenMargin(dc)), [&](DeviceContext&, QPainter& painter, bool) {
        painter.drawLine(QPoint(from.x, from.y), QPoint(x, y));
    });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return CLR_INVALID;
    QPoint device = context->ToDevice(x, y);
    if (!context->GetDrawableRegion().contains(device))
        return CLR_INVALID;
    if (Bitmap* bitmap = context->GetBitmap()) {
        // One device unit covers ratio x ratio real pixels: at ratio 2, the point (3,4) writes
        // columns 6 to 7 and rows 8 to 9.
        const QPoint first = device * bitmap->ratio;
        for (int dy = 0; dy < bitmap->ratio; ++dy)
            for (int dx = 0; dx < bitmap->ratio; ++dx)
                bitmap->Write(first.x() + dx, first.y() + dy, ToQRgb(colour));
        // Reads the pixel back, so the caller learns the colour the bitmap actually stored, which
        // may differ at low colour depths.
        return ToColorRef(bitmap->Read(first.x(), first.y()));
    }
    // The painter applies the origins itself, so it gets the logical x and y and not the device
    // point.
    if (QPainter* painter = context->GetPainter())
        painter->fillRect(QRect(x, y, 1, 1), ToQColor(colour));
    return colour;
}

// Works on bitmaps alone; a context that draws onto a target gives CLR_INVALID, as does a point
// outside the clip.
COLORREF GetPixel(HDC dc, int x, int y)
{
    DeviceContext* context = LookupDC(dc);
    Bitmap* bitmap = context ? context->GetBitmap() : nullptr;
    if (!bitmap)
        return CLR_INVALID;
    QPoint device = context->ToDevice(x, y);
    if (!context->GetDrawableRegion().contains(device))
        return CLR_INVALID;
    // The top-left pixel of the ratio x ratio block stands for the whole unit.
    return ToColorRef(bitmap->Read(device.x() * bitmap->ratio, device.y() * bitmap->ratio));
}
