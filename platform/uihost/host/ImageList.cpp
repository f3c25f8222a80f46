// Image lists and icons over premultiplied BGRA pixels of their own; drawing goes through a
// bitmap over a copy of the pixels and AlphaBlend.
#include "platform/uihost/host/ImageList.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

// The limit for a side of an icon or of a list's image. A strip may be 64 times as wide, see
// ReadBitmap.
constexpr int kMaxSide = 1024;
constexpr int kMaxImages = 1 << 16;

using Pixels = std::vector<BYTE>;

// A picture of premultiplied BGRA pixels, top row first; as an icon, also its hot spot.
struct Picture {
    // The pixels hold exactly width * height * 4 bytes with no padding between rows; the index
    // arithmetic in this file relies on it.
    int width = 0;
    int height = 0;
    Pixels pixels;
    BOOL isIcon = TRUE;
    POINT hotspot{};
    // Set for handles that many callers hold at once; DestroyIcon then leaves the picture in the
    // table.
    bool shared = false;
    // 0 for a strip or a mask, which never becomes an icon; each icon gets a number of its own.
    std::uint64_t serial = 0;
    // The picture at twice the size each way, or empty.
    Pixels sharper{};
};

// Numbers start at 1 and do not repeat. A handle is the address of its record and may come back
// after DestroyIcon, so the serial is what tells a new icon from an old one at the same address.
std::uint64_t NextIconSerial()
{
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

struct ImageListRecord {
    // Set once by ImageList_Create and positive from then on; AddStrip and ImageList_ReplaceIcon
    // divide by them.
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    // CLR_NONE means that drawing fills nothing behind the image.
    COLORREF background = CLR_NONE;
    // Each entry is premultiplied BGRA of exactly cx * cy * 4 bytes. Every path that adds or
    // replaces one keeps this size, and drawing depends on it.
    std::vector<Pixels> images;
};

// One lock for both tables, held only inside the methods of HandleTable; none of them calls
// another, so it is never taken twice.
std::mutex g_lock;

// Owns the records and hands out their addresses as handles. A handle is looked up by value and
// never dereferenced before it is found, so null, stale or foreign values simply give no record.
template <class Record, class Handle>
class HandleTable {
public:
    Handle Add(std::unique_ptr<Record> record)
    {
        std::lock_guard lock(g_lock);
        // Taken before the move on the next line, which leaves the pointer empty.
        Handle handle = reinterpret_cast<Handle>(record.get());
        m_records[handle] = std::move(record);
        return handle;
    }
    bool Remove(Handle handle)
    {
        std::lock_guard lock(g_lock);
        // Erasing also frees the record, so a pointer that Find returned earlier must not be used
        // after this.
        return m_records.erase(handle) != 0;
    }
    // Image lists and icons belong to the GUI thread; the lock only guards the table itself.
    Record* Find(Handle handle)
    {
        // The lock ends with the call; the pointer returned is valid only until the record is
        // removed.
        std::lock_guard lock(g_lock);
        auto it = m_records.find(handle);
        return it != m_records.end() ? it->second.get() : nullptr;
    }

private:
    std::map<Handle, std::unique_ptr<Record>> m_records;
};

// Never freed, so lists held by objects that are destroyed at program exit can still be looked up
// and deleted.
HandleTable<ImageListRecord, HIMAGELIST>& Lists()
{
    static auto* lists = new HandleTable<ImageListRecord, HIMAGELIST>;
    return *lists;
}

HandleTable<Picture, HICON>& Icons()
{
    static auto* icons = new HandleTable<Picture, HICON>;
    return *icons;
}

// The negative height stands for top row first, the order of Picture's pixels.
BITMAPINFO TopDownInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

// The pixels of any bitmap as BGRA, top row first; a 32-bit section keeps its alpha (straight,
// as the layer's bitmaps hold it), anything else is opaque.
bool ReadBitmap(HBITMAP bitmap, Picture& out, bool& hasAlpha)
{
    DIBSECTION section{};
    // The size returned tells the kinds apart: a section fills the whole DIBSECTION, other bitmaps
    // only the BITMAP at its start.
    const int size = GetObject(bitmap, sizeof(DIBSECTION), &section);
    if (size < static_cast<int>(sizeof(BITMAP)))
        return false;
    const int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight;
    // Up to 65536 by 1024 pixels, so that a long strip passes while the copy stays within 256 MiB.
    // Callers that need a single image check the width again.
    if (width <= 0 || height <= 0 || width > kMaxSide * 64 || height > kMaxSide)
        return false;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    hasAlpha = false;
    // Sections are read in place, so that a bitmap still selected into a context reads too.
    const WORD depth = section.dsBm.bmBitsPixel;
    if (size == static_cast<int>(sizeof(DIBSECTION)) && (depth == 32 || depth == 24) && section.dsBm.bmBits != nullptr) {
        // In a bottom-up section the top row is stored last, so row 0 is read from height - 1.
        const bool topDown = section.dsBmih.biHeight < 0;
        const auto* bits = static_cast<const BYTE*>(section.dsBm.bmBits);
        const int step = depth / 8;
        for (int y = 0; y < height; ++y) {
            // Steps by the bitmap's own row size, which includes the padding at the end of each
            // row.
            const BYTE* row = bits + static_cast<size_t>(topDown ? y : height - 1 - y) * section.dsBm.bmWidthBytes;
            BYTE* outRow = &out.pixels[static_cast<size_t>(y) * width * 4];
            for (int x = 0; x < width; ++x) {
                std::memcpy(outRow + x * 4, row + x * step, 3);
                // 24-bit pixels get alpha 0 for now; ApplyMask sets the final value, as hasAlpha
                // stays false for them.
                outRow[x * 4 + 3] = depth == 32 ? row[x * step + 3] : 0;
                // A 32-bit section whose alpha is 0 everywhere counts as having none. Otherwise a
                // bitmap drawn without regard to alpha would come out wholly transparent.
                hasAlpha = hasAlpha || outRow[x * 4 + 3] != 0;
            }
        }
        return true;
    }
    // Other formats are converted by drawing them into a 32-bit bitmap that lies over out.pixels,
    // so the result is already in place when the bitmap is deleted. hasAlpha stays false here.
    const BITMAPINFO info = TopDownInfo(width, height);
    HBITMAP copy = CreateDIBSectionOverMemory(&info, out.pixels.data(), out.pixels.size());
    HDC source = CreateCompatibleDC(nullptr), target = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSource = SelectObject(source, bitmap), oldTarget = SelectObject(target, copy);
    BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // Both bitmaps are taken out of their contexts first: the caller's so that it stays usable,
    // the copy so that it can be deleted.
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
    DeleteDC(source);
    DeleteDC(target);
    DeleteObject(copy);
    return true;
}

// Rounds to the nearest value: 200 at alpha 128 becomes (25600 + 127) / 255 = 100. It must run
// once only on the same pixels, as a second pass would darken them again.
void Premultiply(Pixels& pixels)
{
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<BYTE>((pixels[i + c] * pixels[i + 3] + 127) / 255);
}

// Opaque pixels, cleared where the mask says so: a set (white) mask pixel, or the mask colour.
void ApplyMask(Picture& picture, const Picture* mask, COLORREF maskColour)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            BYTE* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
            // Where the mask covers the pixel it alone decides; the colour counts only outside the
            // mask or without one. The green byte is enough to tell the mask's white from black.
            bool clear = false;
            if (mask != nullptr && x < mask->width && y < mask->height)
                clear = mask->pixels[(static_cast<size_t>(y) * mask->width + x) * 4 + 1] > 127;
            else if (maskColour != CLR_NONE)
                clear = RGB(p[2], p[1], p[0]) == (maskColour & 0xFFFFFFu);
            // Either outcome is valid premultiplied data: all four bytes 0 when cleared, unchanged
            // colours at alpha 255 otherwise. No call to Premultiply is needed afterwards.
            if (clear)
                std::memset(p, 0, 4);
            else
                p[3] = 255;
        }
}

// A bitmap's pixels ready for a list or an icon: alpha from the bitmap, the mask or the colour.
bool LoadPremultiplied(HBITMAP image, HBITMAP mask, COLORREF maskColour, Picture& out)
{
    bool hasAlpha = false;
    if (image == nullptr || !ReadBitmap(image, out, hasAlpha))
        return false;
    // Alpha in the bitmap wins; the mask and the mask colour are then not looked at.
    if (hasAlpha) {
        Premultiply(out.pixels);
        return true;
    }
    Picture maskPicture;
    bool ignored = false;
    // A mask that cannot be read counts as no mask, which leaves the decision to the colour.
    const bool haveMask = mask != nullptr && ReadBitmap(mask, maskPicture, ignored);
    ApplyMask(out, haveMask ? &maskPicture : nullptr, maskColour);
    return true;
}

// The image at column `index` of a strip, cut or padded to cx by cy.
Pixels Cut(const Picture& strip, int index, int cx, int cy)
{
    // Starts transparent, so whatever the strip does not cover is padding that shows nothing; rows
    // beyond cy are dropped.
    Pixels result(static_cast<size_t>(cx) * cy * 4, 0);
    for (int y = 0; y < std::min(cy, strip.height); ++y) {
        const int sourceX = index * cx;
        // A strip 10 wide cut at 16 gives 10 columns of picture and 6 of padding. The clamp at 0
        // covers an index past the end of the strip.
        const int count = std::clamp(strip.width - sourceX, 0, cx);
        std::memcpy(&result[static_cast<size_t>(y) * cx * 4], &strip.pixels[(static_cast<size_t>(y) * strip.width + sourceX) * 4],
                    static_cast<size_t>(count) * 4);
    }
    return result;
}

int AddStrip(ImageListRecord& list, const Picture& strip)
{
    // Only whole images count: a strip 40 wide holds two of 16 and its last 8 columns are dropped.
    // A strip narrower than one image still gives one, padded by Cut.
    const int count = std::max(strip.width / list.cx, 1);
    // Checked before anything is added, so a strip goes in completely or not at all.
    if (static_cast<int>(list.images.size()) + count > kMaxImages)
        return -1;
    const int first = static_cast<int>(list.images.size());
    for (int i = 0; i < count; ++i)
        list.images.push_back(Cut(strip, i, list.cx, list.cy));
    return first;
}

// Draws premultiplied pixels at (x, y), stretched to width by height; a surface of twice the
// density shows the sharper pixels (twice the size each way) instead, when there are any.
BOOL BlendPixels(HDC dc, int x, int y, int width, int height, Pixels pixels, int sourceWidth, int sourceHeight,
                 const Pixels& sharper = {})
{
    // The pixels come by value because the bitmap lies directly over them: the caller's picture
    // stays untouched, and the memory lasts until the bitmap is deleted below.
    const BITMAPINFO info = TopDownInfo(sourceWidth, sourceHeight);
    HBITMAP bitmap = CreateDIBSectionOverMemory(&info, pixels.data(), pixels.size());
    if (bitmap == nullptr)
        return FALSE;
    // The view is twice the source each way; its rows are 8 * sourceWidth bytes, that is 2 *
    // sourceWidth pixels of 4 bytes.
    if (!sharper.empty()) {
        // Read as the bitmap reads its own pixels: premultiplied values as they are.
        const QImage view(sharper.data(), 2 * sourceWidth, 2 * sourceHeight, 8 * sourceWidth, QImage::Format_ARGB32);
        GdiLayer::SetSharperPicture(bitmap, view);
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // AC_SRC_ALPHA expects premultiplied colours, which is why every picture here is kept that
    // way. The constant 255 adds no fading of its own.
    const BOOL drawn = AlphaBlend(dc, x, y, width, height, memory, 0, 0, sourceWidth, sourceHeight,
                                  BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    // Deselected before the deletion, since a bitmap still selected into a context cannot be
    // deleted properly.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return drawn;
}

// Half way towards the highlight colour, as a selected or dimmed image shows.
void BlendTowards(Pixels& pixels, COLORREF colour)
{
    // In the byte order of the pixels: blue, green, red.
    const BYTE target[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
    // The target is scaled by the pixel's alpha so that the result stays premultiplied: at alpha
    // 128 a target of 200 counts as 100, and a stored 50 becomes 75. Alpha itself is unchanged and
    // transparent pixels stay 0.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<BYTE>((pixels[i + c] + target[c] * pixels[i + 3] / 255) / 2);
}

} // namespace

// ---- Icons ----

HICON CreateIconIndirect(const ICONINFO* info)
{
    if (info == nullptr)
        return nullptr;
    auto picture = std::make_unique<Picture>();
    // ReadBitmap lets wide strips through, so an icon's width is checked again here. An icon
    // without a colour bitmap is refused by LoadPremultiplied.
    if (!LoadPremultiplied(info->hbmColor, info->hbmMask, CLR_NONE, *picture) || picture->width > kMaxSide)
        return nullptr;
    picture->isIcon = info->fIcon;
    // A cursor's hot spot is clamped to the last column and row; a negative value, huge as a
    // DWORD, ends up there too. An icon's is its centre, whatever the caller gave.
    picture->hotspot = info->fIcon ? POINT{picture->width / 2, picture->height / 2}
                                   : POINT{static_cast<LONG>(std::min<DWORD>(info->xHotspot, picture->width - 1)),
                                           static_cast<LONG>(std::min<DWORD>(info->yHotspot, picture->height - 1))};
    picture->serial = NextIconSerial();
    return Icons().Add(std::move(picture));
}

HICON CreateIconFromPixels(IconPixels pixels, BOOL shared)
{
    // Everything is checked before anything is moved or stored, as drawing later trusts these
    // sizes. Sharper pixels are twice as many each way, hence four times the bytes: 32 by 32 takes
    // 4096, its sharper picture 16384.
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.width > kMaxSide || pixels.height > kMaxSide ||
        pixels.pixels.size() != static_cast<size_t>(pixels.width) * pixels.height * 4 || pixels.hotspot.x < 0 ||
        pixels.hotspot.y < 0 || pixels.hotspot.x >= pixels.width || pixels.hotspot.y >= pixels.height ||
        (!pixels.sharper.empty() && pixels.sharper.size() != pixels.pixels.size() * 4))
        return nullptr;
    auto picture = std::make_unique<Picture>();
    picture->width = pixels.width;
    picture->height = pixels.height;
    picture->pixels = std::move(pixels.pixels);
    picture->sharper = std::move(pixels.sharper);
    picture->isIcon = pixels.fIcon;
    picture->hotspot = pixels.hotspot;
    picture->shared = shared != FALSE;
    picture->serial = NextIconSerial();
    return Icons().Add(std::move(picture));
}

BOOL GetIconPixels(HICON icon, IconPixels* out)
{
    // Hands out copies of the pixels, so the result outlives the icon. On failure out is left as
    // it was.
    const Picture* picture = Icons().Find(icon);
    if (picture == nullptr || out == nullptr)
        return FALSE;
    *out = IconPixels{picture->width,  picture->height, picture->isIcon, picture->hotspot,
                      picture->pixels, picture->serial, picture->sharper};
    return TRUE;
}

HICON CopyIcon(HICON icon)
{
    IconPixels pixels;
    // The copy is never shared, so a copy of a shared icon can really be destroyed. It keeps the
    // sharper pixels but gets a serial of its own.
    return GetIconPixels(icon, &pixels) ? CreateIconFromPixels(std::move(pixels), FALSE) : nullptr;
}

BOOL DestroyIcon(HICON icon)
{
    const Picture* picture = Icons().Find(icon);
    // Reported as success although the icon stays, because the map of shared handles in Icons.cpp
    // goes on giving it out. An unknown handle gives FALSE.
    if (picture != nullptr && picture->shared)
        return TRUE;
    return Icons().Remove(icon) ? TRUE : FALSE;
}

// The frame, brush and flag arguments are ignored: the icon is always blended over what the
// context already shows.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT)
{
    const Picture* picture = Icons().Find(icon);
    if (picture == nullptr)
        return FALSE;
    // A width or height of 0 or less stands for the icon's own, each side on its own.
    return BlendPixels(dc, x, y, width > 0 ? width : picture->width, height > 0 ? height : picture->height,
                       picture->pixels, picture->width, picture->height, picture->sharper);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

// ---- Image lists ----

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0 || cx > kMaxSide || cy > kMaxSide)
        return nullptr;
    auto record = std::make_unique<ImageListRecord>();
    record->cx = cx;
    record->cy = cy;
    record->flags = flags;
    return Lists().Add(std::move(record));
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    return Lists().Remove(list) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    const ImageListRecord* record = Lists().Find(list);
    return record != nullptr ? static_cast<int>(record->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    const ImageListRecord* record = Lists().Find(list);
    if (record == nullptr)
        return FALSE;
    // Either pointer may be null when the caller wants one side only.
    if (cx != nullptr)
        *cx = record->cx;
    if (cy != nullptr)
        *cy = record->cy;
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    ImageListRecord* record = Lists().Find(list);
    Picture strip;
    // The mask is passed on only for a list created with ILC_MASK; in other lists a bitmap without
    // alpha goes in opaque.
    if (record == nullptr || !LoadPremultiplied(image, (record->flags & ILC_MASK) != 0 ? mask : nullptr, CLR_NONE, strip))
        return -1;
    return AddStrip(*record, strip);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask)
{
    ImageListRecord* record = Lists().Find(list);
    Picture strip;
    // The colour takes effect only when the bitmap has no alpha of its own.
    if (record == nullptr || !LoadPremultiplied(image, nullptr, mask, strip))
        return -1;
    return AddStrip(*record, strip);
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask)
{
    ImageListRecord* record = Lists().Find(list);
    Picture picture;
    if (record == nullptr || index < 0 || index >= static_cast<int>(record->images.size()) ||
        !LoadPremultiplied(image, mask, CLR_NONE, picture))
        return FALSE;
    // Only the leftmost cx by cy of the bitmap is used, padded when it is smaller; further images
    // in a strip are ignored.
    record->images[static_cast<size_t>(index)] = Cut(picture, 0, record->cx, record->cy);
    return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon)
{
    ImageListRecord* record = Lists().Find(list);
    const Picture* picture = Icons().Find(icon);
    // An index of -1 is let through and means append.
    if (record == nullptr || picture == nullptr || index < -1 || index >= static_cast<int>(record->images.size()))
        return -1;
    // An icon of another size is scaled to the list's.
    Pixels scaled(static_cast<size_t>(record->cx) * record->cy * 4);
    // Takes the nearest source pixel without smoothing: for an icon 32 wide in a list of 16, x = 5
    // reads column 5 * 32 / 16 = 10. Whole pixels are copied, so they stay premultiplied. The
    // icon's sharper pixels are not carried into the list.
    for (int y = 0; y < record->cy; ++y)
        for (int x = 0; x < record->cx; ++x)
            std::memcpy(&scaled[(static_cast<size_t>(y) * record->cx + x) * 4],
                        &picture->pixels[(static_cast<size_t>(y * picture->height / record->cy) * picture->width +
                                          x * picture->width / record->cx) * 4],
                        4);
    if (index == -1) {
        if (static_cast<int>(record->images.size()) >= kMaxImages)
            return -1;
        record->images.push_back(std::move(scaled));
        return static_cast<int>(record->images.size()) - 1;
    }
    record->images[static_cast<size_t>(index)] = std::move(scaled);
    return index;
}

BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    ImageListRecord* record = Lists().Find(list);
    // -1 passes and removes every image.
    if (record == nullptr || index < -1 || index >= static_cast<int>(record->images.size()))
        return FALSE;
    if (index == -1)
        record->images.clear();
    else
        record->images.erase(record->images.begin() + index);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour)
{
    ImageListRecord* record = Lists().Find(list);
    if (record == nullptr)
        return CLR_NONE;
    // Returns the colour in force before; CLR_NONE may therefore mean either no background or an
    // unknown list.
    return std::exchange(record->background, colour);
}

COLORREF ImageList_GetBkColor(HIMAGELIST list)
{
    const ImageListRecord* record = Lists().Find(list);
    return record != nullptr ? record->background : CLR_NONE;
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style)
{
    const ImageListRecord* record = Lists().Find(list);
    if (record == nullptr || index < 0 || index >= static_cast<int>(record->images.size()))
        return FALSE;
    const int width = dx > 0 ? dx : record->cx, height = dy > 0 ? dy : record->cy;
    // CLR_DEFAULT takes the list's own background, which may be CLR_NONE in turn, and then nothing
    // is filled.
    if (background == CLR_DEFAULT)
        background = record->background;
    // The fill must come before the image, which is blended over it.
    if ((style & ILD_TRANSPARENT) == 0 && background != CLR_NONE) {
        HBRUSH brush = CreateSolidBrush(background);
        const RECT r{x, y, x + width, y + height};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    // A copy, since BlendTowards changes the pixels in place and the list must keep the original.
    Pixels pixels = record->images[static_cast<size_t>(index)];
    // Both blend styles give the same half-way mix; CLR_NONE as the foreground turns it off.
    if ((style & (ILD_BLEND50 | ILD_BLEND25)) != 0 && foreground != CLR_NONE)
        BlendTowards(pixels, foreground == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : foreground);
    return BlendPixels(dc, x, y, width, height, std::move(pixels), record->cx, record->cy);
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    // Zero sizes select the list's image size, and both colours are left at their defaults.
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT)
{
    const ImageListRecord* record = Lists().Find(list);
    if (record == nullptr || index < 0 || index >= static_cast<int>(record->images.size()))
        return nullptr;
    // The icon has its own copy of the pixels and outlives the list. The fields not given here
    // keep their defaults, so it is an icon, not shared, and the caller destroys it.
    auto picture = std::make_unique<Picture>(Picture{record->cx, record->cy, record->images[static_cast<size_t>(index)]});
    picture->hotspot = POINT{record->cx / 2, record->cy / 2};
    picture->serial = NextIconSerial();
    return Icons().Add(std::move(picture));
}

std::vector<BYTE> ImageList_GetPixels(HIMAGELIST list, int index)
{
    const ImageListRecord* record = Lists().Find(list);
    if (record == nullptr || index < 0 || index >= static_cast<int>(record->images.size()))
        return {};
    // Returned by value, so later changes to the list do not affect it; an unknown list or index
    // gives an empty vector.
    return record->images[static_cast<size_t>(index)];
}

// ---- CImageList ----

CImageList::~CImageList()
{
    // The object owns the list it holds; Detach before this point keeps the list alive.
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // The old list goes first, so when creation fails the object is left holding none.
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    return m_hImageList != nullptr;
}

BOOL CImageList::Create(HBITMAP strip, int cx, int nGrow, COLORREF crMask)
{
    BITMAP info{};
    // The images are as high as the bitmap and cx wide, so the strip is cut into columns only.
    if (GetObject(strip, sizeof(BITMAP), &info) == 0 || !Create(cx, info.bmHeight, ILC_COLOR32 | ILC_MASK, 0, nGrow))
        return FALSE;
    // Without a mask colour, transparency can come only from the bitmap's own alpha.
    const int added = crMask == CLR_NONE ? ImageList_Add(m_hImageList, strip, nullptr)
                                         : ImageList_AddMasked(m_hImageList, strip, crMask);
    // No empty list is left behind when the strip cannot be added.
    if (added < 0) {
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // The member is cleared in the same step, so a second call finds nothing and returns FALSE
    // instead of destroying twice.
    ImageList_Destroy(std::exchange(m_hImageList, nullptr));
    return TRUE;
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    // Refuses to replace a list it already holds, which would otherwise be lost without being
    // destroyed.
    if (m_hImageList != nullptr || list == nullptr)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    // Ownership passes to the caller, who must destroy the list.
    return std::exchange(m_hImageList, nullptr);
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    // A null object becomes a null bitmap: as the image it makes the call return -1, as the mask
    // it just means none.
    return ImageList_Add(m_hImageList, pbmImage != nullptr ? static_cast<HBITMAP>(*pbmImage) : nullptr,
                         pbmMask != nullptr ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, pbmImage != nullptr ? static_cast<HBITMAP>(*pbmImage) : nullptr, crMask);
}

int CImageList::Add(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, pbmImage != nullptr ? static_cast<HBITMAP>(*pbmImage) : nullptr,
                             pbmMask != nullptr ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }

BOOL CImageList::Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }

BOOL CImageList::SetImageCount(UINT nNewCount)
{
    ImageListRecord* record = Lists().Find(m_hImageList);
    if (record == nullptr || nNewCount > static_cast<UINT>(kMaxImages))
        return FALSE;
    // Growing appends fully transparent images of the list's size, to be filled through Replace;
    // shrinking drops the last ones.
    record->images.resize(nNewCount, Pixels(static_cast<size_t>(record->cx) * record->cy * 4, 0));
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }

COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    int cx = 0, cy = 0;
    if (pImageInfo == nullptr || nImage < 0 || nImage >= GetImageCount() || !ImageList_GetIconSize(m_hImageList, &cx, &cy))
        return FALSE;
    *pImageInfo = IMAGEINFO{};
    // Each image has its own pixels, so the rectangle is where it would lie in a single strip:
    // image 2 of a list 16 wide spans 32 to 48. The other fields stay zero.
    pImageInfo->rcImage = RECT{nImage * cx, 0, (nImage + 1) * cx, cy};
    return TRUE;
}

HICON CImageList::ExtractIcon(int nImage) { return ImageList_GetIcon(m_hImageList, nImage, 0); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return pDC != nullptr && ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    // A size of 0 or less on either side falls back to the list's own in ImageList_DrawEx.
    return pDC != nullptr &&
           ImageList_DrawEx(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}
