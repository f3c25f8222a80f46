#pragma once
// The objects behind the drawing layer's handles, shared by its source files and by the
// outside libraries that draw with Qt. Not for the program's own code, which stays Qt-free.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace GdiLayer {

struct DeviceContext;

// What every handle points at. Selected objects are counted, so that deleting one that a
// device context still holds only marks it, and it goes when the last context lets it go.
struct Object {
    explicit Object(DWORD objectType) : type(objectType) {}
    virtual ~Object() = default;
    DWORD type;
    bool stock = false;
    int uses = 0;
    bool deletePending = false;
};

struct Pen : Object {
    Pen() : Object(OBJ_PEN) {}
    LOGPEN pen{};
};

struct Brush : Object {
    Brush() : Object(OBJ_BRUSH) {}
    LOGBRUSH brush{};
    QImage pattern;
};

struct Font : Object {
    Font() : Object(OBJ_FONT) {}
    LOGFONT logFont{};
    std::optional<QFont> font;
    const QFont& GetFont();
};

// Pixels in memory, owned or borrowed. Rows are addressed top-down whatever the memory order.
struct Bitmap : Object {
    Bitmap() : Object(OBJ_BITMAP) {}
    LONG width = 0;
    LONG height = 0;
    WORD bitsPerPixel = 32;
    LONG rowBytes = 0;
    bool topDown = true;
    bool section = false;
    BYTE* bits = nullptr;
    std::unique_ptr<BYTE[]> owned;
    std::vector<RGBQUAD> palette;
    DeviceContext* selectedInto = nullptr;
    std::unique_ptr<QImage> image;
    // The same picture at twice the resolution (32-bit values as Read gives them), which a
    // transfer onto a surface of a higher pixel ratio draws instead; null for most bitmaps.
    std::shared_ptr<const QImage> sharper;
    // Pixels per coordinate each way: a bitmap made for a surface of twice the density holds
    // twice its size in pixels each way and is drawn on, and copied, at that resolution.
    int ratio = 1;

    // The size drawing on the bitmap sees, in coordinates.
    QSize Size() const { return QSize(width / ratio, height / ratio); }
    BYTE* Row(LONG y) const { return bits + static_cast<SSIZE_T>(topDown ? y : height - 1 - y) * rowBytes; }
    // A view of the memory (in memory row order) that QPainter can draw on; null for 1 and 8 bits.
    QImage* GetImage();
    // 0xAARRGGBB; palette and 24-bit pixels are opaque.
    QRgb Read(LONG x, LONG y) const;
    void Write(LONG x, LONG y, QRgb pixel);
    // The rectangle (in top-down rows) as a 32-bit image; alpha kept when keepAlpha, else 255.
    QImage Copy(const QRect& rect, bool keepAlpha) const;
};

struct Palette : Object {
    Palette() : Object(OBJ_PAL) {}
    std::vector<PALETTEENTRY> entries;
};

struct Region : Object {
    Region() : Object(OBJ_REGION) {}
    QRegion region;
};

HGDIOBJ Register(std::unique_ptr<Object> object);
// Gives a bitmap its picture at twice the resolution, its pixels kept as the bitmap keeps its
// own (a premultiplied bitmap's premultiplied); false for a picture not twice its size.
bool SetSharperPicture(HBITMAP bitmap, const QImage& picture);
// The live object behind a handle, of the given type (0: any); null for a stale handle.
Object* Lookup(HGDIOBJ handle, DWORD type = 0);
template <class T>
T* LookupAs(HGDIOBJ handle, DWORD type)
{
    return static_cast<T*>(Lookup(handle, type));
}
void Use(Object* object);
void Release(Object* object);

// A counted hold on a selected object.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(Object* object) : m_object(object) { Use(m_object); }
    ObjectRef(const ObjectRef& other) : ObjectRef(other.m_object) {}
    ObjectRef& operator=(const ObjectRef& other)
    {
        if (this != &other) {
            ObjectRef copy(other);
            std::swap(m_object, copy.m_object);
        }
        return *this;
    }
    ~ObjectRef() { Release(m_object); }
    Object* Get() const { return m_object; }
    template <class T>
    T* As() const { return static_cast<T*>(m_object); }

private:
    Object* m_object = nullptr;
};

struct DeviceContextState {
    ObjectRef pen;
    ObjectRef brush;
    ObjectRef font;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    POINT position{0, 0};
    POINT viewportOrigin{0, 0};
    POINT windowOrigin{0, 0};
    // Device coordinates of a pattern brush's first pixel.
    POINT brushOrigin{0, 0};
    // Device coordinates; none means no clipping beyond the surface.
    std::optional<QRegion> clip;
};

struct DeviceContext {
    bool memory = true;
    // The pixel ratio of the surface a memory context was made compatible with.
    int compatibleRatio = 1;
    DeviceContextState state;
    std::vector<DeviceContextState> saved;
    ObjectRef bitmapRef;
    std::unique_ptr<DeviceContextTarget> target;
    std::unique_ptr<QPainter> painter;
    std::optional<QTransform> targetBase;

    ~DeviceContext();
    Bitmap* GetBitmap() const { return memory ? bitmapRef.As<Bitmap>() : nullptr; }
    // The surface's size in device coordinates (0 x 0 when there is none to draw on).
    QSize GetSurfaceSize() const;
    // Pixels per device coordinate each way on the surface (a bitmap made compatible with a
    // denser one holds as many as it).
    int GetPixelRatio() const;
    // A painter on the surface with the context's origin and clipping applied; null when
    // there is nothing to draw on.
    QPainter* GetPainter();
    void EndPainting();
    QPoint ToDevice(int x, int y) const
    {
        return QPoint(x - state.windowOrigin.x + state.viewportOrigin.x, y - state.windowOrigin.y + state.viewportOrigin.y);
    }
    // The device area drawing may touch: the surface, cut by the clip region.
    QRegion GetDrawableRegion() const;
};

DeviceContext* LookupDC(HDC dc);

// Keeps a 32-bit bitmap's alpha straight while Qt paints premultiplied: the area a drawing
// call may touch (logical coordinates; null for all) is premultiplied before it draws and
// made straight again after.
class StraightAlphaScope {
public:
    StraightAlphaScope(DeviceContext& context, const QRect& logicalBounds);
    ~StraightAlphaScope();
    StraightAlphaScope(const StraightAlphaScope&) = delete;
    StraightAlphaScope& operator=(const StraightAlphaScope&) = delete;

private:
    Bitmap* m_bitmap = nullptr;
    QRect m_area;
};

inline QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
inline QRgb ToQRgb(COLORREF colour)
{
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
inline COLORREF ToColorRef(QRgb pixel)
{
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
QBrush ToQBrush(const Brush* brush);
// False when no QGuiApplication runs, since fonts need one.
bool FontsAvailable();
// The Qt font for a logical font, its height taken as heightScale times lfHeight.
QFont MakeFont(const LOGFONT& logFont, double heightScale = 1.0);

} // namespace GdiLayer
