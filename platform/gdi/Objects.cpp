// The handle table and the drawing objects: pens, brushes, fonts, bitmaps and regions.
#include <QGuiApplication>
#include <QPolygon>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/gdi/GdiInternal.h"

namespace GdiLayer {
namespace {

// Guards the table and the uses and deletePending fields of the objects in it. The mutex is not
// recursive, so code that holds it must not call Register, Lookup, Use or Release. Like the table
// it is never destroyed, for the same late callers.
std::mutex& TableLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// Never destroyed, so that objects released during static destruction still find it.
std::unordered_set<Object*>& Table()
{
    static auto* table = new std::unordered_set<Object*>;
    return *table;
}

} // namespace

// Takes ownership: from here the object lives until DeleteObject or, if a context holds it then,
// the last Release. The handle is the address as an Object pointer, which is the type Lookup casts
// it back to.
HGDIOBJ Register(std::unique_ptr<Object> object)
{
    std::lock_guard lock(TableLock());
    Object* raw = object.release();
    Table().insert(raw);
    return raw;
}

// Only a bitmap of ratio 1 qualifies, and the size must match exactly: a 32 x 32 bitmap takes a 64
// x 64 picture. A later Write drops the picture again.
bool SetSharperPicture(HBITMAP handle, const QImage& picture)
{
    auto* bitmap = LookupAs<Bitmap>(handle, OBJ_BITMAP);
    if (bitmap == nullptr || bitmap->ratio != 1 || picture.width() != 2 * bitmap->width ||
        picture.height() != 2 * bitmap->height)
        return false;
    // convertToFormat can return an image that still shares the caller's pixels when the format
    // already matches; copy() gives the bitmap its own, whatever the caller does with the memory
    // afterwards.
    bitmap->sharper = std::make_shared<const QImage>(picture.convertToFormat(QImage::Format_ARGB32).copy());
    return true;
}

// The address is looked for in the table before anything is read through it, so a handle to a
// freed object gives null without touching its memory. A wrong type gives null too. The lock ends
// with the call, so the caller must see to it that the object is not deleted while the pointer is
// in use.
Object* Lookup(HGDIOBJ handle, DWORD type)
{
    if (!handle)
        return nullptr;
    auto* object = static_cast<Object*>(handle);
    std::lock_guard lock(TableLock());
    if (!Table().count(object))
        return nullptr;
    return type == 0 || object->type == type ? object : nullptr;
}

// Pairs with one Release. The count covers holds by contexts, not the handle itself, so a newly
// created object stands at 0.
void Use(Object* object)
{
    if (!object)
        return;
    std::lock_guard lock(TableLock());
    ++object->uses;
}

// Reaching 0 frees the object only if DeleteObject has already been called; otherwise its handle
// still owns it. A pen held twice and then deleted goes from 2 to 1 to 0 and is freed at the
// second Release.
void Release(Object* object)
{
    if (!object)
        return;
    bool destroy = false;
    {
        std::lock_guard lock(TableLock());
        // The decrement stands first so that it happens whether or not deletion is pending.
        // Deciding under the lock lets just one thread see the count reach 0.
        destroy = --object->uses == 0 && object->deletePending;
    }
    // Freed outside the lock, so other threads need not wait for a large bitmap to go.
    if (destroy)
        delete object;
}

// Builds the Qt font on first use and keeps it, so a font handle can be made before the
// application object exists. Changes to logFont after that first call have no effect.
const QFont& Font::GetFont()
{
    if (!font)
        font = MakeFont(logFont);
    return *font;
}

// The image wraps the bitmap's memory without copying, so painting on it changes the pixels
// directly. In a bottom-up bitmap its row 0 is the bottom row of the picture, and the caller has
// to allow for that.
QImage* Bitmap::GetImage()
{
    if (bitsPerPixel != 32 && bitsPerPixel != 24)
        return nullptr;
    // Made once and kept, which relies on bits, size and row length staying as they were at
    // creation. BGR888 matches the blue-first bytes of 24-bit rows.
    if (!image)
        image = std::make_unique<QImage>(bits, width, height, rowBytes,
                                         bitsPerPixel == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_BGR888);
    // Painters then take coordinates, each covering ratio pixels each way.
    image->setDevicePixelRatio(ratio);
    return image.get();
}

// Takes stored pixels, not coordinates, and checks no bounds: x must lie in 0 to width - 1 and y
// in 0 to height - 1.
QRgb Bitmap::Read(LONG x, LONG y) const
{
    const BYTE* row = Row(y);
    switch (bitsPerPixel) {
    case 32: {
        const BYTE* p = row + x * 4;
        return qRgba(p[2], p[1], p[0], p[3]);
    }
    case 24: {
        const BYTE* p = row + x * 3;
        return qRgb(p[2], p[1], p[0]);
    }
    default: {
        // With 1 bit a pixel the leftmost pixel is the highest bit: x = 10 is in byte 1, shifted
        // down by 7 - 2 = 5.
        unsigned index = bitsPerPixel == 8 ? row[x] : (row[x / 8] >> (7 - x % 8)) & 1;
        // A colour table may be shorter than the pixel values allow; indexes past its end read as
        // black.
        if (index >= palette.size())
            return qRgb(0, 0, 0);
        const RGBQUAD& entry = palette[index];
        return qRgb(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    }
    }
}

// Has the same bounds as Read. Alpha is kept only at 32 bits; for palette bitmaps it plays no part
// in the choice of colour.
void Bitmap::Write(LONG x, LONG y, QRgb pixel)
{
    // A picture drawn on is no longer the one its sharper copy shows.
    sharper.reset();
    BYTE* row = Row(y);
    switch (bitsPerPixel) {
    case 32: {
        BYTE* p = row + x * 4;
        p[0] = static_cast<BYTE>(qBlue(pixel));
        p[1] = static_cast<BYTE>(qGreen(pixel));
        p[2] = static_cast<BYTE>(qRed(pixel));
        p[3] = static_cast<BYTE>(qAlpha(pixel));
        return;
    }
    case 24: {
        BYTE* p = row + x * 3;
        p[0] = static_cast<BYTE>(qBlue(pixel));
        p[1] = static_cast<BYTE>(qGreen(pixel));
        p[2] = static_cast<BYTE>(qRed(pixel));
        return;
    }
    default: {
        // The nearest palette entry.
        unsigned best = 0;
        // Above any real distance, the largest being 3 * 255 * 255 = 195075, so the first entry is
        // always taken. On a tie the lower index wins, as the comparison is strict.
        int bestDistance = INT32_MAX;
        for (unsigned i = 0; i < palette.size(); ++i) {
            int dr = palette[i].rgbRed - qRed(pixel), dg = palette[i].rgbGreen - qGreen(pixel),
                db = palette[i].rgbBlue - qBlue(pixel);
            int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        if (bitsPerPixel == 8) {
            row[x] = static_cast<BYTE>(best);
        } else {
            // Changes one bit and keeps the other seven pixels of the byte: x = 10 gives mask 0x20
            // in byte 1.
            BYTE mask = static_cast<BYTE>(0x80 >> (x % 8));
            row[x / 8] = static_cast<BYTE>(best ? row[x / 8] | mask : row[x / 8] & ~mask);
        }
        return;
    }
    }
}

// The rectangle is in stored pixels and must lie inside the bitmap, since Read checks nothing. The
// result shares no memory with the bitmap, and its rows run top-down whatever the bitmap's order.
QImage Bitmap::Copy(const QRect& rect, bool keepAlpha) const
{
    QImage copy(rect.size(), QImage::Format_ARGB32);
    for (int y = 0; y < rect.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
            QRgb pixel = Read(rect.x() + x, rect.y() + y);
            out[x] = keepAlpha ? pixel : (pixel | 0xFF000000u);
        }
    }
    return copy;
}

// The cast gives null both when there is no application object and when it is a plain
// QCoreApplication.
bool FontsAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont MakeFont(const LOGFONT& logFont, double heightScale)
{
    // The search stops at the first null or after LF_FACESIZE characters, so a name that fills the
    // array is still read within bounds.
    QString face = QString::fromUtf16(logFont.lfFaceName, static_cast<qsizetype>(std::find(logFont.lfFaceName,
        logFont.lfFaceName + LF_FACESIZE, u'\0') - logFont.lfFaceName));
    if (face.isEmpty())
        face = QStringLiteral("Arial");
    QFont font(face);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias |
        (logFont.lfQuality == NONANTIALIASED_QUALITY ? QFont::NoAntialias : QFont::PreferDefault)));
    // A weight of 0 becomes FW_NORMAL; others are held to 1 to 1000, the range Qt takes.
    font.setWeight(QFont::Weight(std::clamp<LONG>(logFont.lfWeight ? logFont.lfWeight : FW_NORMAL, 1, 1000)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if ((logFont.lfPitchAndFamily & 0x03) == FIXED_PITCH || (logFont.lfPitchAndFamily & 0xF0) == FF_MODERN)
        font.setStyleHint(QFont::Monospace);
    else if ((logFont.lfPitchAndFamily & 0xF0) == FF_ROMAN)
        font.setStyleHint(QFont::Serif);

    // Negative heights are the character (em) height; positive ones the cell height, ascent
    // plus descent, which is converted through the face's own proportions.
    constexpr double kLargestPixelSize = 32767;
    // Converted to double before taking the absolute value, because the lowest LONG has no
    // positive counterpart.
    double height = std::abs(static_cast<double>(logFont.lfHeight)) * heightScale;
    if (logFont.lfHeight == 0)
        height = 12 * heightScale;
    if (logFont.lfHeight > 0 && FontsAvailable()) {
        // Measures the face at 1000 pixels, where rounding matters little, and scales by the
        // result. If ascent plus descent come to 1150 there, a cell height of 23 becomes 23 * 1000
        // / 1150 = 20 pixels. Without a QGuiApplication the height is used as it is.
        QFont probe(font);
        probe.setPixelSize(1000);
        QFontMetricsF metrics(probe);
        double cell = metrics.ascent() + metrics.descent();
        if (cell > 0)
            height = height * 1000 / cell;
    }
    // Qt needs a pixel size above 0, so tiny heights become 1.
    font.setPixelSize(static_cast<int>(std::clamp(std::lround(height), 1L, static_cast<long>(kLargestPixelSize))));
    // Must follow setPixelSize, since the average width is measured at the final size. The stretch
    // is a percentage: 10 wanted against a natural 8 gives 125.
    if (logFont.lfWidth > 0 && FontsAvailable()) {
        QFontMetricsF metrics(font);
        double average = metrics.averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(logFont.lfWidth * heightScale * 100 / average)), 1, 4000));
    }
    return font;
}

QBrush ToQBrush(const Brush* brush)
{
    if (!brush)
        return Qt::NoBrush;
    switch (brush->brush.lbStyle) {
    case BS_SOLID:
        return QBrush(ToQColor(brush->brush.lbColor));
    case BS_HATCHED: {
        static const Qt::BrushStyle styles[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // CreateBrushIndirect stores lbHatch as given, so the index is checked here; a value past
        // the table fills solid.
        return QBrush(ToQColor(brush->brush.lbColor), brush->brush.lbHatch < 6 ? styles[brush->brush.lbHatch] : Qt::SolidPattern);
    }
    case BS_PATTERN:
        return brush->pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(brush->pattern);
    // BS_NULL ends up here and paints nothing.
    default:
        return Qt::NoBrush;
    }
}

} // namespace GdiLayer

using namespace GdiLayer;

namespace {

// Fills the object before registering it, so no other thread can find it half set up through its
// handle.
template <class T, class Fill>
HGDIOBJ MakeObject(Fill fill)
{
    auto object = std::make_unique<T>();
    fill(*object);
    return Register(std::move(object));
}

// Returns an object that is not yet registered and that the caller must take over, or null for an
// index with no stock object.
Object* MakeStock(int index)
{
    auto pen = [](int style, COLORREF colour) {
        auto* p = new Pen;
        p->pen = LOGPEN{static_cast<UINT>(style), POINT{1, 0}, colour};
        return static_cast<Object*>(p);
    };
    auto brush = [](UINT style, COLORREF colour) {
        auto* b = new Brush;
        b->brush = LOGBRUSH{style, colour, 0};
        return static_cast<Object*>(b);
    };
    auto font = [](const char16_t* face, LONG height, BYTE pitch) {
        auto* f = new Font;
        f->logFont.lfHeight = height;
        f->logFont.lfWeight = FW_NORMAL;
        f->logFont.lfCharSet = DEFAULT_CHARSET;
        f->logFont.lfPitchAndFamily = pitch;
        // Copies no terminator: the array starts zeroed, so the null is already there as long as
        // the name is shorter than LF_FACESIZE.
        std::char_traits<char16_t>::copy(f->logFont.lfFaceName, face, std::char_traits<char16_t>::length(face));
        return static_cast<Object*>(f);
    };
    switch (index) {
    case WHITE_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return brush(BS_NULL, 0);
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return pen(PS_NULL, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return font(u"Courier New", -13, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return font(u"Arial", -13, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_GUI_FONT: return font(u"MS Shell Dlg", -11, VARIABLE_PITCH | FF_SWISS);
    default: return nullptr;
    }
}

// The sides are checked first, which keeps the row length within a LONG. At 32 bits, 65536 x 8192
// is exactly the 2^31 bytes allowed, and one more row is refused.
bool ValidBitmapSize(LONG width, LONG height, WORD bitsPerPixel)
{
    if (width <= 0 || height <= 0 || width > kMaximumBitmapSide || height > kMaximumBitmapSide)
        return false;
    return static_cast<SIZE_T>(GetDibRowBytes(width, bitsPerPixel)) * static_cast<SIZE_T>(height) <= kMaximumBitmapBytes;
}

// Returns an unregistered bitmap, which the caller completes and then passes to Register; null for
// a bad size or when memory runs out.
std::unique_ptr<Bitmap> MakeBitmap(LONG width, LONG height, WORD bitsPerPixel, bool topDown, bool section)
{
    if (!ValidBitmapSize(width, height, bitsPerPixel))
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bitsPerPixel = bitsPerPixel;
    bitmap->rowBytes = GetDibRowBytes(width, bitsPerPixel);
    bitmap->topDown = topDown;
    bitmap->section = section;
    SIZE_T bytes = static_cast<SIZE_T>(bitmap->rowBytes) * static_cast<SIZE_T>(height);
    // The trailing parentheses zero the pixels, and nothrow turns a shortage into the null tested
    // next.
    bitmap->owned.reset(new (std::nothrow) BYTE[bytes]());
    if (!bitmap->owned)
        return nullptr;
    bitmap->bits = bitmap->owned.get();
    // Index 0 is black and 1 white until a caller's own colour table replaces them.
    if (bitsPerPixel == 1)
        bitmap->palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    return bitmap;
}

// Checks a bitmap description and takes its palette.
bool ReadDibInfo(const BITMAPINFO* info, LONG& width, LONG& height, bool& topDown, WORD& bitsPerPixel,
                 std::vector<RGBQUAD>& palette)
{
    // The outputs count only when true is returned, since some are set before the later checks. A
    // plane count of 0 passes as well as 1.
    if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || info->bmiHeader.biPlanes > 1)
        return false;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biCompression != BI_RGB && !(header.biCompression == BI_BITFIELDS && header.biBitCount == 32))
        return false;
    bitsPerPixel = header.biBitCount;
    if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return false;
    // This height cannot be negated in a LONG, so it has to go before the sign is removed below.
    if (header.biHeight == INT32_MIN)
        return false;
    width = header.biWidth;
    topDown = header.biHeight < 0;
    height = topDown ? -header.biHeight : header.biHeight;
    if (!ValidBitmapSize(width, height, bitsPerPixel))
        return false;
    palette.clear();
    if (bitsPerPixel <= 8) {
        // At 8 bits, a biClrUsed of 0 gives 256 entries, 16 gives 16 and 1000 is cut to 256. The
        // caller's block must really hold that many after the header.
        DWORD entries = header.biClrUsed ? std::min<DWORD>(header.biClrUsed, 1u << bitsPerPixel) : 1u << bitsPerPixel;
        // Counting from biSize rather than from bmiColors also finds the table behind a longer
        // header.
        const auto* colours = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
        palette.assign(colours, colours + entries);
    }
    return true;
}

int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Right and bottom are exclusive here but QRect's corners are inclusive, hence the - 1: 10, 20,
// 30, 50 becomes corners (10, 20) and (29, 49), 20 wide and 30 high. Corners given in reverse are
// put in order. The functions that build regions rule out zero width or height before calling
// this.
QRect ToQRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
}

} // namespace

LONG GetDibRowBytes(LONG width, WORD bitsPerPixel)
{
    // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, 151 / 32 = 4 units, 16
    // bytes. The product is taken in 64 bits so that a wide row cannot overflow it.
    return static_cast<LONG>(((static_cast<int64_t>(width) * bitsPerPixel + 31) / 32) * 4);
}

// Makes the whole set on the first call, once even if several threads arrive together. An index
// out of range, or one without an object such as 9, gives null.
HGDIOBJ GetStockObject(int index)
{
    static Object* stock[DEFAULT_GUI_FONT + 1] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i <= DEFAULT_GUI_FONT; ++i) {
            if (Object* object = MakeStock(i)) {
                // Set before Register, so that no handle is ever out for a stock object that
                // DeleteObject would free.
                object->stock = true;
                stock[i] = static_cast<Object*>(Register(std::unique_ptr<Object>(object)));
            }
        }
    });
    return index >= 0 && index <= DEFAULT_GUI_FONT ? stock[index] : nullptr;
}

// Device contexts are refused, as they go through DeleteDC. A stock object reports success and
// stays.
BOOL DeleteObject(HGDIOBJ handle)
{
    Object* object = Lookup(handle);
    if (!object || object->type == OBJ_DC)
        return FALSE;
    if (object->stock)
        return TRUE;
    bool destroy = false;
    {
        std::lock_guard lock(TableLock());
        // The handle stops working at once, even while a context still draws with the object; a
        // second delete then returns FALSE. Setting deletePending and reading uses under one lock
        // means that either this call or the last Release frees the object, never both.
        Table().erase(object);
        object->deletePending = true;
        destroy = object->uses == 0;
    }
    if (destroy)
        delete object;
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle)
{
    // Contexts are asked about first, because the answer depends on whether they are memory
    // contexts. A stale handle gives 0.
    if (LookupDC(static_cast<HDC>(handle)))
        return LookupDC(static_cast<HDC>(handle))->memory ? OBJ_MEMDC : OBJ_DC;
    Object* object = Lookup(handle);
    return object ? object->type : 0;
}

int GetObject(HGDIOBJ handle, int size, LPVOID buffer)
{
    Object* object = Lookup(handle);
    if (!object || size < 0)
        return 0;
    // With no buffer the full length is returned whatever size says; otherwise a short buffer gets
    // the leading bytes and the count copied.
    auto copyOut = [&](const void* data, int length) {
        if (!buffer)
            return length;
        int count = std::min(size, length);
        std::memcpy(buffer, data, static_cast<size_t>(count));
        return count;
    };
    switch (object->type) {
    case OBJ_PEN: return copyOut(&static_cast<Pen*>(object)->pen, sizeof(LOGPEN));
    case OBJ_BRUSH: return copyOut(&static_cast<Brush*>(object)->brush, sizeof(LOGBRUSH));
    case OBJ_FONT: return copyOut(&static_cast<Font*>(object)->logFont, sizeof(LOGFONT));
    case OBJ_PAL: {
        const WORD count = static_cast<WORD>(static_cast<Palette*>(object)->entries.size());
        return copyOut(&count, sizeof(WORD));
    }
    case OBJ_BITMAP: {
        auto* bitmap = static_cast<Bitmap*>(object);
        DIBSECTION section{};
        // Its size is the one drawing on it sees, whatever its density.
        section.dsBm = BITMAP{0, bitmap->Size().width(), bitmap->Size().height(), bitmap->rowBytes, 1, bitmap->bitsPerPixel,
                              bitmap->section ? bitmap->bits : nullptr};
        // Unlike dsBm this header gives the stored pixels, with a negative height for top-down
        // rows.
        section.dsBmih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), bitmap->width,
                                          bitmap->topDown ? -bitmap->height : bitmap->height, 1, bitmap->bitsPerPixel,
                                          BI_RGB, static_cast<DWORD>(bitmap->rowBytes * bitmap->height), 0, 0,
                                          static_cast<DWORD>(bitmap->palette.size()), 0};
        // The full structure goes out only when size has room for it. Asking with a null buffer
        // and size 0 therefore gives the size of a BITMAP even for a section.
        if (bitmap->section && size >= static_cast<int>(sizeof(DIBSECTION)))
            return copyOut(&section, sizeof(DIBSECTION));
        return copyOut(&section.dsBm, sizeof(BITMAP));
    }
    default: return 0;
    }
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    LOGPEN pen{static_cast<UINT>(style), POINT{width, 0}, colour};
    return CreatePenIndirect(&pen);
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    // Only the low four bits are judged: style 7 is refused, while PS_DASH with a higher flag
    // passes and keeps the flag.
    if (!pen || (pen->lopnStyle & PS_STYLE_MASK) > PS_INSIDEFRAME)
        return nullptr;
    return static_cast<HPEN>(MakeObject<Pen>([&](Pen& p) { p.pen = *pen; }));
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    LOGBRUSH brush{BS_SOLID, colour, 0};
    return CreateBrushIndirect(&brush);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    LOGBRUSH brush{BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch)};
    return CreateBrushIndirect(&brush);
}

HBRUSH CreatePatternBrush(HBITMAP pattern)
{
    auto* bitmap = LookupAs<Bitmap>(pattern, OBJ_BITMAP);
    if (!bitmap)
        return nullptr;
    // The pixels are copied now, so later changes to the bitmap, or its deletion, leave the brush
    // as it is.
    QImage image = bitmap->Copy(QRect(0, 0, bitmap->width, bitmap->height), false);
    return static_cast<HBRUSH>(MakeObject<Brush>([&](Brush& b) {
        // The handle is kept for GetObject to report; painting uses the copy, and the handle may
        // be stale by then.
        b.brush = LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pattern)};
        b.pattern = image;
    }));
}

// For BS_PATTERN, lbHatch is taken as a bitmap handle, which must still be live. Any other
// unlisted style gives null.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL && brush->lbStyle != BS_HATCHED))
        return brush && brush->lbStyle == BS_PATTERN ? CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch)) : nullptr;
    return static_cast<HBRUSH>(MakeObject<Brush>([&](Brush& b) { b.brush = *brush; }));
}

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font)
        return nullptr;
    return static_cast<HFONT>(MakeObject<Font>([&](Font& f) {
        f.logFont = *font;
        // The caller's array may have no null in it; this ends the stored name after 31 characters
        // at most.
        f.logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    }));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT font{height, width, escapement, orientation, weight, static_cast<BYTE>(italic), static_cast<BYTE>(underline),
                 static_cast<BYTE>(strikeOut), static_cast<BYTE>(charSet), static_cast<BYTE>(outPrecision),
                 static_cast<BYTE>(clipPrecision), static_cast<BYTE>(quality), static_cast<BYTE>(pitchAndFamily), {}};
    if (faceName) {
        // A 40-character name is cut to 31; the zeroed array supplies the terminator.
        size_t length = std::min<size_t>(std::char_traits<char16_t>::length(faceName), LF_FACESIZE - 1);
        std::char_traits<char16_t>::copy(font.lfFaceName, faceName, length);
    }
    return CreateFontIndirect(&font);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return nullptr;
    auto bitmap = MakeBitmap(width, height, static_cast<WORD>(bitsPerPixel), true, false);
    if (!bitmap)
        return nullptr;
    if (bits) {
        // Device-dependent rows are aligned to two bytes.
        size_t sourceRow = ((static_cast<size_t>(width) * bitsPerPixel + 15) / 16) * 2;
        // Copied row by row because the two alignments differ: 10 pixels of 1 bit take 2 bytes in
        // the source and 4 here, and the 2 left over stay zero.
        for (LONG y = 0; y < height; ++y)
            std::memcpy(bitmap->Row(y), static_cast<const BYTE*>(bits) + sourceRow * static_cast<size_t>(y),
                        std::min<size_t>(sourceRow, static_cast<size_t>(bitmap->rowBytes)));
    }
    return static_cast<HBITMAP>(Register(std::move(bitmap)));
}

// A 100 x 50 request for a surface of ratio 2 stores 200 x 100 pixels, while drawing on it still
// sees 100 x 50. With no live context the ratio is 1.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    // As dense as the surface it is made for, so that what is drawn on it reaches that surface
    // pixel for pixel.
    const DeviceContext* context = LookupDC(dc);
    const int ratio = context != nullptr ? context->GetPixelRatio() : 1;
    // Dividing the limit instead of multiplying the sides keeps a huge request from overflowing
    // before MakeBitmap can refuse it.
    if (width > kMaximumBitmapSide / ratio || height > kMaximumBitmapSide / ratio)
        return nullptr;
    auto bitmap = MakeBitmap(width * ratio, height * ratio, 32, true, false);
    if (!bitmap)
        return nullptr;
    bitmap->ratio = ratio;
    return static_cast<HBITMAP>(Register(std::move(bitmap)));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    // Cleared first, so that every failure below leaves the caller a null pointer.
    if (bits)
        *bits = nullptr;
    LONG width = 0, height = 0;
    bool topDown = false;
    WORD bitsPerPixel = 0;
    std::vector<RGBQUAD> palette;
    if (section || usage != DIB_RGB_COLORS || !ReadDibInfo(info, width, height, topDown, bitsPerPixel, palette))
        return nullptr;
    auto bitmap = MakeBitmap(width, height, bitsPerPixel, topDown, true);
    if (!bitmap)
        return nullptr;
    if (!palette.empty())
        bitmap->palette = palette;
    // The memory belongs to the bitmap, so this pointer is good only until the bitmap is freed.
    if (bits)
        *bits = bitmap->bits;
    return static_cast<HBITMAP>(Register(std::move(bitmap)));
}

HBITMAP CreateDIBSectionOverMemory(const BITMAPINFO* info, void* bits, SIZE_T length, LONG bytesPerLine)
{
    LONG width = 0, height = 0;
    bool topDown = false;
    WORD bitsPerPixel = 0;
    std::vector<RGBQUAD> palette;
    if (!bits || !ReadDibInfo(info, width, height, topDown, bitsPerPixel, palette))
        return nullptr;
    LONG minimumRow = GetDibRowBytes(width, bitsPerPixel);
    LONG rowBytes = bytesPerLine ? bytesPerLine : minimumRow;
    // The least row allowed is the unpadded one: 5 pixels of 24 bits may use 15 bytes though the
    // default is 16. A negative length fails the same test. The memory must cover the last row's
    // padding too.
    if (rowBytes < static_cast<LONG>((static_cast<int64_t>(width) * bitsPerPixel + 7) / 8) ||
        static_cast<SIZE_T>(rowBytes) * static_cast<SIZE_T>(height) > length)
        return nullptr;
    // Built by hand because MakeBitmap would allocate pixels. owned stays null, so freeing the
    // bitmap leaves the caller's memory alone.
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bitsPerPixel = bitsPerPixel;
    bitmap->rowBytes = rowBytes;
    bitmap->topDown = topDown;
    bitmap->section = true;
    bitmap->bits = static_cast<BYTE*>(bits);
    bitmap->palette = palette;
    return static_cast<HBITMAP>(Register(std::move(bitmap)));
}

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (!palette || palette->palNumEntries == 0)
        return nullptr;
    return static_cast<HPALETTE>(MakeObject<Palette>([&](Palette& p) {
        p.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    }));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    const auto* object = LookupAs<Palette>(palette, OBJ_PAL);
    // Also keeps the subtraction below from wrapping. With 256 entries, a start of 250 and a count
    // of 10 copies 6.
    if (!object || start >= object->entries.size())
        return 0;
    const UINT available = static_cast<UINT>(object->entries.size()) - start;
    if (!entries)
        return available;
    const UINT copied = std::min(count, available);
    std::copy_n(object->entries.begin() + start, copied, entries);
    return copied;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return static_cast<HRGN>(MakeObject<Region>([&](Region& r) {
        QRect rect = ToQRect(left, top, right, bottom);
        // A rectangle without area still makes a region, an empty one; null is not used for it.
        if (left != right && top != bottom)
            r.region = QRegion(rect);
    }));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return static_cast<HRGN>(MakeObject<Region>([&](Region& r) {
        if (left != right && top != bottom)
            r.region = QRegion(ToQRect(left, top, right, bottom), QRegion::Ellipse);
    }));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // Zero points are accepted and give an empty region.
    if (!points || count < 0 || count > 1000000)
        return nullptr;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return static_cast<HRGN>(MakeObject<Region>([&](Region& r) {
        r.region = QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    }));
}

// The destination may also be one of the sources, since each operation builds a new region before
// it is assigned. An unknown mode leaves the destination as it was.
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode)
{
    auto* out = LookupAs<Region>(destination, OBJ_REGION);
    auto* first = LookupAs<Region>(a, OBJ_REGION);
    auto* second = LookupAs<Region>(b, OBJ_REGION);
    if (!out || !first || (mode != RGN_COPY && !second))
        return ERROR;
    switch (mode) {
    case RGN_AND: out->region = first->region.intersected(second->region); break;
    case RGN_OR: out->region = first->region.united(second->region); break;
    case RGN_XOR: out->region = first->region.xored(second->region); break;
    case RGN_DIFF: out->region = first->region.subtracted(second->region); break;
    case RGN_COPY: out->region = first->region; break;
    default: return ERROR;
    }
    return RegionKind(out->region);
}

// Reuses the region behind the handle, so whoever holds the handle sees the new shape.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    auto* r = LookupAs<Region>(region, OBJ_REGION);
    if (!r)
        return FALSE;
    r->region = left != right && top != bottom ? QRegion(ToQRect(left, top, right, bottom)) : QRegion();
    return TRUE;
}

// Right and bottom edges are outside: a region made from 0, 0, 10, 10 contains (9, 9) but not (10,
// 10).
BOOL PtInRegion(HRGN region, int x, int y)
{
    auto* r = LookupAs<Region>(region, OBJ_REGION);
    return r && r->region.contains(QPoint(x, y));
}

// Any overlap is enough; the rectangle need not lie wholly inside.
BOOL RectInRegion(HRGN region, const RECT* rect)
{
    auto* r = LookupAs<Region>(region, OBJ_REGION);
    return r && rect && r->region.intersects(ToQRect(rect->left, rect->top, rect->right, rect->bottom));
}

// Compares the areas, not the handles; a stale handle on either side gives FALSE.
BOOL EqualRgn(HRGN a, HRGN b)
{
    auto* first = LookupAs<Region>(a, OBJ_REGION);
    auto* second = LookupAs<Region>(b, OBJ_REGION);
    return first && second && first->region == second->region;
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    auto* r = LookupAs<Region>(region, OBJ_REGION);
    if (!r)
        return ERROR;
    r->region.translate(dx, dy);
    return RegionKind(r->region);
}

int GetRgnBox(HRGN region, LPRECT box)
{
    auto* r = LookupAs<Region>(region, OBJ_REGION);
    if (!r || !box)
        return ERROR;
    // QRect's inclusive corners get 1 added back, so a region made from 10, 20, 30, 50 returns
    // those same numbers. An empty region gives all zeros and NULLREGION.
    QRect bounds = r->region.boundingRect();
    *box = bounds.isEmpty() ? RECT{0, 0, 0, 0} : RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    return RegionKind(r->region);
}
