/*
 * Turns drags over the photo into requests for the view's renderer, and lets a picker take a
 * colour from the photo. The shared brush tool decides whether a drag is a stroke, tracks the
 * pointer and draws the brush outline; the tools built on it supply size, opacity, colour and
 * blend mode, first from the user's settings and then from the filter. Skin smoothing paints from
 * a blurred copy, made by a thread that a timer polls and that a new stroke waits for. The colour
 * picker averages pixels around the pointer, and its dark-circle variant writes the result into a
 * copy of the filter and then hands over to the brush.
 */
#include "src/fixphoto/tools/RadaDodiBrushTools.h"

#include "outside/kernel/PixelMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "src/document/LumivaultDoc.h"
#include "resources/ResourceIds.h"
#include "src/drawengine/Brush.h"
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/fixphoto/commands/CmdRadaDodiFilter.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/drawengine/VevARRoundBrushTip.h"
#include "src/fixphoto/filters/RadaDodiFilter.h"
#include "src/fixphoto/retouch/BrushRendererRequest.h"
#include "src/fixphoto/retouch/GaussianBlur.h"
#include "src/fixphoto/studio/RadaDodiBitmapWnd.h"
#include "src/settings/CurrentUser.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const CurrentUser* User()
{
    // Null while no document is open; the constructors below then keep their built-in values.
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

// The outline's ink: pure blue, XORed in so that it shows on any picture.
constexpr COLORREF OutlineColour = 0xFF0000;

} // namespace

FixPhotoBitmapWndBrushTool::FixPhotoBitmapWndBrushTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view)
    : FixPhotoBitmapWndSplitTool(dlg, view), m_radaDodiView(view)
{
    // Base constructors run first and set their own kind, so the most derived constructor has the
    // last word.
    SetKind(KindFixPhotoBitmapWndBrushTool);
}

FixPhotoBitmapWndBrushTool::~FixPhotoBitmapWndBrushTool() = default;

BOOL FixPhotoBitmapWndBrushTool::IsPointInImage(const CPoint& point) const
{
    const RadaDodiBitmapWnd* view = m_radaDodiView;
    if (view == nullptr || view->GetSafeHwnd() == nullptr || !view->GetBitmap())
        return FALSE;
    CRect client;
    view->GetClientRect(&client);
    // Both tests are needed: a point inside the window may lie beside the photo, and a point of
    // the photo may be scrolled out of the window.
    return client.PtInRect(point) && view->GetBitmapRect().PtInRect(view->WindowToBitmap(point)) ? TRUE : FALSE;
}

CPoint FixPhotoBitmapWndBrushTool::GetImagePoint()
{
    return m_radaDodiView != nullptr ? m_radaDodiView->WindowToBitmap(GetMessagePoint()) : CPoint();
}

BOOL FixPhotoBitmapWndBrushTool::IsStroking() const
{
    // The press point decides, not the current one. A stroke that runs off the photo therefore
    // continues, and a drag begun beside the photo never turns into a stroke.
    return IsTracking() && !IsDraggingSplit() && IsPointInImage(GetPressPoint());
}

BOOL FixPhotoBitmapWndBrushTool::BeginTrack()
{
    // The split tool goes first because it sets the dragging flag that IsStroking reads.
    const BOOL begun = FixPhotoBitmapWndSplitTool::BeginTrack();
    if (IsStroking())
        BeginStroke();
    return begun;
}

void FixPhotoBitmapWndBrushTool::TrackMove()
{
    FixPhotoBitmapWndSplitTool::TrackMove();
    if (IsStroking())
        ContinueStroke();
}

void FixPhotoBitmapWndBrushTool::EndTrack()
{
    // Asked before the base call, which clears the split-dragging flag; asked afterwards, a drag
    // of the line across the photo could pass for a stroke.
    const BOOL stroking = IsStroking();
    FixPhotoBitmapWndSplitTool::EndTrack();
    if (stroking)
        EndStroke();
}

void FixPhotoBitmapWndBrushTool::BeginStroke()
{
    // Requests still waiting from earlier work are finished before a new stroke is set up.
    if (m_radaDodiView != nullptr)
        m_radaDodiView->FlushRenderer();
}

void FixPhotoBitmapWndBrushTool::ContinueStroke()
{
    if (m_radaDodiView == nullptr || m_radaDodiView->GetRenderer() == nullptr)
        return;
    MoveToStrokeBrushRendererRequest move;
    move.SetPoint(GetImagePoint());
    m_radaDodiView->GetRenderer()->Post(move);
}

void FixPhotoBitmapWndBrushTool::EndStroke()
{
    if (m_radaDodiView == nullptr || m_radaDodiView->GetRenderer() == nullptr)
        return;
    EndStrokeBrushRendererRequest end;
    end.SetPoint(GetImagePoint());
    m_radaDodiView->GetRenderer()->Post(end);
    // The stroke's last composite and its undo step exist before the button-up returns.
    m_radaDodiView->FlushRenderer();
}

void FixPhotoBitmapWndBrushTool::BeginLayerStroke()
{
    // Named with its class to avoid virtual dispatch: an override of BeginStroke that uses this
    // method would otherwise be called again from here without end.
    FixPhotoBitmapWndBrushTool::BeginStroke();
    if (m_radaDodiView == nullptr || m_radaDodiView->GetRenderer() == nullptr || !m_radaDodiView->GetBitmap())
        return;
    // The tip places dabs 12 % of its diameter apart, at least a pixel.
    const Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(m_size, m_hardness, m_spacing, 0, 100);
    const Kernel::CPtr<Brush> brush = new Brush(tip.GetPtr());
    // Opaque paint: the stroke's opacity is the layer's, applied when it is laid over.
    brush->SetColour(m_colour | 0xFF000000);
    brush->SetOpacity(100);
    BeginStrokeBrushRendererRequest begin;
    begin.SetPoint(GetImagePoint());
    // Turns percent into 0 to 255, multiplying first because the division is in integers: 20 %
    // gives 5100 / 100 = 51, while 20 / 100 would already be 0.
    begin.SetStroke(m_radaDodiView->GetBitmap().GetPtr(), brush.GetPtr(), m_opacity * 255 / 100, m_blendMode);
    m_radaDodiView->GetRenderer()->Post(begin);
}

void FixPhotoBitmapWndBrushTool::Activate()
{
    FixPhotoBitmapWndSplitTool::Activate();
    // The view holds one brush setting for whichever tool is current, so each activation has to
    // send this tool's values again.
    if (m_radaDodiView != nullptr)
        m_radaDodiView->SetBrushSize(m_size);
    SetOpacity(m_opacity);
    PushBlendMode();
    SetColour(m_colour);
}

void FixPhotoBitmapWndBrushTool::Reset()
{
    FixPhotoBitmapWndSplitTool::Reset();
}

void FixPhotoBitmapWndBrushTool::SetOpacity(int percent)
{
    m_opacity = percent;
}

void FixPhotoBitmapWndBrushTool::PushBlendMode()
{
    if (m_radaDodiView != nullptr)
        m_radaDodiView->SetBlendMode(m_blendMode);
}

void FixPhotoBitmapWndBrushTool::SetColour(COLORREF colour)
{
    m_colour = colour;
    if (m_radaDodiView != nullptr)
        m_radaDodiView->SetBrushColour(colour);
}

void FixPhotoBitmapWndBrushTool::SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter)
{
    m_filter = filter;
}

void FixPhotoBitmapWndBrushTool::UpdateCursor()
{
    FixPhotoBitmapWndSplitTool::UpdateCursor();
    // Over the split line the cursor chosen by the base stays. Before the first mouse move there
    // is no pointer position to judge by.
    if (GetHitCode() != 0 || !m_hasPointer)
        return;
    // Over the photo the outline shows the brush.
    if (IsPointInImage(m_pointer))
        ::SetCursor(nullptr);
}

void FixPhotoBitmapWndBrushTool::GetOutlineRect(const CPoint& point, CRect& outline, BOOL& small) const
{
    // Hardness scales the outline between half and full size, as a soft brush fades towards its
    // rim: size 40 at hardness 50 gives 40 * 0.75 = 30, at hardness 100 the full 40. The diameter
    // is in photo pixels, and BitmapToWindow makes it follow the zoom.
    const int diameter = RoundToInt(m_size * (0.5 + m_hardness / 200.0));
    CRect shown = m_radaDodiView != nullptr ? m_radaDodiView->BitmapToWindow(CRect(0, 0, diameter, diameter))
                                            : CRect(0, 0, diameter, diameter);
    shown.NormalizeRect();
    int w = shown.Width(), h = shown.Height();
    small = w < 4 && h < 4;
    w = std::max(w, 3);
    h = std::max(h, 3);
    // The far edges are computed from the near ones, so an odd width is not cut by the halving: w
    // = 3 spans x - 1 to x + 2, exactly three pixels.
    outline.SetRect(point.x - w / 2, point.y - h / 2, point.x - w / 2 + w, point.y - h / 2 + h);
}

void FixPhotoBitmapWndBrushTool::InvalidateOutline(const CPoint& point)
{
    CRect outline;
    BOOL small = FALSE;
    GetOutlineRect(point, outline, small);
    // The margin makes room for the crosshair dots. This rectangle has to cover everything
    // DrawOutline paints, or remains of the outline would stay behind the moving pointer.
    outline.InflateRect(CrosshairHalfSize, CrosshairHalfSize);
    Invalidate(&outline);
}

void FixPhotoBitmapWndBrushTool::OnMouseMove(UINT flags, const CPoint& point)
{
    // The old outline's place is invalidated while m_pointer still holds it; after the assignment
    // below it could no longer be found.
    if (m_hasPointer)
        InvalidateOutline(m_pointer);
    FixPhotoBitmapWndSplitTool::OnMouseMove(flags, point);
    m_pointer = point;
    m_hasPointer = TRUE;
    InvalidateOutline(point);
    // Held while over the photo, so that the tool hears when the pointer leaves it.
    if (IsPointInImage(point)) {
        if (!HasCapture())
            Capture(FALSE);
    } else if (!IsTracking() && HasCapture()) {
        // Only outside a drag: a stroke that leaves the photo keeps the capture and goes on
        // receiving moves.
        ReleaseCapture(FALSE);
    }
}

void FixPhotoBitmapWndBrushTool::Draw(LtUserMemBitmap* target, const CRect& clip)
{
    FixPhotoBitmapWndSplitTool::Draw(target, clip);
    if (GetHitCode() != 0)
        return;
    DrawOutline(target);
}

void FixPhotoBitmapWndBrushTool::DrawOutline(LtUserMemBitmap* target)
{
    if (target == nullptr || !m_hasPointer || !IsPointInImage(m_pointer))
        return;
    CRect outline;
    BOOL small = FALSE;
    GetOutlineRect(m_pointer, outline, small);
    CRect area = outline;
    area.InflateRect(CrosshairHalfSize, CrosshairHalfSize);
    const HDC handle = target->CreateDC(&area);
    if (handle == nullptr)
        return;
    // The context's origin is the area's corner; CreateDC clips the area to the buffer.
    CRect clipped = area;
    clipped.IntersectRect(&clipped, CRect(0, 0, target->GetWidth(), target->GetHeight()));
    CDC* dc = CDC::FromHandle(handle);
    const CPoint origin = clipped.TopLeft();
    CPen pen(PS_SOLID, 1, OutlineColour);
    // This mode yields NOT (picture XOR pen). With a blue pen, red and green are inverted and blue
    // is kept: white turns blue, and black turns yellow.
    const int previousMode = dc->SetROP2(R2_NOTXORPEN);
    CPen* previousPen = dc->SelectObject(&pen);
    // The null brush leaves the photo inside the ellipse untouched. It is a stock object and needs
    // no deletion.
    const HGDIOBJ previousBrush = dc->SelectObject(::GetStockObject(NULL_BRUSH));
    CRect drawn = outline;
    // Moves from buffer to context coordinates. An outline at x = 100 in an area starting at x =
    // 90 is drawn at x = 10.
    drawn.OffsetRect(-origin.x, -origin.y);
    dc->Ellipse(&drawn);
    if (small) {
        // An outline this small gets four dots around it, right, below, left and above, to mark
        // the spot.
        const CPoint at = m_pointer - origin;
        for (const CPoint& dot : {CPoint(at.x + CrosshairHalfSize, at.y), CPoint(at.x, at.y + CrosshairHalfSize),
                                  CPoint(at.x - CrosshairHalfSize, at.y), CPoint(at.x, at.y - CrosshairHalfSize)})
            dc->SetPixel(dot.x, dot.y, OutlineColour);
    }
    dc->SelectObject(previousBrush);
    // The pen has to leave the context before its destructor deletes it, as GDI does not delete an
    // object that is still selected.
    dc->SelectObject(previousPen);
    dc->SetROP2(previousMode);
    target->ReleaseDC(handle, TRUE, &area);
}

FixPhotoBitmapWndDodgeTool::FixPhotoBitmapWndDodgeTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view)
    : FixPhotoBitmapWndBrushTool(dlg, view)
{
    SetKind(KindFixPhotoBitmapWndDodgeTool);
    m_blendMode.SetBlendType(DodgeBlend);
    // White serves as the paint of both tools derived from this one; they change only size and
    // opacity.
    m_colour = 0xFFFFFF;
}

RadaDodiWhitenTeethTool::RadaDodiWhitenTeethTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view)
    : FixPhotoBitmapWndDodgeTool(dlg, view)
{
    SetKind(KindRadaDodiWhitenTeethTool);
    if (const CurrentUser* user = User()) {
        m_size = user->GetRadaDodiWhitenTeethBrushSize();
        m_opacity = user->GetRadaDodiWhitenTeethOpacity();
    }
}

void RadaDodiWhitenTeethTool::SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter)
{
    FixPhotoBitmapWndBrushTool::SetFilter(filter);
    // A null filter is still stored by the base but leaves size and opacity as they were. The
    // other brushes' SetFilter methods follow the same pattern.
    if (filter) {
        m_size = filter->GetWhitenTeethBrushSize();
        m_opacity = filter->GetWhitenTeethOpacity();
    }
}

RadaDodiBrightenEyesTool::RadaDodiBrightenEyesTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view)
    : FixPhotoBitmapWndDodgeTool(dlg, view)
{
    SetKind(KindRadaDodiBrightenEyesTool);
    if (const CurrentUser* user = User()) {
        m_size = user->GetRadaDodiBrightenEyesBrushSize();
        m_opacity = user->GetRadaDodiBrightenEyesOpacity();
    }
}

void RadaDodiBrightenEyesTool::SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter)
{
    FixPhotoBitmapWndBrushTool::SetFilter(filter);
    if (filter) {
        m_size = filter->GetBrightenEyesBrushSize();
        m_opacity = filter->GetBrightenEyesOpacity();
    }
}

RadaDodiSunTanTool::RadaDodiSunTanTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view)
    : FixPhotoBitmapWndBrushTool(dlg, view)
{
    SetKind(KindRadaDodiSunTanTool);
    m_blendMode.SetBlendType(TanBlend);
    m_colour = TanColour;
    // The fallback for when there is no user; otherwise the stored size replaces it at once.
    m_size = 64;
    if (const CurrentUser* user = User()) {
        m_size = user->GetRadaDodiSunTanBrushSize();
        m_opacity = user->GetRadaDodiSunTanOpacity();
    }
}

void RadaDodiSunTanTool::SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter)
{
    FixPhotoBitmapWndBrushTool::SetFilter(filter);
    if (filter) {
        m_size = filter->GetSunTanBrushSize();
        m_opacity = filter->GetSunTanOpacity();
    }
}

RadaDodiDarkCircleRemovalTool::RadaDodiDarkCircleRemovalTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view)
    : FixPhotoBitmapWndBrushTool(dlg, view)
{
    SetKind(KindRadaDodiDarkCircleRemovalTool);
    m_blendMode.SetBlendType(CircleBlend);
    m_size = 20;
    m_opacity = 20;
    if (const CurrentUser* user = User()) {
        m_size = user->GetRadaDodiDarkCircleRemovalBrushSize();
        m_opacity = user->GetRadaDodiDarkCircleRemovalOpacity();
        // The only brush here that takes its colour from the user's settings, because the colour
        // is one the user picks from the photo.
        m_colour = user->GetRadaDodiDarkCircleRemovalColour();
    }
}

void RadaDodiDarkCircleRemovalTool::SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter)
{
    FixPhotoBitmapWndBrushTool::SetFilter(filter);
    if (filter) {
        m_size = filter->GetDarkCircleRemovalBrushSize();
        m_opacity = filter->GetDarkCircleRemovalOpacity();
        // SetColour also tells the view, so a newly picked colour takes effect there at once. Size
        // and opacity are only stored: Activate sends the size on, and a stroke reads both when it
        // begins.
        SetColour(static_cast<COLORREF>(filter->GetDarkCircleRemovalColour()));
    }
}

RadaDodiBlemishRemovalTool::RadaDodiBlemishRemovalTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view)
    : FixPhotoBitmapWndBrushTool(dlg, view)
{
    SetKind(KindRadaDodiBlemishRemovalTool);
    m_size = 20;
    if (const CurrentUser* user = User())
        m_size = user->GetRadaDodiBlemishRemovalBrushSize();
}

void RadaDodiBlemishRemovalTool::OnButtonDown(UINT flags, const CPoint& point)
{
    FixPhotoBitmapWndBrushTool::OnButtonDown(flags, point);
    RadaDodiBitmapWnd* view = GetRadaDodiView();
    if (!IsPointInImage(point) || view == nullptr || view->GetRenderer() == nullptr || !view->GetBitmap())
        return;
    BlemishRemovalRendererRequest repair;
    repair.SetPoint(GetImagePoint());
    // Posted at the press, so a single click repairs without any drag. The halving drops a
    // remainder: size 25 passes 12.
    repair.SetTarget(view->GetBitmap().GetPtr(), m_size / 2);
    view->GetRenderer()->Post(repair);
}

void RadaDodiBlemishRemovalTool::SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter)
{
    FixPhotoBitmapWndBrushTool::SetFilter(filter);
    if (filter)
        m_size = filter->GetBlemishRemovalBrushSize();
}

RadaDodiColourPickerTool::RadaDodiColourPickerTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view)
    : FixPhotoBitmapWndSplitTool(dlg, view), m_radaDodiView(view), m_cursor(AppCursor(IDCUR_COLOUR_PICKER))
{
    SetKind(KindRadaDodiColourPickerTool);
}

void RadaDodiColourPickerTool::OnButtonDown(UINT flags, const CPoint& point)
{
    FixPhotoBitmapWndSplitTool::OnButtonDown(flags, point);
    // A press on the split line belongs to the line and picks nothing.
    if (GetHitCode() == 0)
        PickAtPointer(FALSE);
}

void RadaDodiColourPickerTool::TrackMove()
{
    FixPhotoBitmapWndSplitTool::TrackMove();
    // Picks repeat while the pointer moves, marked as not final; EndTrack sends the one marked
    // final.
    if (IsTracking() && !IsDraggingSplit())
        PickAtPointer(FALSE);
}

void RadaDodiColourPickerTool::EndTrack()
{
    FixPhotoBitmapWndSplitTool::EndTrack();
    PickAtPointer(TRUE);
}

void RadaDodiColourPickerTool::PickAtPointer(BOOL final)
{
    const CPoint point = GetMessagePoint();
    COLORREF colour = 0;
    // When no colour can be read, as with a point off the photo, nothing is reported and the last
    // pick stands.
    if (PickColour(point, colour))
        OnColourPicked(point, colour, final);
}

void RadaDodiColourPickerTool::OnColourPicked(const CPoint&, COLORREF, BOOL) {}

void RadaDodiColourPickerTool::UpdateCursor()
{
    FixPhotoBitmapWndSplitTool::UpdateCursor();
    if (GetHitCode() != 0 || m_radaDodiView == nullptr || m_radaDodiView->GetSafeHwnd() == nullptr)
        return;
    // Asks for the live pointer position because this also runs when the tracker's hit changes,
    // not only in answer to a mouse message.
    POINT pointer;
    ::GetCursorPos(&pointer);
    ::ScreenToClient(m_radaDodiView->m_hWnd, &pointer);
    CRect client;
    m_radaDodiView->GetClientRect(&client);
    if (client.PtInRect(pointer) && m_radaDodiView->GetBitmapRect().PtInRect(m_radaDodiView->WindowToBitmap(CPoint(pointer))))
        ::SetCursor(m_cursor);
}

// Averages a square around the point, then averages again without the pixels that lie far from the
// first mean, so that a stray speck does not tint the result. Returns FALSE and leaves colour
// untouched if the bitmap is missing or not 32-bit, or if the square misses the photo entirely.
BOOL RadaDodiColourPickerTool::PickColour(const CPoint& point, COLORREF& colour) const
{
    const LtUserMemBitmapPtr bitmap = m_radaDodiView != nullptr ? m_radaDodiView->GetBitmap() : LtUserMemBitmapPtr();
    if (!bitmap || bitmap->GetBitsPerPixel() != 32)
        return FALSE;
    const CPoint at = m_radaDodiView->WindowToBitmap(point);
    // Setting 1 samples 3 x 3 pixels, 2 samples 5 x 5, and anything else the single pixel. The
    // side is odd, so the point is in the middle: for 3, h is 1 and x runs from at.x - 1 to at.x +
    // 1.
    const int n = m_sampleSize == 1 ? 3 : m_sampleSize == 2 ? 5 : 1;
    const int h = n / 2;
    CRect image = m_radaDodiView->GetBitmapRect();
    // Limits the reads below to rows and columns that exist in the bitmap. Near an edge the square
    // simply contributes fewer pixels.
    image.IntersectRect(&image, CRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight()));
    struct Pixel {
        double r, g, b;
    };
    std::vector<Pixel> pixels;
    for (int y = at.y - h; y < at.y - h + n; ++y)
        for (int x = at.x - h; x < at.x - h + n; ++x) {
            if (!image.PtInRect(CPoint(x, y)))
                continue;
            const BYTE* p = bitmap->GetScanLine(y) + 4 * x;
            // The bitmap stores blue first, so red is at offset 2.
            pixels.push_back(Pixel{double(p[2]), double(p[1]), double(p[0])});
        }
    if (pixels.empty())
        return FALSE;
    Pixel mean{0, 0, 0};
    for (const Pixel& p : pixels)
        mean = Pixel{mean.r + p.r, mean.g + p.g, mean.b + p.b};
    const double count = static_cast<double>(pixels.size());
    mean = Pixel{mean.r / count, mean.g / count, mean.b / count};
    auto distance = [&](const Pixel& p) {
        return std::sqrt((p.r - mean.r) * (p.r - mean.r) + (p.g - mean.g) * (p.g - mean.g) + (p.b - mean.b) * (p.b - mean.b));
    };
    double squares = 0;
    for (const Pixel& p : pixels)
        squares += distance(p) * distance(p);
    // The root mean square distance from the mean. Eight greys of 100 and one of 190 have the mean
    // 110; the eight lie about 17 away, the odd one about 139, and the spread is about 49. Only
    // the eight are kept, and the result is 100 instead of 110.
    const double spread = std::sqrt(std::fabs(squares / count));
    Pixel kept{0, 0, 0};
    int keptCount = 0;
    for (const Pixel& p : pixels) {
        // Equality has to count: a single pixel or an evenly coloured square has distance and
        // spread both 0, and a strict comparison would keep nothing.
        if (distance(p) <= spread) {
            kept = Pixel{kept.r + p.r, kept.g + p.g, kept.b + p.b};
            ++keptCount;
        }
    }
    // In exact arithmetic at least one pixel lies within the spread; the test keeps rounding from
    // ever leading to a division by zero.
    if (keptCount == 0)
        return FALSE;
    const int r = RoundToInt(kept.r / keptCount) & 0xFF, g = RoundToInt(kept.g / keptCount) & 0xFF,
              b = RoundToInt(kept.b / keptCount) & 0xFF;
    // COLORREF keeps red in the low byte, the reverse of the bitmap's order: red 255, green 128,
    // blue 0 becomes 0x0080FF.
    colour = static_cast<COLORREF>(r | g << 8 | b << 16);
    return TRUE;
}

RadaDodiDarkCircleRemovalColourTool::RadaDodiDarkCircleRemovalColourTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view)
    : RadaDodiColourPickerTool(dlg, view)
{
    SetKind(KindRadaDodiDarkCircleRemovalColourTool);
}

void RadaDodiDarkCircleRemovalColourTool::OnColourPicked(const CPoint&, COLORREF colour, BOOL)
{
    // The final flag is ignored, so the colour is applied on every successful pick and follows the
    // pointer during a drag.
    ApplyColour(colour);
}

void RadaDodiDarkCircleRemovalColourTool::ApplyColour(COLORREF colour)
{
    if (m_dlg == nullptr || !m_dlg->GetFilter())
        return;
    Kernel::CPtr<FixPhotoFilter> copy = m_dlg->GetFilter()->Clone();
    // The change goes into a clone, and the dialog's own filter is not edited in place; the
    // command carries the new version. Any other kind of filter ends the method here with nothing
    // changed.
    auto* filter = dynamic_cast<RadaDodiFilter*>(copy.GetPtr());
    if (filter == nullptr)
        return;
    filter->SetDarkCircleRemovalColour(static_cast<int>(colour));
    // A setting, not an undo step.
    RunFixPhotoCmd(new CmdRadaDodiFilter(m_dlg, IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeDarkCircles));
    m_applied = TRUE;
}

void RadaDodiDarkCircleRemovalColourTool::OnButtonUp(UINT flags, const CPoint& point)
{
    // The base handles the release first, so a pick made there is already counted in m_applied.
    // Without any applied colour the picker stays current and the user can try again.
    RadaDodiColourPickerTool::OnButtonUp(flags, point);
    if (!m_applied || GetRadaDodiView() == nullptr)
        return;
    if (BitmapWndTool* brush = GetRadaDodiView()->GetDarkCircleRemovalTool())
        GetRadaDodiView()->SetCurrentTool(brush);
}

void RadaDodiDarkCircleRemovalColourTool::Deactivate()
{
    FixPhotoBitmapWndSplitTool::Deactivate();
    // The next activation starts without a pick, so a release cannot switch to the brush before a
    // colour has been applied.
    m_applied = FALSE;
}

RadaDodiSmoothSkinTool::RadaDodiSmoothSkinTool(FixPhotoDlg* dlg, RadaDodiBitmapWnd* view)
    : FixPhotoBitmapWndBrushTool(dlg, view)
{
    SetKind(KindRadaDodiSmoothSkinTool);
    m_size = 25;
    if (const CurrentUser* user = User()) {
        m_size = user->GetRadaDodiSmoothSkinBrushSize();
        m_opacity = user->GetRadaDodiSmoothSkinOpacity();
        m_blurSize = user->GetRadaDodiSmoothSkinBlurSize();
    }
}

RadaDodiSmoothSkinTool::~RadaDodiSmoothSkinTool()
{
    // The timer window calls back into this tool, so it goes before the blur and the other members
    // do.
    DestroyTimerWindow();
    // The blur's destruction cancels its thread and waits for it.
    m_blur = nullptr;
}

BOOL RadaDodiSmoothSkinTool::IsTimerRunning() const
{
    return m_timerWindow && m_timerWindow->HasTimer(BlurTimer) ? TRUE : FALSE;
}

void RadaDodiSmoothSkinTool::Activate()
{
    FixPhotoBitmapWndBrushTool::Activate();
    if (!m_timerWindow)
        m_timerWindow = std::make_unique<BitmapWndToolNotifyWnd>(this);
    StartBlur();
}

void RadaDodiSmoothSkinTool::Deactivate()
{
    FixPhotoBitmapWndSplitTool::Deactivate();
    DestroyTimerWindow();
    if (m_blur)
        m_blur->Stop();
    m_blur = nullptr;
    m_blurred = nullptr;
    m_source = nullptr;
    // Matches no real blur size, so the next StartBlur computes afresh. With the source dropped as
    // well, it works from the photo as it looks by then.
    m_heldRadius = -1.0;
}

void RadaDodiSmoothSkinTool::DestroyTimerWindow()
{
    m_timerWindow.reset();
}

void RadaDodiSmoothSkinTool::SetFilter(const Kernel::CPtr<RadaDodiFilter>& filter)
{
    FixPhotoBitmapWndBrushTool::SetFilter(filter);
    if (filter) {
        m_size = filter->GetSmoothSkinBrushSize();
        m_blurSize = filter->GetSmoothSkinBlurSize();
        m_opacity = filter->GetSmoothSkinOpacity();
    }
    // Needed when the filter brings a different blur size; with the size already held, the call
    // changes nothing.
    StartBlur();
}

void RadaDodiSmoothSkinTool::StartBlur()
{
    RadaDodiBitmapWnd* view = GetRadaDodiView();
    // SetFilter may also reach a tool that is not current; no blur is made for it then, and
    // Activate asks again.
    if (m_dlg == nullptr || !m_dlg->IsLoaded() || view == nullptr || view->GetCurrentTool() != this)
        return;
    if (!m_source) {
        const LtUserMemBitmapPtr shown = view->GetBitmap();
        if (!shown)
            return;
        // Cloned once per activation. The thread reads a copy that strokes do not alter, and a
        // later change of blur size starts from the same picture and not from one already
        // smoothed.
        m_source = shown->Clone();
    }
    // The held radius is that of the last result taken. With 8 held, a request for 8 ends here,
    // while 12 starts a new blur.
    if (static_cast<double>(m_blurSize) == m_heldRadius)
        return;
    // A running blur is cancelled and its thread waited for, even while someone else holds it.
    if (m_blur)
        m_blur->Stop();
    m_blur = new GaussianBlur;
    m_blur->Start(m_dlg, m_blurSize, m_source.GetPtr());
    if (!m_timerWindow)
        m_timerWindow = std::make_unique<BitmapWndToolNotifyWnd>(this);
    // One timer however many blurs were started: the first poll that takes a result stops it.
    if (!m_timerWindow->HasTimer(BlurTimer))
        m_timerWindow->StartTimer(BlurPollPeriod, BlurTimer);
}

// Takes the result if the thread ends within waitMs: the timer passes 0 and merely looks, a
// beginning stroke passes INFINITE and blocks. Returns true just once per blur, because m_blur is
// cleared along with it. A timeout leaves everything in place for the next try.
bool RadaDodiSmoothSkinTool::PollBlur(DWORD waitMs)
{
    if (!m_blur)
        return false;
    if (m_blur->m_hThread != nullptr && ::WaitForSingleObject(m_blur->m_hThread, waitMs) != WAIT_OBJECT_0)
        return false;
    m_blurred = m_blur->TakeResult();
    m_heldRadius = m_blur->GetRadius();
    m_blur = nullptr;
    return true;
}

void RadaDodiSmoothSkinTool::OnNotify(UINT key)
{
    FixPhotoBitmapWndBrushTool::OnNotify(key);
    // The timer keeps running until a poll has actually taken a result, then stops itself.
    if (key == BlurTimer && PollBlur(0) && m_timerWindow)
        m_timerWindow->StopTimer(BlurTimer);
}

// Fills in what the three mask requests have in common. The view and its renderer are used
// unchecked, so callers have to test both first.
template <class Request> void RadaDodiSmoothSkinTool::PostMaskRequest(Request& request)
{
    request.SetPoint(GetImagePoint());
    // Without a blurred copy the composite keeps the photo as it was.
    request.SetMaskSource(m_blurred.GetPtr());
    GetRadaDodiView()->GetRenderer()->Post(request);
}

void RadaDodiSmoothSkinTool::BeginStroke()
{
    FixPhotoBitmapWndBrushTool::BeginStroke();
    // The wait below takes the result itself, so no further polling is needed.
    if (m_timerWindow)
        m_timerWindow->StopTimer(BlurTimer);
    // A stroke never starts while its mask source is still being made.
    PollBlur(INFINITE);
    RadaDodiBitmapWnd* view = GetRadaDodiView();
    if (view == nullptr || view->GetRenderer() == nullptr || !view->GetBitmap())
        return;
    const Kernel::CPtr<VevARRoundBrushTip> tip = new VevARRoundBrushTip(m_size, m_hardness, m_spacing, 0, 100);
    const Kernel::CPtr<Brush> brush = new Brush(tip.GetPtr());
    // The brush's own strength is the opacity: its coverage decides how much of the copy shows.
    brush->SetColour(m_colour | 0xFF000000);
    // Unlike in a layer stroke, where the brush is at 100 and the layer carries the opacity, the
    // percentage goes to the brush unconverted.
    brush->SetOpacity(m_opacity);
    BeginMaskStrokeBrushRendererRequest begin;
    begin.SetStroke(view->GetBitmap().GetPtr(), brush.GetPtr());
    PostMaskRequest(begin);
}

void RadaDodiSmoothSkinTool::ContinueStroke()
{
    if (GetRadaDodiView() == nullptr || GetRadaDodiView()->GetRenderer() == nullptr)
        return;
    // The base version is not called, because it would post the plain move request as well.
    MoveToMaskStrokeBrushRendererRequest move;
    PostMaskRequest(move);
}

void RadaDodiSmoothSkinTool::EndStroke()
{
    if (GetRadaDodiView() == nullptr || GetRadaDodiView()->GetRenderer() == nullptr)
        return;
    EndMaskStrokeBrushRendererRequest end;
    PostMaskRequest(end);
    // Waits as the plain brush does, so the stroke is finished before the release returns.
    GetRadaDodiView()->FlushRenderer();
}
