// Render contexts draw with Qt on a premultiplied canvas and hand out a 32-bit bitmap made
// from it on request, straight or opaque.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdi/GdiInternal.h"
#include "outside/gdi/RenderContext.h"

namespace OrvelGDI {

// The state behind a context. Drawing goes to canvas with the top entry of each stack and sets
// dirty; Sync then converts canvas into bitmap when that is asked for.
struct CRenderContext::Impl {
    DWORD flags = 0;
    std::vector<O2DLtGeneral> transforms;
    std::vector<LOGFONT> fonts;
    std::vector<CGDIBrush> brushes;
    std::vector<CGDIPen> pens;

    // 0 makes Sync store red first; other values store blue first.
    int colourOrder = 1;
    // The size asked for, which may be 0 while canvas and bitmap still have one pixel.
    int width = 0;
    int height = 0;
    // Null until CBitmapRC::Create succeeds, and drawing returns FALSE until then.
    QImage canvas;
    HBITMAP bitmap = nullptr;
    // The pixel memory of bitmap, valid only as long as that handle, so the two are replaced
    // together.
    BYTE* bits = nullptr;
    bool dirty = false;
    bool keepAlpha = false;

    O2DLtGeneral World() const { return transforms.empty() ? O2DLtGeneral() : transforms.back(); }
    static QTransform ToQTransform(const O2DLtBase& t)
    {
        // QTransform multiplies row vectors, hence the swapped M12 and M21: x becomes M11 * x +
        // M12 * y + M13.
        return QTransform(t.GetM11(), t.GetM21(), t.GetM12(), t.GetM22(), t.GetM13(), t.GetM23());
    }
    // How much the world transform scales lengths; fonts are made at that scale so glyphs are
    // rasterised at their true pixel size.
    double Scale() const
    {
        O2DLtGeneral t = World();
        // The root of the determinant is the mean scale: 2 across and 8 down give 4. Rotation
        // leaves it at 1, and the absolute value lets mirrored transforms through.
        return std::sqrt(std::abs(t.GetM11() * t.GetM22() - t.GetM12() * t.GetM21()));
    }
    bool FontFor(QFont& font, double& scale, DWORD contextFlags) const
    {
        scale = Scale();
        // Callers divide by scale, so a transform that flattens everything to a line or a point is
        // refused here, as are NaN and infinity.
        if (fonts.empty() || !(scale > 0) || !std::isfinite(scale) || !GdiLayer::FontsAvailable())
            return false;
        font = GdiLayer::MakeFont(fonts.back(), scale);
        font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias |
            ((contextFlags & RCF_TEXT_ANTIALIAS) ? QFont::PreferAntialias : QFont::NoAntialias)));
        return true;
    }
    // The text's box in its own frame, in device pixels, relative to its origin.
    static QRectF TextBox(const QFont& font, const QString& text, UINT alignment)
    {
        QFontMetricsF metrics(font);
        double width = metrics.horizontalAdvance(text), height = metrics.ascent() + metrics.descent();
        // When several alignment bits are set, right wins over centre, and below bottom wins over
        // centre and baseline. With none the origin is the top left corner. A text 40 wide with
        // ascent 12 and descent 4, aligned right and bottom, starts at (-40, -16).
        double x = (alignment & RC_ALIGN_RIGHT) ? -width : (alignment & RC_ALIGN_HCENTER) ? -width / 2 : 0;
        double y = (alignment & RC_ALIGN_BOTTOM)     ? -height
                   : (alignment & RC_ALIGN_VCENTER)  ? -height / 2
                   : (alignment & RC_ALIGN_BASELINE) ? -metrics.ascent()
                                                     : 0;
        return QRectF(x, y, width, height);
    }
    void Sync();
};

CRenderContext::CRenderContext() : m_impl(std::make_unique<Impl>()) {}

CRenderContext::~CRenderContext() = default;

BOOL CRenderContext::GetRCFlag(DWORD flag) const
{
    // A mask of several flags counts as set only when all its bits are.
    return (m_impl->flags & flag) == flag;
}

void CRenderContext::SetRCFlag(DWORD flag, BOOL on)
{
    m_impl->flags = on ? (m_impl->flags | flag) : (m_impl->flags & ~flag);
}

void CRenderContext::PushWorldTransform(const O2DLtBase& transform)
{
    // The entry stored is already combined with the transform in force, so World needs only the
    // top one and a pop brings back the earlier result. The order of the operands matters, as
    // transforms do not commute in general.
    m_impl->transforms.push_back(transform + m_impl->World());
}

void CRenderContext::PopWorldTransform()
{
    if (!m_impl->transforms.empty())
        m_impl->transforms.pop_back();
}

void CRenderContext::PushFont(const CGDIFont& font)
{
    m_impl->fonts.push_back(font.GetLogFont());
}

void CRenderContext::PopFont()
{
    if (!m_impl->fonts.empty())
        m_impl->fonts.pop_back();
}

void CRenderContext::PushBrush(const CGDIBrush& brush)
{
    // The stack keeps a copy, so later changes to the caller's brush do not reach it.
    m_impl->brushes.push_back(brush);
}

void CRenderContext::PopBrush()
{
    if (!m_impl->brushes.empty())
        m_impl->brushes.pop_back();
}

void CRenderContext::PushPen(const CGDIPen& pen)
{
    m_impl->pens.push_back(pen);
}

void CRenderContext::PopPen()
{
    if (!m_impl->pens.empty())
        m_impl->pens.pop_back();
}

namespace {

// Halves a cubic until its control points lie within a tenth of a pixel of its chord, so the
// polyline follows the curve as closely on a tight bend as on a long straight run.
void FlattenCubic(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, int depth,
                  QPolygonF& out)
{
    // p0 may refer to the last element of out, as in the call from DrawBeziers, so it must be read
    // before anything is appended.
    const QPointF chord = p3 - p0;
    const double length = std::hypot(chord.x(), chord.y());
    auto distance = [&](const QPointF& p) {
        const QPointF d = p - p0;
        // A curve that ends where it began has no chord, so the distance from that point is taken
        // instead.
        return length > 0 ? std::abs(d.x() * chord.y() - d.y() * chord.x()) / length : std::hypot(d.x(), d.y());
    };
    // The depth limit ends the recursion whatever the coordinates are, at no more than 2^16
    // segments a curve.
    if (depth >= 16 || std::max(distance(p1), distance(p2)) <= 0.1) {
        // Only the end point is added: the start is already in out, put there by the caller or by
        // the half before.
        out << p3;
        return;
    }
    // Repeated midpoints split the curve in two at its middle. On one axis, 0, 0, 8, 8 gives a =
    // 0, b = 4, c = 8, then d = 2, e = 6 and middle = 4.
    const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
    const QPointF d = (a + b) / 2, e = (b + c) / 2, middle = (d + e) / 2;
    FlattenCubic(p0, a, d, middle, depth + 1, out);
    FlattenCubic(middle, e, c, p3, depth + 1, out);
}

} // namespace

BOOL CRenderContext::DrawOutline(const O2DOutline& outline)
{
    // A brush must have been pushed here, unlike in the fills and text below, which fall back to
    // opaque black.
    if (m_impl->canvas.isNull() || m_impl->brushes.empty())
        return FALSE;
    const O2DLtGeneral world = m_impl->World();
    QPainterPath path;
    // Overlapping figures that run the same way fill as one shape; a figure running the other way
    // inside another cuts a hole.
    path.setFillRule(Qt::WindingFill);
    for (int f = 0; f < outline.GetFigureCount(); ++f) {
        const O2DOutline::Figure& figure = outline.GetFigure(f);
        if (figure.size() < 2)
            continue;
        QPolygonF polygon;
        polygon.reserve(static_cast<int>(figure.size()));
        for (const O2DDblPoint& point : figure) {
            double x = point.x, y = point.y;
            // The points are mapped to device pixels here, so the painter gets no transform and
            // the pen's width has to be scaled separately.
            world.ApplyTo(x, y);
            polygon << QPointF(x, y);
        }
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    // An outline with nothing to draw counts as success and leaves dirty alone.
    if (path.isEmpty())
        return TRUE;
    QPainter painter(&m_impl->canvas);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const CGDIBrush& brush = m_impl->brushes.back();
    painter.fillPath(path, QColor(GetRValue(brush.GetColour()), GetGValue(brush.GetColour()),
                                  GetBValue(brush.GetColour()), brush.GetOpacity()));
    // The outline is stroked after the fill, so the line covers its edge. Pens without width are
    // skipped because Qt would draw a zero width as a line one pixel wide.
    if (!m_impl->pens.empty() && !m_impl->pens.back().DrawsNothing()) {
        const CGDIPen& pen = m_impl->pens.back();
        QPen stroke(QColor(GetRValue(pen.GetColour()), GetGValue(pen.GetColour()), GetBValue(pen.GetColour()),
                           pen.GetOpacity()));
        // A pen 2 units wide under a scale of 3 strokes 6 pixels.
        stroke.setWidthF(pen.GetWidth() * m_impl->Scale());
        stroke.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(path, stroke);
    }
    m_impl->dirty = true;
    return TRUE;
}

BOOL CRenderContext::DrawBeziers(const POINT* points, int count)
{
    // Each curve starts at the last one's end, so a run has 4, 7, 10 and so on points.
    if (m_impl->canvas.isNull() || m_impl->pens.empty() || points == nullptr || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    const CGDIPen& pen = m_impl->pens.back();
    const O2DLtGeneral world = m_impl->World();
    auto device = [&](const POINT& point) {
        double x = point.x, y = point.y;
        world.ApplyTo(x, y);
        return QPointF(x, y);
    };
    QPolygonF line;
    line << device(points[0]);
    // The points are mapped before the curve is flattened, so the tolerance is in device pixels at
    // any zoom.
    for (int i = 1; i + 2 < count; i += 3)
        FlattenCubic(line.back(), device(points[i]), device(points[i + 1]), device(points[i + 2]), 0, line);
    QPainter painter(&m_impl->canvas);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // One stroke of the whole polyline, so where it crosses itself the opacity stays flat.
    QPen stroke(QColor(GetRValue(pen.GetColour()), GetGValue(pen.GetColour()), GetBValue(pen.GetColour()),
                       pen.GetOpacity()));
    stroke.setWidthF(pen.GetWidth() * m_impl->Scale());
    stroke.setCapStyle(Qt::RoundCap);
    stroke.setJoinStyle(Qt::RoundJoin);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
    m_impl->dirty = true;
    return TRUE;
}

BOOL CRenderContext::FillPolygon(const POINT* points, int count)
{
    if (m_impl->canvas.isNull() || points == nullptr || count < 3)
        return FALSE;
    const CGDIBrush brush = m_impl->brushes.empty() ? CGDIBrush() : m_impl->brushes.back();
    QPolygonF polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPointF(points[i].x, points[i].y);
    QPainter painter(&m_impl->canvas);
    // Here the painter does the mapping, so the points stay in logical units.
    painter.setTransform(Impl::ToQTransform(m_impl->World()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(GetRValue(brush.GetColour()), GetGValue(brush.GetColour()), GetBValue(brush.GetColour()),
                            brush.GetOpacity()));
    // Qt's default odd-even rule applies, so parts that a self-crossing polygon covers twice stay
    // empty, unlike in DrawOutline.
    painter.drawPolygon(polygon);
    m_impl->dirty = true;
    return TRUE;
}

BOOL CRenderContext::DrawLine(POINT from, POINT to)
{
    // A cubic whose controls lie on its ends is the straight line between them.
    const POINT points[4] = {from, from, to, to};
    // Both controls have distance 0 from the chord, so flattening stops at once with a single
    // segment.
    return DrawBeziers(points, 4);
}

CRect CRenderContext::GetTextBoundingBox(const CString& text, POINT origin, UINT alignment, UINT) const
{
    QFont font;
    double scale = 0;
    // No canvas is needed to measure, so this works before Create. Without a usable font the
    // rectangle is empty.
    if (!m_impl->FontFor(font, scale, m_impl->flags))
        return CRect();
    QRectF box = Impl::TextBox(font, QString::fromUtf16(text.GetString(), text.GetLength()), alignment);
    // The box is measured in device pixels: 90 pixels at scale 1.5 are 60 logical units. The clamp
    // comes before the rounding so that the result fits a LONG.
    auto logical = [&](double value) { return static_cast<LONG>(std::llround(std::clamp(value / scale, -2e9, 2e9))); };
    return CRect(origin.x + logical(box.left()), origin.y + logical(box.top()), origin.x + logical(box.right()),
                 origin.y + logical(box.bottom()));
}

BOOL CRenderContext::DrawText(const CString& text, POINT origin, UINT alignment, UINT)
{
    QFont font;
    double scale = 0;
    if (m_impl->canvas.isNull() || !m_impl->FontFor(font, scale, m_impl->flags))
        return FALSE;
    const QString string = QString::fromUtf16(text.GetString(), text.GetLength());
    const QRectF box = Impl::TextBox(font, string, alignment);
    const CGDIBrush brush = m_impl->brushes.empty() ? CGDIBrush() : m_impl->brushes.back();
    QPainter painter(&m_impl->canvas);
    // Logical units times the scale are device pixels in the text's own frame.
    painter.setTransform(QTransform::fromScale(1 / scale, 1 / scale) * Impl::ToQTransform(m_impl->World()));
    painter.setFont(font);
    painter.setPen(QColor(GetRValue(brush.GetColour()), GetGValue(brush.GetColour()), GetBValue(brush.GetColour()),
                          brush.GetOpacity()));
    painter.setRenderHint(QPainter::TextAntialiasing, (m_impl->flags & RCF_TEXT_ANTIALIAS) != 0);
    // Qt places text by its baseline, so the ascent is added to the top of the box. With baseline
    // alignment the two cancel out and the baseline runs through the origin.
    painter.drawText(QPointF(origin.x * scale + box.left(), origin.y * scale + box.top() + QFontMetricsF(font).ascent()), string);
    m_impl->dirty = true;
    return TRUE;
}

BOOL CRenderContext::FillRect(const CRect& rect)
{
    if (m_impl->canvas.isNull())
        return FALSE;
    const CGDIBrush brush = m_impl->brushes.empty() ? CGDIBrush() : m_impl->brushes.back();
    QPainter painter(&m_impl->canvas);
    painter.setTransform(Impl::ToQTransform(m_impl->World()));
    // The colour is blended over what is there, so a brush of opacity 0 changes nothing and cannot
    // clear the canvas.
    painter.fillRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()),
                     QColor(GetRValue(brush.GetColour()), GetGValue(brush.GetColour()), GetBValue(brush.GetColour()),
                            brush.GetOpacity()));
    m_impl->dirty = true;
    return TRUE;
}

void CRenderContext::Impl::Sync()
{
    // Without a bitmap dirty stays set, so the first Sync after Create still converts.
    if (!bitmap || !dirty)
        return;
    dirty = false;
    const bool swap = colourOrder == 0;
    // Asked once: a call a pixel costs as much as the conversion on a whole page.
    const int width = canvas.width(), height = canvas.height();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        // Rows of 32-bit pixels need no padding, so a row is exactly four bytes a pixel.
        BYTE* out = bits + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const QRgb pixel = in[x];
            int alpha = qAlpha(pixel);
            // In blue, green, red, alpha order a clear or opaque pixel is already what is stored.
            if (!swap && keepAlpha && (alpha == 0 || alpha == 255)) {
                std::memcpy(out, &pixel, 4);
                continue;
            }
            int red = qRed(pixel), green = qGreen(pixel), blue = qBlue(pixel);
            // The canvas holds colours multiplied by alpha, and this divides it out again with
            // rounding: red 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 is left out
            // because it would divide by zero.
            if (keepAlpha && alpha > 0 && alpha < 255) {
                red = std::min(255, (red * 255 + alpha / 2) / alpha);
                green = std::min(255, (green * 255 + alpha / 2) / alpha);
                blue = std::min(255, (blue * 255 + alpha / 2) / alpha);
            }
            out[0] = static_cast<BYTE>(swap ? red : blue);
            out[1] = static_cast<BYTE>(green);
            out[2] = static_cast<BYTE>(swap ? blue : red);
            // Without keepAlpha the multiplied colours are stored as they are, which is the
            // picture as it looks over black.
            out[3] = static_cast<BYTE>(keepAlpha ? alpha : 255);
        }
    }
}

CBitmapRC::CBitmapRC(int colourOrder)
{
    m_impl->colourOrder = colourOrder;
}

CBitmapRC::~CBitmapRC()
{
    // Impl holds the bitmap as a plain handle, so it has to be deleted here, before the base class
    // frees Impl.
    if (m_impl->bitmap)
        ::DeleteObject(m_impl->bitmap);
}

BOOL CBitmapRC::Create(int width, int height, int bitsPerPixel)
{
    if (bitsPerPixel != 32 || width < 0 || height < 0 || width > kMaximumBitmapSide || height > kMaximumBitmapSide)
        return FALSE;
    // An empty surface still has one transparent pixel behind it, so the bitmap always exists.
    const int surfaceWidth = std::max(1, width), surfaceHeight = std::max(1, height);
    BITMAPINFO info{};
    // The negative height makes the rows run top down like those of the canvas, so Sync can copy
    // row by row.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), surfaceWidth, -surfaceHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return FALSE;
    // Both new surfaces exist before the old ones are given up, so a failed call leaves the
    // earlier drawing as it was.
    QImage canvas(surfaceWidth, surfaceHeight, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) {
        ::DeleteObject(bitmap);
        return FALSE;
    }
    canvas.fill(Qt::transparent);
    // Handles returned by GetBitmap earlier end here.
    if (m_impl->bitmap)
        ::DeleteObject(m_impl->bitmap);
    m_impl->bitmap = bitmap;
    m_impl->bits = static_cast<BYTE*>(bits);
    m_impl->canvas = std::move(canvas);
    m_impl->width = width;
    m_impl->height = height;
    // A new bitmap has not been converted yet, even though nothing was drawn.
    m_impl->dirty = true;
    return TRUE;
}

BOOL CBitmapRC::CreateFromBaseBitmap(const Kernel::CBaseBitmap& bitmap)
{
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    // Create runs last, so a bitmap refused by the other checks does not cost the present drawing.
    if ((bytes != 3 && bytes != 4) || !bitmap.HasConsistentPixels() || !Create(bitmap.Width(), bitmap.Height(), 32))
        return FALSE;
    const bool rgb = bitmap.GetColourOrder() == Kernel::kColourOrderRGB;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const BYTE* in = bitmap.Row(y);
        auto* out = reinterpret_cast<QRgb*>(m_impl->canvas.scanLine(y));
        // qRgb sets alpha to 255, so the fourth byte of a 32-bit source is ignored and the canvas
        // becomes opaque.
        for (int x = 0; x < bitmap.Width(); ++x, in += bytes)
            out[x] = qRgb(in[rgb ? 0 : 2], in[1], in[rgb ? 2 : 0]);
    }
    m_impl->dirty = true;
    return TRUE;
}

BOOL CBitmapRC::CopyToBaseBitmap(Kernel::CBaseBitmap& bitmap)
{
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    // Compared with the size asked for, not the canvas, which is at least one pixel each way.
    if ((bytes != 3 && bytes != 4) || !bitmap.HasConsistentPixels() || m_impl->canvas.isNull() ||
        bitmap.Width() != m_impl->width || bitmap.Height() != m_impl->height)
        return FALSE;
    const bool rgb = bitmap.GetColourOrder() == Kernel::kColourOrderRGB;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(m_impl->canvas.constScanLine(y));
        BYTE* out = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x, out += bytes) {
            // The surface is opaque where it was filled from a bitmap, so its colours are straight.
            out[rgb ? 0 : 2] = BYTE(qRed(in[x]));
            out[1] = BYTE(qGreen(in[x]));
            out[rgb ? 2 : 0] = BYTE(qBlue(in[x]));
        }
    }
    return TRUE;
}

int CBitmapRC::GetWidth() const
{
    return m_impl->width;
}

int CBitmapRC::GetHeight() const
{
    return m_impl->height;
}

HBITMAP CBitmapRC::GetBitmap()
{
    // Later drawing reaches the bitmap only at the next Sync, so ask again after drawing. The
    // context keeps ownership of the handle, which is null before Create.
    m_impl->Sync();
    return m_impl->bitmap;
}

void CBitmapRC::SetKeepAlpha()
{
    m_impl->keepAlpha = true;
    // Pixels converted earlier were stored with alpha 255, so they have to be converted again even
    // if nothing was drawn since.
    m_impl->dirty = true;
    m_impl->Sync();
}

} // namespace OrvelGDI
