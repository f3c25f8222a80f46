// Device contexts: their table, state, origins, clipping and the painter they draw with.
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "platform/gdi/GdiInternal.h"

namespace GdiLayer {
namespace {

// Keeps a process-wide set of live device contexts and resolves each HDC through LookupDC before
// using it. A context draws onto its selected bitmap or, without one, onto a target; GetPainter
// turns the stored clip and origins into painter settings on each call. Clip, viewport origin and
// brush origin are held in device units, which are multiplied by the bitmap's ratio to reach real
// pixels. SaveDC and RestoreDC copy the state as a whole, while the selected bitmap sits outside
// it. A painter opened on a bitmap stays open between calls, so it must be ended before that
// bitmap is swapped or released.
std::mutex& ContextLock()
{
    // Allocated once and never deleted, so calls made during static destruction can still lock it.
    static auto* lock = new std::mutex;
    return *lock;
}

// The set holds bare pointers and owns nothing; DeleteDC frees the contexts. Hold ContextLock for
// every read or change.
std::unordered_set<DeviceContext*>& Contexts()
{
    static auto* contexts = new std::unordered_set<DeviceContext*>;
    return *contexts;
}

// Every memory context starts with this 1 x 1 bitmap, which many contexts may hold at once.
Object* DefaultBitmap()
{
    // Built on first use, and the language makes that initialisation thread-safe. The stock flag
    // exempts the bitmap from the selectedInto bookkeeping, which is what lets many contexts hold
    // it.
    static Object* bitmap = [] {
        HBITMAP handle = CreateBitmap(1, 1, 1, 1, nullptr);
        Object* object = Lookup(handle);
        object->stock = true;
        return object;
    }();
    return bitmap;
}

// Gives the context its default objects, then takes it out of the unique_ptr. The HDC handed out
// is simply the context's address, and from here on DeleteDC is what frees it.
HDC RegisterContext(std::unique_ptr<DeviceContext> context)
{
    context->state.pen = ObjectRef(Lookup(GetStockObject(BLACK_PEN)));
    context->state.brush = ObjectRef(Lookup(GetStockObject(WHITE_BRUSH)));
    context->state.font = ObjectRef(Lookup(GetStockObject(SYSTEM_FONT)));
    // A target context gets no bitmap, because the size, ratio and painter methods try the bitmap
    // before the target.
    if (context->memory)
        context->bitmapRef = ObjectRef(DefaultBitmap());
    std::lock_guard lock(ContextLock());
    DeviceContext* raw = context.release();
    Contexts().insert(raw);
    return reinterpret_cast<HDC>(raw);
}

// An absent clip means the whole surface; a clip that is present but empty lets nothing through.
// Keep the two apart.
void SetClip(DeviceContext* context, std::optional<QRegion> clip)
{
    context->state.clip = std::move(clip);
}

// The current clip, or the whole surface when there is none.
QRegion CurrentClip(const DeviceContext* context)
{
    if (context->state.clip)
        return *context->state.clip;
    // A missing clip has to become a real region here, since callers combine with it. Excluding
    // (0,0)-(10,10) from an unclipped 100 x 100 surface leaves two rectangles, which ClipKind
    // reports as COMPLEXREGION.
    return QRegion(QRect(QPoint(0, 0), context->GetSurfaceSize()));
}

// Judges the clip after trimming it to the surface, so a clip lying wholly outside gives
// NULLREGION, and no clip on a non-empty surface gives SIMPLEREGION.
int ClipKind(const DeviceContext* context)
{
    QRegion region = context->GetDrawableRegion();
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

DeviceContext::~DeviceContext()
{
    // The painter must end while the image it draws on still exists.
    EndPainting();
    // Without this the bitmap would still point at the deleted context, and SelectObject would
    // refuse to put it into another one.
    if (Bitmap* bitmap = GetBitmap(); bitmap && !bitmap->stock)
        bitmap->selectedInto = nullptr;
}

// The size is in device units, before the pixel ratio. With neither bitmap nor target it is 0 x 0,
// which makes the drawable region empty.
QSize DeviceContext::GetSurfaceSize() const
{
    if (Bitmap* bitmap = GetBitmap())
        return bitmap->Size();
    if (target) {
        SIZE size = target->GetDeviceSize();
        return QSize(size.cx, size.cy);
    }
    return QSize(0, 0);
}

int DeviceContext::GetPixelRatio() const
{
    // The shared 1 x 1 bitmap cannot carry a ratio for each context, so the one copied by
    // CreateCompatibleDC is reported until a real bitmap is selected.
    if (Bitmap* bitmap = GetBitmap())
        return bitmap->stock ? compatibleRatio : bitmap->ratio;
    QPainter* painter = target ? target->GetPainter() : nullptr;
    if (painter == nullptr || painter->device() == nullptr)
        return 1;
    // Ratios are whole numbers here: 1.25 becomes 1 and 1.5 becomes 2, and the result never falls
    // below 1.
    return std::max(1, qRound(painter->device()->devicePixelRatio()));
}

// Trims the clip to the surface, so a point inside the result is also inside the bitmap. SetPixel
// and GetPixel use this as their bounds check.
QRegion DeviceContext::GetDrawableRegion() const
{
    QRegion surface(QRect(QPoint(0, 0), GetSurfaceSize()));
    return state.clip ? surface.intersected(*state.clip) : surface;
}

// Sets transform, clip, hints, composition mode and opacity afresh on each call, so a raster
// operation or origin left by the last drawing does not leak into the next. Pen and brush are left
// to the caller. Returns null when there is nothing to draw on.
QPainter* DeviceContext::GetPainter()
{
    // Maps device units to the surface. It stays the identity for a top-down bitmap; for a
    // bottom-up one 10 units high it maps y to 10 - y, so the top band from 0 to 1 lands on 9 to
    // 10, the last in memory.
    QTransform base;
    QPainter* active = nullptr;
    if (Bitmap* bitmap = GetBitmap()) {
        QImage* image = bitmap->GetImage();
        if (!image)
            return nullptr;
        bitmap->sharper.reset();
        // The painter is kept for later calls and lives until EndPainting.
        if (!painter)
            painter = std::make_unique<QPainter>(image);
        if (!painter->isActive())
            return nullptr;
        active = painter.get();
        // Bottom-up memory holds the last row first.
        if (!bitmap->topDown)
            base = QTransform(1, 0, 0, -1, 0, bitmap->Size().height());
    } else if (target) {
        active = target->GetPainter();
        if (!active || !active->isActive())
            return nullptr;
        // Captured once, before the first setTransform below. Reading it again later would pick up
        // our own origins and add them a second time.
        if (!targetBase)
            targetBase = active->transform();
        base = *targetBase;
    } else {
        return nullptr;
    }
    // The clip is in device units, so it has to be set under the base transform alone. Set after
    // the origins, it would be shifted by them.
    active->setTransform(base);
    if (state.clip)
        active->setClipRegion(*state.clip);
    else
        active->setClipping(false);
    // The translation applies first and the base second, so origins move the drawing before any
    // vertical flip. With viewport origin 10 and window origin 3, logical x 5 lands on device x
    // 12.
    active->setTransform(QTransform::fromTranslate(state.viewportOrigin.x - state.windowOrigin.x,
                                                   state.viewportOrigin.y - state.windowOrigin.y) * base);
    active->setRenderHint(QPainter::Antialiasing, false);
    active->setRenderHint(QPainter::TextAntialiasing, true);
    active->setCompositionMode(QPainter::CompositionMode_SourceOver);
    active->setOpacity(1.0);
    return active;
}

// Ends the context's own painter only; a target's painter is left running. Calling it with no
// painter open does nothing, and the next GetPainter opens a new one.
void DeviceContext::EndPainting()
{
    if (painter && painter->isActive())
        painter->end();
    painter.reset();
}

// Multiplies the colours of a 32-bit bitmap by their alpha for as long as the object lives; the
// destructor divides them back. Each early return leaves m_bitmap unset, which makes the
// destructor do nothing.
StraightAlphaScope::StraightAlphaScope(DeviceContext& context, const QRect& logicalBounds)
{
    Bitmap* bitmap = context.GetBitmap();
    if (!bitmap || bitmap->bitsPerPixel != 32)
        return;
    // Only the clip's bounding box, cut to the caller's bounds, is converted. Those bounds must
    // therefore cover everything drawn: pixels painted outside them would not be divided back.
    QRect area = context.GetDrawableRegion().boundingRect();
    // A null rectangle means no limit. The bounds come in logical units, and the device position
    // of logical (0,0) is the shift they need.
    if (!logicalBounds.isNull())
        area &= logicalBounds.translated(context.ToDevice(0, 0));
    if (area.isEmpty())
        return;
    m_bitmap = bitmap;
    // From device units to real pixels: at ratio 2, a 5 x 6 area at (3,4) becomes 10 x 12 at
    // (6,8).
    m_area = QRect(area.topLeft() * bitmap->ratio, area.size() * bitmap->ratio);
    area = m_area;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        BYTE* p = bitmap->Row(y) + area.left() * 4;
        for (int x = area.left(); x <= area.right(); ++x, p += 4) {
            if (p[3] == 255)
                continue;
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100. At alpha 0 the colour becomes 0.
            for (int channel = 0; channel < 3; ++channel)
                p[channel] = static_cast<BYTE>((p[channel] * p[3] + 127) / 255);
        }
    }
}

// Works on the area stored by the constructor, so a clip or origin changed in between cannot
// unbalance the two passes. The bitmap must outlive this object.
StraightAlphaScope::~StraightAlphaScope()
{
    if (!m_bitmap)
        return;
    for (int y = m_area.top(); y <= m_area.bottom(); ++y) {
        BYTE* p = m_bitmap->Row(y) + m_area.left() * 4;
        for (int x = m_area.left(); x <= m_area.right(); ++x, p += 4) {
            // Opaque pixels were never scaled, and alpha 0 would divide by zero.
            if (p[3] == 255 || p[3] == 0)
                continue;
            // The way back is not exact: 100 at alpha 128 gives (25500 + 64) / 128 = 199, where
            // the channel began as 200. The cap matters when drawing leaves a channel above its
            // alpha: 200 at alpha 100 would come to 510.
            for (int channel = 0; channel < 3; ++channel)
                p[channel] = static_cast<BYTE>(std::min(255, (p[channel] * 255 + p[3] / 2) / p[3]));
        }
    }
}

// Compares the address with the set before anything is read through it, so a deleted or made-up
// handle yields null. The lock covers the search alone and does not keep the returned context
// alive.
DeviceContext* LookupDC(HDC dc)
{
    if (!dc)
        return nullptr;
    auto* context = reinterpret_cast<DeviceContext*>(dc);
    std::lock_guard lock(ContextLock());
    return Contexts().count(context) ? context : nullptr;
}

} // namespace GdiLayer

using namespace GdiLayer;

// The source supplies its pixel ratio and nothing else. An unknown or null handle is accepted and
// leaves the default ratio.
HDC CreateCompatibleDC(HDC dc)
{
    auto context = std::make_unique<DeviceContext>();
    if (const DeviceContext* source = LookupDC(dc))
        context->compatibleRatio = source->GetPixelRatio();
    return RegisterContext(std::move(context));
}

HDC CreateTargetDC(std::unique_ptr<DeviceContextTarget> target)
{
    auto context = std::make_unique<DeviceContext>();
    // Must be cleared before RegisterContext, which would otherwise attach the default bitmap and
    // so hide the target.
    context->memory = false;
    context->target = std::move(target);
    return RegisterContext(std::move(context));
}

BOOL DeleteDC(HDC dc)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return FALSE;
    {
        // Once erased, the handle no longer resolves. The lock is let go before the delete, so
        // code run by the destructor can look up contexts without deadlocking on this
        // non-recursive mutex.
        std::lock_guard lock(ContextLock());
        Contexts().erase(context);
    }
    delete context;
    return TRUE;
}

// Puts an object into the slot for its type and returns the one it replaces, so callers can select
// that back. Regions differ: they become the clip, and the return value is the region kind cast to
// a handle.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle)
{
    DeviceContext* context = LookupDC(dc);
    Object* object = Lookup(handle);
    if (!context || !object)
        return nullptr;
    auto swap = [&](ObjectRef& slot) {
        HGDIOBJ previous = slot.Get();
        slot = ObjectRef(object);
        return previous;
    };
    switch (object->type) {
    case OBJ_PEN: return swap(context->state.pen);
    case OBJ_BRUSH: return swap(context->state.brush);
    case OBJ_FONT: return swap(context->state.font);
    case OBJ_REGION: return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(SelectClipRgn(dc, static_cast<HRGN>(handle))));
    case OBJ_BITMAP: {
        auto* bitmap = static_cast<Bitmap*>(object);
        if (!context->memory)
            return nullptr;
        // A bitmap can be in only one context at a time.
        if (!bitmap->stock && bitmap->selectedInto && bitmap->selectedInto != context)
            return nullptr;
        // An open painter would go on drawing into the old bitmap's image.
        context->EndPainting();
        Bitmap* previous = context->GetBitmap();
        // Clear the old owner before setting the new one. When the same bitmap is selected again,
        // the reverse order would leave it marked as free.
        if (previous && !previous->stock)
            previous->selectedInto = nullptr;
        if (!bitmap->stock)
            bitmap->selectedInto = context;
        HGDIOBJ old = previous;
        context->bitmapRef = ObjectRef(bitmap);
        return old;
    }
    default: return nullptr;
    }
}

// Regions have no case, since the clip is stored as a copy without a handle.
HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return nullptr;
    switch (type) {
    case OBJ_PEN: return context->state.pen.Get();
    case OBJ_BRUSH: return context->state.brush.Get();
    case OBJ_FONT: return context->state.font.Get();
    case OBJ_BITMAP: return context->GetBitmap();
    default: return nullptr;
    }
}

// Returns the new depth, which is also the number RestoreDC accepts for this level, counted from
// 1. The selected bitmap is not part of what is saved.
int SaveDC(HDC dc)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return 0;
    context->saved.push_back(context->state);
    return static_cast<int>(context->saved.size());
}

BOOL RestoreDC(HDC dc, int saved)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return FALSE;
    int count = static_cast<int>(context->saved.size());
    // Negative numbers count back from the newest level. With three saved, -1 gives index 2 and 2
    // gives index 1; 0 gives -1 and is refused.
    int index = saved < 0 ? count + saved : saved - 1;
    if (index < 0 || index >= count)
        return FALSE;
    context->state = context->saved[static_cast<size_t>(index)];
    // Drops the restored level and those above it: restoring level 2 of 3 leaves one saved.
    context->saved.resize(static_cast<size_t>(index));
    return TRUE;
}

int GetDevicePixelRatio(HDC dc)
{
    const DeviceContext* context = LookupDC(dc);
    return context != nullptr ? context->GetPixelRatio() : 1;
}

int GetDeviceCaps(HDC dc, int index)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return 0;
    // A target may answer any index itself; the values below are used for what it declines.
    if (int value = 0; context->target && context->target->GetCapability(index, value))
        return value;
    // Used when there is no target and no GUI application or screen to ask, as in a console
    // process.
    QSize size(1024, 768);
    if (context->target) {
        SIZE targetSize = context->target->GetDeviceSize();
        size = QSize(targetSize.cx, targetSize.cy);
    } else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::primaryScreen()) {
        size = QGuiApplication::primaryScreen()->geometry().size();
    }
    switch (index) {
    case TECHNOLOGY: return context->target ? context->target->GetTechnology() : DT_RASDISPLAY;
    case HORZRES: return size.width();
    case VERTRES: return size.height();
    // Pixels to millimetres in whole numbers, with 254 / 10 standing for 25.4 mm to the inch. At
    // 96 dots per inch, 1920 pixels would give 487680 / 960 = 508.
    case HORZSIZE: return size.width() * 254 / (kDeviceDotsPerInch * 10);
    case VERTSIZE: return size.height() * 254 / (kDeviceDotsPerInch * 10);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY: return kDeviceDotsPerInch;
    // The full page counts as the same size as the printable area, and anything but a printer
    // reports 0.
    case PHYSICALWIDTH: return context->target && context->target->GetTechnology() == DT_RASPRINTER ? size.width() : 0;
    case PHYSICALHEIGHT: return context->target && context->target->GetTechnology() == DT_RASPRINTER ? size.height() : 0;
    default: return 0;
    }
}

namespace {

template <class T>
T Exchange(HDC dc, T DeviceContextState::*member, T value, T failure)
{
    // The pointer to member picks the field, so one body serves the simple setters. The old value
    // is returned for the caller to put back later.
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return failure;
    T previous = context->state.*member;
    context->state.*member = value;
    return previous;
}

template <class T>
T Read(HDC dc, T DeviceContextState::*member, T failure)
{
    DeviceContext* context = LookupDC(dc);
    return context ? context->state.*member : failure;
}

// Stores the old point in previous, if given, before changing it. With offset set the value is
// added: (10,20) moved by (5,-5) becomes (15,15).
BOOL ExchangePoint(HDC dc, POINT DeviceContextState::*member, POINT value, bool offset, LPPOINT previous)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return FALSE;
    POINT& point = context->state.*member;
    if (previous)
        *previous = point;
    point = offset ? POINT{point.x + value.x, point.y + value.y} : value;
    return TRUE;
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF colour) { return Exchange(dc, &DeviceContextState::textColour, colour, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return Read(dc, &DeviceContextState::textColour, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF colour) { return Exchange(dc, &DeviceContextState::backgroundColour, colour, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return Read(dc, &DeviceContextState::backgroundColour, CLR_INVALID); }
int SetBkMode(HDC dc, int mode)
{
    // An unknown mode changes nothing and returns 0, the same answer as for a bad handle. Neither
    // valid mode is 0, so the result stays unambiguous.
    return mode == TRANSPARENT || mode == OPAQUE ? Exchange(dc, &DeviceContextState::backgroundMode, mode, 0) : 0;
}
int GetBkMode(HDC dc) { return Read(dc, &DeviceContextState::backgroundMode, 0); }
UINT SetTextAlign(HDC dc, UINT align) { return Exchange(dc, &DeviceContextState::textAlign, align, 0xFFFFFFFFu); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DeviceContextState::textAlign, 0xFFFFFFFFu); }
int SetROP2(HDC dc, int mode)
{
    return mode >= R2_BLACK && mode <= R2_WHITE ? Exchange(dc, &DeviceContextState::rop2, mode, 0) : 0;
}
int GetROP2(HDC dc) { return Read(dc, &DeviceContextState::rop2, 0); }
int SetStretchBltMode(HDC dc, int mode)
{
    return mode >= BLACKONWHITE && mode <= HALFTONE ? Exchange(dc, &DeviceContextState::stretchMode, mode, 0) : 0;
}
int GetStretchBltMode(HDC dc) { return Read(dc, &DeviceContextState::stretchMode, 0); }

BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return ExchangePoint(dc, &DeviceContextState::brushOrigin, POINT{x, y}, false, previous);
}
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin)
{
    DeviceContext* context = LookupDC(dc);
    if (!context || !origin)
        return FALSE;
    *origin = context->state.brushOrigin;
    return TRUE;
}
// Moves later drawing but not the clip, which is kept in device units.
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return ExchangePoint(dc, &DeviceContextState::viewportOrigin, POINT{x, y}, false, previous);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return ExchangePoint(dc, &DeviceContextState::viewportOrigin, POINT{dx, dy}, true, previous);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    DeviceContext* context = LookupDC(dc);
    if (!context || !origin)
        return FALSE;
    *origin = context->state.viewportOrigin;
    return TRUE;
}
// Works against the viewport origin: the logical point named here lands on the viewport origin.
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return ExchangePoint(dc, &DeviceContextState::windowOrigin, POINT{x, y}, false, previous);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin)
{
    DeviceContext* context = LookupDC(dc);
    if (!context || !origin)
        return FALSE;
    *origin = context->state.windowOrigin;
    return TRUE;
}

// Converts in place, to device units without the pixel ratio. A null array is accepted when count
// is zero.
BOOL LPtoDP(HDC dc, LPPOINT points, int count)
{
    DeviceContext* context = LookupDC(dc);
    if (!context || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        QPoint device = context->ToDevice(points[i].x, points[i].y);
        points[i] = POINT{device.x(), device.y()};
    }
    return TRUE;
}

// Undoes LPtoDP: with viewport origin 10 and window origin 3, device x 12 returns to logical x 5.
BOOL DPtoLP(HDC dc, LPPOINT points, int count)
{
    DeviceContext* context = LookupDC(dc);
    if (!context || (!points && count > 0))
        return FALSE;
    const DeviceContextState& s = context->state;
    for (int i = 0; i < count; ++i)
        points[i] = POINT{points[i].x - s.viewportOrigin.x + s.windowOrigin.x, points[i].y - s.viewportOrigin.y + s.windowOrigin.y};
    return TRUE;
}

int SelectClipRgn(HDC dc, HRGN region)
{
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return ERROR;
    auto* r = LookupAs<Region>(region, OBJ_REGION);
    if (!r) {
        // Only a null region with RGN_COPY removes the clip. A handle that is not a region is an
        // error and leaves the clip alone.
        if (mode != RGN_COPY || region)
            return ERROR;
        SetClip(context, std::nullopt);
        return ClipKind(context);
    }
    QRegion current = CurrentClip(context);
    switch (mode) {
    // The region is copied, in device units, so changing or deleting it later does not affect the
    // clip.
    case RGN_COPY: SetClip(context, r->region); break;
    case RGN_AND: SetClip(context, current.intersected(r->region)); break;
    case RGN_OR: SetClip(context, current.united(r->region)); break;
    case RGN_XOR: SetClip(context, current.xored(r->region)); break;
    case RGN_DIFF: SetClip(context, current.subtracted(r->region)); break;
    default: return ERROR;
    }
    return ClipKind(context);
}

namespace {

// Right and bottom are exclusive, hence the size taken from differences. An empty or reversed
// rectangle gives an empty one, so IntersectClipRect then clips everything away and
// ExcludeClipRect removes nothing.
QRect DeviceRect(const DeviceContext* context, int left, int top, int right, int bottom)
{
    QPoint a = context->ToDevice(left, top), b = context->ToDevice(right, bottom);
    if (a.x() >= b.x() || a.y() >= b.y())
        return QRect();
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

} // namespace

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return ERROR;
    SetClip(context, CurrentClip(context).intersected(DeviceRect(context, left, top, right, bottom)));
    return ClipKind(context);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return ERROR;
    SetClip(context, CurrentClip(context).subtracted(DeviceRect(context, left, top, right, bottom)));
    return ClipKind(context);
}

int OffsetClipRgn(HDC dc, int dx, int dy)
{
    DeviceContext* context = LookupDC(dc);
    if (!context)
        return ERROR;
    // With no clip there is nothing to move, and the whole surface stays drawable. The distances
    // are device units.
    if (context->state.clip)
        context->state.clip->translate(dx, dy);
    return ClipKind(context);
}

int GetClipBox(HDC dc, LPRECT box)
{
    DeviceContext* context = LookupDC(dc);
    if (!context || !box)
        return ERROR;
    QRect bounds = context->GetDrawableRegion().boundingRect();
    if (bounds.isEmpty()) {
        *box = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    // QRect's right and bottom are the last pixels inside, while RECT's lie one past them. Device
    // columns 0 to 99 with viewport origin 10 come out as -10 to 90.
    POINT corners[2] = {{bounds.left(), bounds.top()}, {bounds.right() + 1, bounds.bottom() + 1}};
    DPtoLP(dc, corners, 2);
    *box = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return ClipKind(context);
}

// Returns -1 for a bad handle, 0 for no clip, with the region left untouched, and 1 when the clip
// was copied. The copy is in device units and not trimmed to the surface.
int GetClipRgn(HDC dc, HRGN region)
{
    DeviceContext* context = LookupDC(dc);
    auto* r = LookupAs<Region>(region, OBJ_REGION);
    if (!context || !r)
        return -1;
    if (!context->state.clip)
        return 0;
    r->region = *context->state.clip;
    return 1;
}
