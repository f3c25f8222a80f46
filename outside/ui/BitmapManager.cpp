// Tool-bar bitmaps: the PNG strip is decoded once into a premultiplied 32-bit bitmap; the
// TOOLBAR resource beside it is text, "width height" and then the command of each cell.
#include "outside/ui/BitmapManager.h"

#include <QImage>

#include <cstring>
#include <sstream>
#include <string>

#include "platform/gdi/GdiInternal.h"
#include "platform/ui/Resources.h"

namespace {

// A view of a resource inside its module, not owned and not to be freed; data is null when nothing
// was found. The module is kept so that a companion resource can be sought in the same place.
struct ResourceBytes {
    const unsigned char* data = nullptr;
    DWORD size = 0;
    HINSTANCE module = nullptr;
};

// Searches `first`, or the current resource module when it is null, and then falls back to the
// program's instance module.
ResourceBytes FindBytes(UINT id, LPCTSTR type, HINSTANCE first = nullptr)
{
    HINSTANCE module = first != nullptr ? first : AfxGetResourceHandle();
    HRSRC found = FindResource(module, MAKEINTRESOURCE(id), type);
    if (found == nullptr) {
        module = AfxGetInstanceHandle();
        found = FindResource(module, MAKEINTRESOURCE(id), type);
    }
    if (found == nullptr)
        return {};
    return {static_cast<const unsigned char*>(LockResource(LoadResource(module, found))), SizeofResource(module, found),
            module};
}

// A PNG resource of the module (searched as FindBytes searches) and the module it came from;
// a null image when there is none or it is no picture.
QImage LoadPicture(UINT id, HINSTANCE first, HINSTANCE* from)
{
    const ResourceBytes png = FindBytes(id, u"PNG", first);
    QImage image;
    // `from` is written only on success, so callers test the image before they use the module.
    if (png.data == nullptr || png.size == 0 || !image.loadFromData(png.data, static_cast<int>(png.size), "PNG"))
        return QImage();
    *from = png.module;
    return image;
}

// The picture at twice the resolution, which the resources keep beside a PNG as "PNG@2x" of the
// same id in the same module; null when there is none of exactly twice the size.
QImage LoadSharperPicture(UINT id, HINSTANCE module, const QImage& picture)
{
    // Only the given module is searched, without FindBytes' fallback, so a picture is not paired
    // with a sharper form from another module that happens to use the same id.
    HRSRC found = FindResource(module, MAKEINTRESOURCE(id), u"PNG@2x");
    QImage image;
    if (found == nullptr ||
        !image.loadFromData(static_cast<const unsigned char*>(LockResource(LoadResource(module, found))),
                            static_cast<int>(SizeofResource(module, found)), "PNG") ||
        image.size() != picture.size() * 2)
        return QImage();
    return image;
}

// The cell size and commands of a TOOLBAR text; false when it is malformed.
bool ParseCommandList(const ResourceBytes& bytes, SIZE& cell, std::vector<UINT>& commands)
{
    // Limits the text before it is copied into the stream. The string is built with an explicit
    // length, so the resource needs no terminating zero.
    if (bytes.data == nullptr || bytes.size == 0 || bytes.size > 64 * 1024)
        return false;
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes.data), bytes.size));
    long width = 0, height = 0;
    if (!(in >> width >> height) || width <= 0 || height <= 0 || width > OUIBitmapManager::kMaximumCellSide ||
        height > OUIBitmapManager::kMaximumCellSide)
        return false;
    cell = SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
    unsigned long command = 0;
    while (in >> command) {
        // Commands must be non-zero and fit in 16 bits. The text "16 15 100 101" gives 16 x 15
        // cells and the commands 100 and 101. On failure `commands` may already hold some entries,
        // so callers must discard it.
        if (command == 0 || command > 0xFFFF || commands.size() >= OUIBitmapManager::kMaximumCells)
            return false;
        commands.push_back(static_cast<UINT>(command));
    }
    // The loop stops both at the end of the text and at a word that is not a number; only the
    // first sets eof, so "16 15 100 x" is refused.
    return in.eof() && !commands.empty();
}

// Copies the image into a new 32-bit DIB section, which the caller owns and must release with
// DeleteObject.
HBITMAP MakePremultipliedBitmap(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image.width();
    // A negative height makes the bitmap top-down, so that its rows run in the same order as the
    // QImage's.
    info.bmiHeader.biHeight = -image.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, 0, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr)
        return bitmap;
    // Premultiplied ARGB32 in memory is B, G, R, A on little-endian machines: the layout of a
    // 32-bit bitmap.
    const auto rowBytes = static_cast<size_t>(image.width()) * 4;
    // Rows of 4-byte pixels need no padding in the bitmap, so row y starts at y * rowBytes. The
    // source goes through constScanLine because its stride is the QImage's own affair.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(static_cast<unsigned char*>(bits) + static_cast<size_t>(y) * rowBytes, image.constScanLine(y),
                    rowBytes);
    return bitmap;
}

// The bitmap of a picture, which draws its sharper form (when not null) on surfaces of a higher
// pixel ratio.
HBITMAP MakePictureBitmap(const QImage& picture, const QImage& sharper)
{
    HBITMAP bitmap = MakePremultipliedBitmap(picture);
    if (bitmap != nullptr && !sharper.isNull()) {
        // Kept as the bitmap keeps its own pixels: premultiplied values, read as they are.
        QImage pixels = sharper.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Changes only the format label. Another convertToFormat would divide the colours by
        // alpha: half-transparent red stored as 128, 0, 0 with alpha 128 must keep its 128.
        pixels.reinterpretAsFormat(QImage::Format_ARGB32);
        GdiLayer::SetSharperPicture(bitmap, pixels);
    }
    return bitmap;
}

} // namespace

// The three cells of a picture: as drawn, greyed and faded for disabled, faded for indeterminate.
QImage MakeVariantStrip(const QImage& picture)
{
    // Plain ARGB32 keeps colour apart from alpha, so the variants below can lower alpha without
    // rescaling the colours; MakePremultipliedBitmap multiplies them in later.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = source.width(), h = source.height();
    QImage strip(w * 3, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = in[x];
            // The weights add up to 100, so grey stays within 0 to 255, and `light` moves it a
            // third of the way to white. Opaque red gives grey 76 and light 135, with alpha 102 in
            // the disabled cell; the indeterminate cell keeps the red at alpha 127.
            const int grey = (qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11) / 100;
            const int light = grey + (255 - grey) / 3;
            out[x] = p;
            out[w + x] = qRgba(light, light, light, qAlpha(p) * 2 / 5);
            out[2 * w + x] = qRgba(qRed(p), qGreen(p), qBlue(p), qAlpha(p) / 2);
        }
    }
    return strip;
}

// The manager owns the bitmaps in both containers. Handles obtained from GetBitmap and
// GetImageBitmap are borrowed and must not be used after this.
OUIBitmapManager::~OUIBitmapManager()
{
    for (Strip& strip : m_strips)
        DeleteObject(strip.bitmap);
    for (auto& [index, bitmap] : m_pictures)
        DeleteObject(bitmap);
}

BOOL OUIBitmapManager::AddBitmap(int index, UINT resourceId, HINSTANCE module)
{
    HINSTANCE from = nullptr;
    const QImage image = LoadPicture(resourceId, module, &from);
    // The size must match exactly, because GetBitmap works out each variant's position from
    // m_pictureSize and not from the bitmap.
    if (image.isNull() || image.width() != m_pictureSize.cx || image.height() != m_pictureSize.cy)
        return FALSE;
    const QImage sharper = LoadSharperPicture(resourceId, from, image);
    // The sharper strip is made from the sharper picture itself, so it stays twice the plain one
    // in both directions: a 16x16 picture gives strips of 48x16 and 96x32.
    HBITMAP bitmap = MakePictureBitmap(MakeVariantStrip(image), sharper.isNull() ? QImage() : MakeVariantStrip(sharper));
    if (bitmap == nullptr)
        return FALSE;
    // The old bitmap is released only once its replacement exists, so a failed call leaves the
    // earlier picture in use.
    if (auto old = m_pictures.find(index); old != m_pictures.end())
        DeleteObject(old->second);
    m_pictures[index] = bitmap;
    return TRUE;
}

HBITMAP OUIBitmapManager::GetBitmap(int index, Variant variant, POINT& source) const
{
    auto found = m_pictures.find(index);
    if (found == m_pictures.end())
        return nullptr;
    // The variant's value is its cell number: at a width of 16, Disabled starts at x = 16 and
    // Indeterminate at 32. `source` is left untouched when the picture is unknown.
    source = POINT{static_cast<LONG>(m_pictureSize.cx * static_cast<int>(variant)), 0};
    return found->second;
}

// Everything is checked and the bitmap built before the containers change, so FALSE leaves the
// manager as it was.
BOOL OUIBitmapManager::AddToolbarBitmaps(UINT resourceId)
{
    SIZE cell{0, 0};
    std::vector<UINT> commands;
    if (!ParseCommandList(FindBytes(resourceId, u"TOOLBAR"), cell, commands))
        return FALSE;
    HINSTANCE from = nullptr;
    const QImage image = LoadPicture(resourceId, nullptr, &from);
    // The strip must be exactly one cell high but may be wider than its list needs: three commands
    // of width 16 need at least 48 pixels.
    if (image.isNull() || image.height() != cell.cy || image.width() < cell.cx * static_cast<LONG>(commands.size()))
        return FALSE;
    HBITMAP bitmap = MakePictureBitmap(image, LoadSharperPicture(resourceId, from, image));
    if (bitmap == nullptr)
        return FALSE;
    m_strips.push_back(Strip{bitmap, cell});
    // Cell i starts at i * cell.cx, so the third cell of width 16 starts at 32. emplace does not
    // overwrite, which keeps the first image of a command, also when one list names it twice.
    // Images refer to strips by index, which stays valid when the vector reallocates.
    for (size_t i = 0; i < commands.size(); ++i)
        m_images.emplace(commands[i], Image{m_strips.size() - 1, static_cast<int>(i * cell.cx)});
    return TRUE;
}

BOOL OUIBitmapManager::AddCommandImage(UINT commandId, UINT pngResourceId)
{
    HINSTANCE from = nullptr;
    const QImage image = LoadPicture(pngResourceId, nullptr, &from);
    if (image.isNull() || image.width() > kMaximumCellSide || image.height() > kMaximumCellSide)
        return FALSE;
    HBITMAP bitmap = MakePictureBitmap(image, LoadSharperPicture(pngResourceId, from, image));
    if (bitmap == nullptr)
        return FALSE;
    m_strips.push_back(Strip{bitmap, SIZE{image.width(), image.height()}});
    // Assignment replaces an existing entry, unlike the emplace in AddToolbarBitmaps. The earlier
    // strip stays in m_strips, since other commands may draw from it and removing it would shift
    // the indices that images hold.
    m_images[commandId] = Image{m_strips.size() - 1, 0};
    return TRUE;
}

BOOL OUIBitmapManager::HasImage(UINT commandId) const
{
    return m_images.count(commandId) != 0 ? TRUE : FALSE;
}

SIZE OUIBitmapManager::GetImageSize(UINT commandId) const
{
    auto found = m_images.find(commandId);
    return found != m_images.end() ? m_strips[found->second.strip].cell : SIZE{0, 0};
}

HBITMAP OUIBitmapManager::GetImageBitmap(UINT commandId, RECT& image) const
{
    auto found = m_images.find(commandId);
    if (found == m_images.end())
        return nullptr;
    const Strip& strip = m_strips[found->second.strip];
    // With left 32 and a 16 x 15 cell the rectangle is 32, 0, 48, 15. It is not written when
    // nullptr is returned.
    image = RECT{found->second.left, 0, found->second.left + strip.cell.cx, strip.cell.cy};
    return strip.bitmap;
}

BOOL OUIBitmapManager::Draw(HDC dc, UINT commandId, int x, int y, BOOL disabled) const
{
    auto found = m_images.find(commandId);
    if (found == m_images.end() || dc == nullptr)
        return FALSE;
    const Strip& strip = m_strips[found->second.strip];
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, strip.bitmap);
    // AC_SRC_ALPHA expects premultiplied pixels, as MakePremultipliedBitmap stores them. The
    // constant alpha multiplies each pixel's own, so 90 of 255 draws a disabled image at about 35
    // percent.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(disabled ? 90 : 255), AC_SRC_ALPHA};
    const BOOL drawn = AlphaBlend(dc, x, y, strip.cell.cx, strip.cell.cy, source, found->second.left, 0,
                                  strip.cell.cx, strip.cell.cy, blend);
    // The strip's bitmap must be out of the context before that is deleted, as the manager goes on
    // using it.
    SelectObject(source, old);
    DeleteDC(source);
    return drawn;
}

BOOL OUIAlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   int sourceWidth, int sourceHeight, BLENDFUNCTION blend)
{
    // Negative extents are refused along with empty ones, so this never asks the platform for a
    // mirrored blend.
    if (destination == nullptr || source == nullptr || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0)
        return FALSE;
    return ::AlphaBlend(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, blend);
}
