// Block transfers between device contexts: raster operations, stretching, alpha blending and
// colour-keyed copies. Between our own bitmaps the pixels are worked out here, exactly; onto
// a window or printer they go through its painter.
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/gdi/GdiInternal.h"

using namespace GdiLayer;

namespace {

// Raster combines bits through a truth table, Alpha mixes by weight, and Key copies the pixels
// that differ from one colour. Alpha and Key always need a source bitmap, while Raster needs one
// only if its operation reads it.
enum class TransferMode { Raster, Alpha, Key };

// Each public call fills in only the fields its mode reads, and the rest keep their defaults: rop
// counts for Raster, blend for Alpha and key for Key. The default rop is harmless in the other
// modes because Run looks at the mode first.
struct Transfer {
    TransferMode mode = TransferMode::Raster;
    DWORD rop = SRCCOPY;
    BLENDFUNCTION blend{};
    QRgb key = 0;
};

// The third byte of a raster operation is its truth table: SRCCOPY, 0x00CC0020, gives 0xCC, which
// has bits 2, 3, 6 and 7 set, exactly the indexes where the source bit is 1.
BYTE RopTable(DWORD rop)
{
    return static_cast<BYTE>((rop >> 16) & 0xFF);
}

// Whether the result depends on the source: the table differs where only the source bit does.
bool UsesSource(DWORD rop)
{
    // Shifting by two lines up each entry with the source bit set against its partner with it
    // clear, and 0x33 keeps the four partners with it clear. SRCCOPY's 0xCC gives 0x33, so the
    // source matters; PATCOPY's 0xF0 gives 0x3C ^ 0xF0 = 0xCC, which the mask reduces to 0.
    BYTE table = RopTable(rop);
    return (((table >> 2) ^ table) & 0x33) != 0;
}

// Applies the truth table bit by bit: bit p*4 + s*2 + d of the table is the result.
QRgb Ternary(DWORD rop, QRgb pattern, QRgb source, QRgb destination)
{
    BYTE table = RopTable(rop);
    QRgb result = 0;
    for (int index = 0; index < 8; ++index) {
        // Each set table bit adds the positions where pattern, source and destination all match
        // that index, so all 32 bits of the pixel are worked out in at most eight steps. The eight
        // index masks never overlap, which is why OR is enough to join them.
        if (table & (1 << index))
            result |= ((index & 4) ? pattern : ~pattern) & ((index & 2) ? source : ~source) &
                      ((index & 1) ? destination : ~destination);
    }
    return result;
}

int Scale255(int value, int factor)
{
    // Adding 127 before the division rounds to the nearest value instead of down: 3 scaled by 128
    // is 384 / 255, about 1.5, and (384 + 127) / 255 gives 2 where plain division would give 1.
    return (value * factor + 127) / 255;
}

// The blend of a source pixel over a destination pixel, channel by channel, alpha included.
QRgb Blend(const BLENDFUNCTION& blend, QRgb source, QRgb destination)
{
    const int constant = blend.SourceConstantAlpha;
    auto channel = [&](int s, int d, int sourceAlpha) {
        // With per-pixel alpha the source colour is expected to be premultiplied, so it is scaled
        // by the constant alone and not by its own alpha. The sum is capped because two rounded
        // parts, or a colour greater than its alpha, could pass 255 and spill into the next
        // channel.
        if (blend.AlphaFormat & AC_SRC_ALPHA)
            return std::min(255, Scale255(s, constant) + Scale255(d, 255 - sourceAlpha));
        // Without per-pixel alpha the constant is the only weight: source 255 over destination 0
        // at constant 64 gives (16320 + 127) / 255 = 64. The weights add up to 255, so no cap is
        // needed.
        return (s * constant + d * (255 - constant) + 127) / 255;
    };
    // The destination's share shrinks by the alpha left after the constant is applied. With pixel
    // alpha 128, constant 255, source 100 and destination 200, the result is 100 + 200 * 127 /
    // 255, which rounds to 200.
    int sourceAlpha = (blend.AlphaFormat & AC_SRC_ALPHA) ? Scale255(qAlpha(source), constant) : constant;
    return qRgba(channel(qRed(source), qRed(destination), sourceAlpha), channel(qGreen(source), qGreen(destination), sourceAlpha),
                 channel(qBlue(source), qBlue(destination), sourceAlpha), channel(qAlpha(source), qAlpha(destination), sourceAlpha));
}

// A missing brush counts as black, and a pattern brush whose image is null falls back to its plain
// colour.
QRgb PatternAt(const Brush* brush, int x, int y)
{
    if (!brush)
        return qRgb(0, 0, 0);
    if (brush->brush.lbStyle == BS_PATTERN && !brush->pattern.isNull()) {
        int w = brush->pattern.width(), h = brush->pattern.height();
        // Tiles start at device (0, 0), not at the rectangle, so neighbouring fills line up. The
        // second remainder keeps negative coordinates in range: x = -3 with an 8 pixel pattern
        // gives -3 + 8 = 5.
        return brush->pattern.pixel(((x % w) + w) % w, ((y % h) + h) % h);
    }
    return ToQRgb(brush->brush.lbColor);
}

// Where a destination offset reads its source: one to one, or stretched by nearest pixel.
struct Mapping {
    // Both sizes must be above zero, since the destination size is a divisor. Run returns early on
    // empty rectangles before it builds a Mapping.
    int destinationSize;
    int sourceSize;
    bool mirror;
    int operator()(int offset) const
    {
        // Stretching samples at the centre of each destination pixel: going from 2 source pixels
        // to 4, offsets 0 to 3 give 2/8, 6/8, 10/8 and 14/8, so they read 0, 0, 1, 1. The products
        // are formed in 64 bits so that large sizes cannot overflow.
        int mapped = destinationSize == sourceSize
                         ? offset
                         : static_cast<int>((2 * static_cast<int64_t>(offset) + 1) * sourceSize / (2 * static_cast<int64_t>(destinationSize)));
        // Mirroring is applied after scaling and counts from the far end, so offset 0 reads the
        // last part of the source.
        return mirror ? sourceSize - 1 - mapped : mapped;
    }
};

// Turns a negative extent into the same span with a positive one: position 10 and size -4 become 6
// and 4. The mirror flag is flipped, not set, so a negative size on both the source and the
// destination cancels out to an unmirrored copy.
void Normalise(int& position, int& size, bool& mirror)
{
    if (size < 0) {
        position += size;
        size = -size;
        mirror = !mirror;
    }
}

bool KeepsSourceAlpha(const Transfer& transfer)
{
    return transfer.mode == TransferMode::Alpha && (transfer.blend.AlphaFormat & AC_SRC_ALPHA);
}

// The part of the bitmap's sharper picture that stands for the rectangle, with the source's
// alpha dropped where the transfer drops it; null when the bitmap has no sharper picture.
QImage SharperImage(const Bitmap& bitmap, const QRect& inside, const Transfer& transfer)
{
    if (!bitmap.sharper)
        return QImage();
    // The sharper picture has two pixels per bitmap coordinate each way, hence the doubled
    // rectangle. copy() gives an image of its own, so forcing the alpha below leaves the bitmap's
    // picture unchanged.
    QImage image = bitmap.sharper->copy(QRect(inside.topLeft() * 2, inside.size() * 2));
    if (!KeepsSourceAlpha(transfer))
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] |= 0xFF000000u;
        }
    return image;
}

// Gives the pixels for a painter, trying the sharper picture first, then a view straight onto
// 24-bit memory, then a converted copy. The image can hold more pixels than the rectangle has
// coordinates; drawing it into the target rectangle evens that out.
QImage SourceImage(const Bitmap& bitmap, const QRect& rect, const Transfer& transfer, bool sharp)
{
    QRect inside = rect.intersected(QRect(QPoint(0, 0), bitmap.Size()));
    QImage image = sharp ? SharperImage(bitmap, inside, transfer) : QImage();
    // A denser bitmap gives all its pixels, which a surface as dense shows one for one.
    inside = QRect(inside.topLeft() * bitmap.ratio, inside.size() * bitmap.ratio);
    // 24-bit back buffers go to the window as they are, without a pixel-by-pixel copy.
    if (image.isNull() && transfer.mode == TransferMode::Raster && bitmap.bitsPerPixel == 24 && !inside.isEmpty()) {
        // The view starts at the row with the lowest address, which in a bottom-up bitmap is the
        // bottom one. Its rows then run upside down, and the vertical flip puts them right.
        const BYTE* first = bitmap.Row(bitmap.topDown ? inside.top() : inside.bottom()) + inside.left() * 3;
        // This image only refers to the bitmap's memory. For a top-down bitmap the view itself is
        // returned, so it must be used before the bitmap is changed or deleted. The bitmap's full
        // row stride is passed so that a narrower rectangle still steps from row to row.
        QImage view(first, inside.width(), inside.height(), bitmap.rowBytes, QImage::Format_BGR888);
        return bitmap.topDown ? view : view.mirrored(false, true);
    }
    if (image.isNull())
        image = bitmap.Copy(inside, KeepsSourceAlpha(transfer));
    // A painter has no colour key, so matching pixels become fully transparent and ordinary
    // drawing then skips them. Only the low 24 bits are compared, so alpha does not affect the
    // match.
    if (transfer.mode == TransferMode::Key) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = (row[x] & 0xFFFFFFu) == transfer.key ? 0 : row[x];
        }
    }
    return image;
}

BOOL TransferToPainter(DeviceContext& destination, QRect target, Bitmap* source, QRect sourceRect, bool mirrorX,
                       bool mirrorY, const Transfer& transfer)
{
    QPainter* painter = destination.GetPainter();
    // A context with nothing to draw on counts as success, so callers need no special case for one
    // that only measures.
    if (!painter)
        return TRUE;
    // Run passes no source only for raster operations that ignore it. Black, white and inversion
    // have their own fills, and the rest fill with the selected brush.
    if (!source) {
        switch (transfer.rop) {
        case BLACKNESS: painter->fillRect(target, Qt::black); break;
        case WHITENESS: painter->fillRect(target, Qt::white); break;
        case DSTINVERT:
            // XOR with white flips every colour bit, which is what inverting the destination
            // means.
            painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter->fillRect(target, Qt::white);
            break;
        default:
            painter->fillRect(target, ToQBrush(destination.state.brush.As<Brush>()));
            break;
        }
        return TRUE;
    }
    // Only the part of the source rectangle inside the bitmap is drawn, onto the matching part of
    // the target: stretching it over the whole target would scale pixels a one-to-one copy keeps.
    const QRect inside = sourceRect.intersected(QRect(QPoint(0, 0), source->Size()));
    if (inside.isEmpty())
        return TRUE;
    // Both edges are scaled from the same origin and the width is their difference, so rounding
    // cannot open a gap between neighbouring parts. With a target of 100 and a source of 10, a
    // part 2 in and 5 long runs from 20 to 70.
    auto place = [](int targetStart, int targetSize, int sourceSize, int before, int length) {
        const auto at = [&](int offset) {
            return targetStart + static_cast<int>(static_cast<int64_t>(offset) * targetSize / sourceSize);
        };
        return std::pair<int, int>(at(before), at(before + length) - at(before));
    };
    // When mirrored, what was cut off the source's right side is missing on the target's left. For
    // a source spanning -3 to 6 on a bitmap that starts at 0, the offset is 3 unmirrored, and 0
    // mirrored if the right edge lies inside.
    const int left = mirrorX ? sourceRect.right() - inside.right() : inside.left() - sourceRect.left();
    const int top = mirrorY ? sourceRect.bottom() - inside.bottom() : inside.top() - sourceRect.top();
    const auto [placedX, placedWidth] = place(target.left(), target.width(), sourceRect.width(), left, inside.width());
    const auto [placedY, placedHeight] = place(target.top(), target.height(), sourceRect.height(), top, inside.height());
    target = QRect(placedX, placedY, placedWidth, placedHeight);
    // A strong reduction can round the placed part to no width or height at all.
    if (target.isEmpty())
        return TRUE;
    // A surface with more pixels than its coordinates shows a picture's sharper form where it has one.
    const bool sharp = painter->device() != nullptr && painter->device()->devicePixelRatio() > 1;
    QImage image = SourceImage(*source, inside, transfer, sharp);
    if (transfer.mode == TransferMode::Alpha) {
        // The bytes are already premultiplied, so the image is only relabelled. Converting it
        // would multiply the colours by alpha a second time and darken them.
        if (KeepsSourceAlpha(transfer))
            image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        // The constant alpha becomes the opacity of the whole drawing: 128 gives about 0.5, on top
        // of any alpha the pixels carry.
        painter->setOpacity(transfer.blend.SourceConstantAlpha / 255.0);
    } else if (transfer.mode == TransferMode::Raster) {
        switch (transfer.rop) {
        case SRCAND: painter->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
        case SRCPAINT: painter->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
        case SRCINVERT: painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
        case NOTSRCCOPY: painter->setCompositionMode(QPainter::RasterOp_NotSource); break;
        default: break;
        }
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, destination.state.stretchMode == HALFTONE);
    // The image is flipped before it is drawn, because the target rectangle was already placed for
    // the mirrored case.
    painter->drawImage(target, image.mirrored(mirrorX, mirrorY));
    return TRUE;
}

// The common path behind the public calls. It checks the contexts, makes the extents positive, and
// then either hands over to TransferToPainter or works pixel by pixel on the target bitmap. FALSE
// means a missing context or source, or an extent that is too large; a transfer that turns out
// empty is TRUE.
BOOL Run(HDC destinationDc, int x, int y, int width, int height, HDC sourceDc, int sourceX, int sourceY, int sourceWidth,
         int sourceHeight, const Transfer& transfer)
{
    DeviceContext* destination = LookupDC(destinationDc);
    if (!destination)
        return FALSE;
    // A raster operation that ignores its source must work without a source context, as PatBlt
    // relies on. In that case source stays null below, even if a source context was given.
    const bool needsSource = transfer.mode != TransferMode::Raster || UsesSource(transfer.rop);
    DeviceContext* sourceContext = LookupDC(sourceDc);
    Bitmap* source = needsSource && sourceContext ? sourceContext->GetBitmap() : nullptr;
    if (needsSource && !source)
        return FALSE;
    // One flag per axis is shared by source and destination, so the four calls below together
    // decide whether the axis is mirrored.
    bool mirrorX = false, mirrorY = false;
    Normalise(x, width, mirrorX);
    Normalise(y, height, mirrorY);
    Normalise(sourceX, sourceWidth, mirrorX);
    Normalise(sourceY, sourceHeight, mirrorY);
    // This follows the source check, so an empty transfer that lacks a source it needs still
    // fails.
    if (width == 0 || height == 0 || (needsSource && (sourceWidth == 0 || sourceHeight == 0)))
        return TRUE;
    // The extents are bounded before they are multiplied by the pixel ratio. They are positive by
    // now, so the upper limit is enough.
    if (width > kMaximumBitmapSide || height > kMaximumBitmapSide || sourceWidth > kMaximumBitmapSide ||
        sourceHeight > kMaximumBitmapSide)
        return FALSE;
    const QPoint sourceOrigin = sourceContext ? sourceContext->ToDevice(sourceX, sourceY) : QPoint();
    const QRect sourceRect(sourceOrigin, QSize(sourceWidth, sourceHeight));

    // Without a bitmap the context draws through a painter, which gets x and y as they came. The
    // bitmap path converts them with ToDevice further down.
    Bitmap* target = destination->GetBitmap();
    if (!target)
        return TransferToPainter(*destination, QRect(x, y, width, height), source, sourceRect, mirrorX, mirrorY, transfer);

    // Writing to the bitmap would leave its sharper picture out of date, so it is dropped first.
    // This must come before the source's sharper picture is looked up: when both ends are the same
    // bitmap, the lookup then finds none and reads the bitmap itself.
    target->sharper.reset();
    // From here on both ends count pixels. A denser target takes the source at its own density:
    // a source as dense as it pixel for pixel, a sharper picture where the source has one, and
    // else each source pixel repeated.
    const int ratio = target->ratio;
    // The sharper picture is used only where its doubled density matches the target's. On a ratio
    // 1 target the source's own pixels are read.
    const QImage* sharper = needsSource && ratio == 2 && source->ratio == 1 && source->sharper ? source->sharper.get() : nullptr;
    const int sourceRatio = sharper != nullptr ? 2 : (source != nullptr ? source->ratio : 1);
    const QSize sourceSize = sharper != nullptr ? sharper->size() : (source != nullptr ? QSize(source->width, source->height) : QSize());
    const QPoint from = sourceOrigin * sourceRatio;
    // At target ratio 2, a copy 10 wide becomes 20 pixels. With a sharper picture the source is 20
    // too and nothing is stretched; with a plain ratio 1 source it is 10, and Mapping reads each
    // pixel twice.
    const QRect pixelSource(from, sourceRect.size() * sourceRatio);
    const QPoint origin = destination->ToDevice(x, y) * ratio;
    width *= ratio;
    height *= ratio;
    // The clip is scaled to pixels and cut to the rectangle, so the loops below stay inside the
    // drawable area without testing each pixel.
    const QRegion region = QTransform::fromScale(ratio, ratio)
                               .map(destination->GetDrawableRegion())
                               .intersected(QRect(origin, QSize(width, height)));
    const bool stretched = width != pixelSource.width() || height != pixelSource.height();

    // Reads come from a snapshot when the source is also the destination or is the sharper
    // picture, or from a smoothly scaled copy when halftone stretching asks for one.
    std::function<bool(int, int, QRgb&)> read;
    QImage snapshot;
    if (needsSource) {
        // Smooth scaling needs the whole source rectangle inside the bitmap. Otherwise the nearest
        // pixel path runs, which can skip single pixels that lie outside.
        const bool inside = QRect(QPoint(0, 0), sourceSize).contains(pixelSource);
        if (stretched && destination->state.stretchMode == HALFTONE && inside) {
            snapshot = (sharper != nullptr ? sharper->copy(pixelSource) : source->Copy(pixelSource, true))
                           .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .mirrored(mirrorX, mirrorY);
            read = [&](int dx, int dy, QRgb& pixel) {
                // The snapshot already has the size and orientation of the destination rectangle,
                // so the offsets index it directly.
                pixel = reinterpret_cast<const QRgb*>(snapshot.constScanLine(dy))[dx];
                return true;
            };
        } else {
            // Copying a bitmap onto itself needs the snapshot: moving it one pixel to the right,
            // for example, would otherwise read pixels already overwritten and smear the first
            // column across the row.
            if (sharper != nullptr)
                snapshot = *sharper;
            else if (source == target)
                snapshot = source->Copy(QRect(0, 0, source->width, source->height), true);
            Mapping mapX{width, pixelSource.width(), mirrorX}, mapY{height, pixelSource.height(), mirrorY};
            // The two mappings are captured by value because they go out of scope before read is
            // called. What is captured by reference lives until Run returns.
            read = [&, mapX, mapY](int dx, int dy, QRgb& pixel) {
                int sx = from.x() + mapX(dx), sy = from.y() + mapY(dy);
                // Returning false leaves the destination pixel as it was, so parts of the source
                // rectangle beyond the bitmap draw nothing.
                if (sx < 0 || sy < 0 || sx >= sourceSize.width() || sy >= sourceSize.height())
                    return false;
                pixel = snapshot.isNull() ? source->Read(sx, sy) : snapshot.pixel(sx, sy);
                return true;
            };
        }
    }

    // The order of the tests matters: source may be null for operations that ignore it, but
    // SRCCOPY needs it, so by the time source is dereferenced it is known to exist. Copying
    // between different bitmaps also means memcpy never sees overlapping rows of one bitmap.
    const bool sameDepthCopy = transfer.mode == TransferMode::Raster && transfer.rop == SRCCOPY && !stretched &&
                               !mirrorX && !mirrorY && sharper == nullptr && source->bitsPerPixel == target->bitsPerPixel &&
                               target->bitsPerPixel >= 24 && source != target;
    const Brush* pattern = destination->state.brush.As<Brush>();
    for (const QRect& rect : region) {
        if (sameDepthCopy) {
            // Whole rows at once; the source may cover only part of the rectangle.
            QRect part = rect.translated(from - origin).intersected(QRect(0, 0, source->width, source->height));
            const int bytes = target->bitsPerPixel / 8;
            // QRect's bottom is inclusive, and an empty intersection has its bottom above its top,
            // so the loop then does not run.
            for (int row = part.top(); row <= part.bottom(); ++row) {
                // The part is in source pixels; taking off the source start and adding the target
                // origin leads back to the matching target pixel.
                int destinationX = part.left() - from.x() + origin.x();
                int destinationY = row - from.y() + origin.y();
                std::memcpy(target->Row(destinationY) + destinationX * bytes, source->Row(row) + part.left() * bytes,
                            static_cast<size_t>(part.width() * bytes));
            }
            continue;
        }
        for (int py = rect.top(); py <= rect.bottom(); ++py) {
            for (int px = rect.left(); px <= rect.right(); ++px) {
                QRgb pixel = 0;
                // Offsets are taken from the rectangle's origin, not from the clip piece, so a
                // clipped transfer shows the same pixels as an unclipped one.
                if (needsSource && !read(px - origin.x(), py - origin.y(), pixel))
                    continue;
                QRgb current = target->Read(px, py);
                QRgb result = 0;
                switch (transfer.mode) {
                case TransferMode::Raster:
                    // Dividing by the ratio makes one pattern pixel cover a whole coordinate, so
                    // patterns keep their size on a denser target.
                    result = Ternary(transfer.rop, PatternAt(pattern, px / ratio, py / ratio), pixel, current);
                    break;
                case TransferMode::Alpha: result = Blend(transfer.blend, pixel, current); break;
                case TransferMode::Key:
                    // This continue belongs to the pixel loop, not the switch, so a pixel in the
                    // key colour is never written.
                    if ((pixel & 0xFFFFFFu) == transfer.key)
                        continue;
                    result = pixel | 0xFF000000u;
                    break;
                }
                target->Write(px, py, result);
            }
        }
    }
    return TRUE;
}

// A temporary memory context over a caller's DIB, for the calls that take raw bits.
struct DibContext {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    LONG height = 0;
    bool bottomUp = false;

    DibContext(const void* bits, const BITMAPINFO* info)
    {
        // A height of INT32_MIN has no positive counterpart in an int, so it is refused before the
        // absolute value is taken.
        if (!bits || !info || info->bmiHeader.biHeight == INT32_MIN)
            return;
        height = std::abs(info->bmiHeader.biHeight);
        // By the DIB convention a positive height means the rows are stored from the bottom up and
        // a negative one from the top down.
        bottomUp = info->bmiHeader.biHeight > 0;
        SIZE_T length = static_cast<SIZE_T>(GetDibRowBytes(info->bmiHeader.biWidth, info->bmiHeader.biBitCount)) *
                        static_cast<SIZE_T>(height);
        bitmap = CreateDIBSectionOverMemory(info, const_cast<void*>(bits), length);
        if (!bitmap)
            return;
        dc = CreateCompatibleDC(nullptr);
        previous = SelectObject(dc, bitmap);
    }
    ~DibContext()
    {
        // The bitmap is deselected before anything is deleted, since GDI does not delete a bitmap
        // that is still selected into a context.
        if (dc) {
            SelectObject(dc, previous);
            DeleteDC(dc);
        }
        if (bitmap)
            DeleteObject(bitmap);
    }
    // Source rows of a bottom-up DIB are counted from its last row.
    int TopRow(int sourceY, int sourceHeight) const { return bottomUp ? height - sourceY - sourceHeight : sourceY; }
};

} // namespace

// An operation that reads a source is refused here, so the null source passed to Run is never
// needed. The size is passed for both ends, so a negative width or height moves the rectangle
// without mirroring.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    if (UsesSource(rop))
        return FALSE;
    Transfer transfer;
    transfer.rop = rop;
    return Run(dc, x, y, width, height, nullptr, 0, 0, width, height, transfer);
}

// Both ends get the same size, so in coordinates nothing is stretched and negative extents cancel
// out. Pixels are still repeated when the target is denser than the source.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    Transfer transfer;
    transfer.rop = rop;
    return Run(destination, x, y, width, height, source, sourceX, sourceY, width, height, transfer);
}

// Source and destination sizes are independent here, so opposite signs on an axis mirror the
// picture, and the context's stretch mode decides how it is scaled.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, DWORD rop)
{
    Transfer transfer;
    transfer.rop = rop;
    return Run(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, transfer);
}

// Negative extents are refused, so a blend is never mirrored.
BOOL AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, BLENDFUNCTION blend)
{
    if (blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0)
        return FALSE;
    Transfer transfer;
    transfer.mode = TransferMode::Alpha;
    transfer.blend = blend;
    return Run(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, transfer);
}

BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT keyColour)
{
    if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0)
        return FALSE;
    Transfer transfer;
    transfer.mode = TransferMode::Key;
    // The key is converted to the pixel layout and loses its alpha once here, because the later
    // comparisons mask only the pixel's side.
    transfer.key = ToQRgb(keyColour) & 0xFFFFFFu;
    return Run(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, transfer);
}

// Returns the full height of the DIB on success, not the number of rows drawn, and 0 on failure.
// Only direct RGB colour tables are taken.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    if (usage != DIB_RGB_COLORS)
        return 0;
    DibContext dib(bits, info);
    if (!dib.dc)
        return 0;
    if (!StretchBlt(dc, x, y, width, height, dib.dc, sourceX, dib.TopRow(sourceY, sourceHeight), sourceWidth, sourceHeight, rop))
        return 0;
    return dib.height;
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    // Only whole images: banded transfers are not used.
    if (usage != DIB_RGB_COLORS || startScan != 0 || !info || scanLines < static_cast<UINT>(std::abs(info->bmiHeader.biHeight)))
        return 0;
    DibContext dib(bits, info);
    // The sizes are compared while still unsigned: a width of 0xFFFFFFFF would turn into -1 in the
    // cast below and pass for a mirrored extent.
    if (!dib.dc || width > static_cast<DWORD>(kMaximumBitmapSide) || height > static_cast<DWORD>(kMaximumBitmapSide))
        return 0;
    int w = static_cast<int>(width), h = static_cast<int>(height);
    // The requested height, not the DIB's, goes to TopRow, so that a partial copy takes the
    // intended rows of a bottom-up image.
    if (!BitBlt(dc, x, y, w, h, dib.dc, sourceX, dib.TopRow(sourceY, h), SRCCOPY))
        return 0;
    return static_cast<int>(scanLines);
}
