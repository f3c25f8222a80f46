/*
 * Holds a picture as rows of 8-, 24- or 32-bit pixels, in a handle of its own or one belonging to
 * someone else, and converts, turns, decodes, encodes and exports it. Access goes through
 * Handle(), which prefers the referenced handle over the owned one. Changes of depth, size or
 * orientation are built in a local handle and passed to Adopt only once complete, so a failed step
 * leaves the old picture in place. Adopt begins with Empty, which also drops the lock count and
 * the sharper picture, so a sharper picture has to be set after the last such change. Files are
 * encoded fully in memory before the disk is touched.
 */
#include "src/imaging/LtUserMemBitmap.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Threads.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ui/Resources.h"
#include "platform/imaging/Resample.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Converts between 8 (palette), 24 and 32 bits; the target is a new handle.
bool ConvertDepth(const LtBitmapHandle& source, LtBitmapHandle& target, int bitsPerPixel)
{
    // An 8-bit target is refused because nothing here builds a palette; 8 bits is accepted only as
    // a source. The source is read throughout, so it must not be the target as well.
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return false;
    if (source.bitsPerPixel != 8 && source.bitsPerPixel != 24 && source.bitsPerPixel != 32)
        return false;
    if (!target.Allocate(source.width, source.height, bitsPerPixel))
        return false;
    target.colourOrder = source.colourOrder;
    target.viewPerspective = source.viewPerspective;
    target.xResolution = source.xResolution;
    target.yResolution = source.yResolution;
    target.hasTransparentColour = source.hasTransparentColour;
    target.transparentColour = source.transparentColour;
    const int from = source.bitsPerPixel / 8, to = bitsPerPixel / 8;
    for (int y = 0; y < source.height; ++y) {
        const BYTE* s = source.Row(y);
        BYTE* d = target.Row(y);
        for (int x = 0; x < source.width; ++x, s += from, d += to) {
            if (from == 1) {
                // Palette entries keep blue in the low byte, matching the pixel order: 0x00FF8000
                // is written as 00, 80, FF. An index past the end of a short palette becomes black
                // instead of reading outside the vector.
                const DWORD entry = *s < source.palette.size() ? source.palette[*s] : 0;
                d[0] = static_cast<BYTE>(entry);
                d[1] = static_cast<BYTE>(entry >> 8);
                d[2] = static_cast<BYTE>(entry >> 16);
            } else {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
            // Pixels that had no alpha become fully opaque. Going from 32 to 24 bits simply drops
            // the alpha, without blending the colours by it.
            if (to == 4)
                d[3] = from == 4 ? s[3] : 255;
        }
    }
    return true;
}

// Rows in reverse order: the same picture with the other view perspective.
bool FlipRows(const LtBitmapHandle& source, LtBitmapHandle& target, int perspective)
{
    if (!target.CopyFrom(source))
        return false;
    const int bytes = source.bytesPerLine;
    for (int y = 0; y < source.height; ++y)
        std::memcpy(target.Row(y), source.Row(source.height - 1 - y), bytes);
    target.viewPerspective = perspective;
    return true;
}

// A turn by a quarter (1), half (2) or three quarters (3) clockwise as seen top-down.
bool TurnQuarters(const LtBitmapHandle& source, LtBitmapHandle& target, int quarters)
{
    const bool swap = quarters % 2 != 0;
    const int width = swap ? source.height : source.width;
    const int height = swap ? source.width : source.height;
    if (!target.Allocate(width, height, source.bitsPerPixel))
        return false;
    target.colourOrder = source.colourOrder;
    target.viewPerspective = source.viewPerspective;
    target.palette = source.palette;
    // Bytes per pixel, not bits; the copy below works on whole bytes and so suits 8, 24 and 32
    // bits alike.
    const int bpp = source.bitsPerPixel / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sx = x, sy = y;
            // For a source 3 wide and 2 high, a quarter turn gives a target 2 wide and 3 high;
            // target (1, 0) reads source (0, 2 - 1 - 1) = (0, 0), so the top left corner lands at
            // the top right.
            if (quarters == 1) {
                sx = y;
                sy = source.height - 1 - x;
            } else if (quarters == 2) {
                sx = source.width - 1 - x;
                sy = source.height - 1 - y;
            } else if (quarters == 3) {
                sx = source.width - 1 - y;
                sy = x;
            }
            std::memcpy(target.Row(y) + x * bpp, source.Row(sy) + sx * bpp, bpp);
        }
    return true;
}

} // namespace

LtUserMemBitmap::LtUserMemBitmap() = default;

LtUserMemBitmap::LtUserMemBitmap(HINSTANCE module, UINT resourceId, LPCTSTR resourceType, int bitsPerPixel)
{
    LoadResourceImage(module, resourceId, resourceType, bitsPerPixel);
}

// These getters answer 0 for a bitmap without pixels, so callers can compare sizes without testing
// for an image first.
int LtUserMemBitmap::GetWidth() const { return HasPixels() ? Handle()->width : 0; }
int LtUserMemBitmap::GetHeight() const { return HasPixels() ? Handle()->height : 0; }
int LtUserMemBitmap::GetBitsPerPixel() const { return HasPixels() ? Handle()->bitsPerPixel : 0; }
int LtUserMemBitmap::GetBytesPerLine() const { return HasPixels() ? Handle()->bytesPerLine : 0; }
int LtUserMemBitmap::GetColourOrder() const { return HasPixels() ? Handle()->colourOrder : 0; }
int LtUserMemBitmap::GetViewPerspective() const { return HasPixels() ? Handle()->viewPerspective : 0; }

// Rows are counted in memory order, not picture order: in a bottom-left bitmap row 0 is the lowest
// line of the picture. The pointer leads straight into the pixels, so writing through it changes a
// referenced handle's picture too.
BYTE* LtUserMemBitmap::GetScanLine(int row) const
{
    return HasPixels() ? Handle()->Row(row) : nullptr;
}

LtBitmapHandle* LtUserMemBitmap::GetHandle() const { return HasPixels() ? Handle() : nullptr; }
std::size_t LtUserMemBitmap::GetBufferLength() const { return HasPixels() ? Handle()->bufferLength : 0; }

// The two outputs are left as they were when there are no pixels.
BOOL LtUserMemBitmap::GetResolution(int& xDpi, int& yDpi) const
{
    if (!HasPixels())
        return FALSE;
    xDpi = Handle()->xResolution;
    yDpi = Handle()->yResolution;
    return TRUE;
}

// Beyond having pixels, the rows must fit the buffer: 50 rows of 300 bytes need a bufferLength of
// at least 15000. Passing FALSE additionally rejects a bitmap that only refers to another handle.
BOOL LtUserMemBitmap::IsValid(BOOL allowReferenced) const
{
    if (!HasPixels())
        return FALSE;
    if (m_referenced && !allowReferenced)
        return FALSE;
    const LtBitmapHandle* h = Handle();
    return h->width > 0 && h->height > 0 && h->bytesPerLine > 0 &&
           static_cast<std::size_t>(h->bytesPerLine) * h->height <= h->bufferLength;
}

// Counts only for pixels the bitmap owns. A referenced bitmap reports success without counting,
// and Unlock mirrors this so that pairs stay balanced.
int LtUserMemBitmap::Lock()
{
    if (m_referenced)
        return 1;
    if (!IsValid(FALSE))
        return 0;
    ++m_lockCount;
    return 1;
}

int LtUserMemBitmap::Unlock()
{
    if (m_referenced)
        return 1;
    if (!IsValid(FALSE))
        return 0;
    // The count stops at zero, so a surplus Unlock still succeeds and cannot make a later Lock
    // come out short.
    if (m_lockCount > 0)
        --m_lockCount;
    return 1;
}

// Returns to the state of a new bitmap as far as pixels go. A referenced handle is merely
// forgotten, its pixels staying with their owner, while the counted source of wrapped pixels is
// released after the pointer to them is gone.
void LtUserMemBitmap::Empty()
{
    m_referenced = nullptr;
    m_own.Clear();
    m_lockCount = 0;
    m_wrappedSource = nullptr;
    m_sharper = nullptr;
}

BOOL LtUserMemBitmap::SetSharperPicture(Kernel::CPtr<LtUserMemBitmap> sharper)
{
    // The old picture goes before the checks, so a refusal cannot leave one that no longer
    // matches. A 16 by 16 bitmap accepts 32 by 32 and nothing else.
    m_sharper = nullptr;
    if (!sharper || !IsValid() || !sharper->IsValid() || sharper->GetWidth() != 2 * GetWidth() ||
        sharper->GetHeight() != 2 * GetHeight())
        return FALSE;
    m_sharper = sharper;
    return TRUE;
}

BOOL LtUserMemBitmap::Create(CSize size, int bitsPerPixel, int colourOrder, int viewPerspective)
{
    Empty();
    if (!m_own.Allocate(size.cx, size.cy, bitsPerPixel))
        return FALSE;
    DescribeOwnPixels(colourOrder, viewPerspective);
    return TRUE;
}

// Gives 8-bit pixels a grey ramp in which index i stands for the colour i, i, i; 128 becomes
// 0x00808080. Other depths get no palette.
void LtUserMemBitmap::DescribeOwnPixels(int colourOrder, int viewPerspective)
{
    m_own.colourOrder = colourOrder;
    m_own.viewPerspective = viewPerspective;
    if (m_own.bitsPerPixel == 8)
        for (DWORD i = 0; i < 256; ++i)
            m_own.palette.push_back(i | (i << 8) | (i << 16));
}

BOOL LtUserMemBitmap::Recreate(CSize size, int bitsPerPixel, int colourOrder, int viewPerspective)
{
    // Pixels of another owner must not be reused as if they were this bitmap's, so those links are
    // cut first. Owned memory is deliberately kept here, unlike in Create, so that Reshape has it
    // to work with.
    if (m_referenced || m_wrappedSource)
        Empty();
    m_lockCount = 0;
    if (!m_own.Reshape(size.cx, size.cy, bitsPerPixel))
        return FALSE;
    DescribeOwnPixels(colourOrder, viewPerspective);
    return TRUE;
}

BOOL LtUserMemBitmap::RecreateLike(const LtUserMemBitmap* source)
{
    if (source == nullptr || source == this || !source->HasPixels())
        return FALSE;
    const LtBitmapHandle* h = source->Handle();
    if (!Recreate(CSize(h->width, h->height), h->bitsPerPixel, h->colourOrder, h->viewPerspective))
        return FALSE;
    // The caller copies pixels in parts by position, which works only if rows and buffer have the
    // same length on both sides. When the layouts differ the bitmap is emptied rather than handed
    // over with rows that do not line up.
    if (m_own.bytesPerLine != h->bytesPerLine || m_own.bufferLength != h->bufferLength) {
        Empty();
        return FALSE;
    }
    try {
        // Replaces the grey ramp that Recreate has just set for 8-bit pixels. If memory runs out
        // the bitmap is emptied, so it never passes for a match with the wrong colours.
        m_own.palette = h->palette;
    } catch (const std::bad_alloc&) {
        Empty();
        return FALSE;
    }
    m_own.hasTransparentColour = h->hasTransparentColour;
    m_own.transparentColour = h->transparentColour;
    m_own.xResolution = h->xResolution;
    m_own.yResolution = h->yResolution;
    m_own.incomplete = h->incomplete;
    return TRUE;
}

BOOL LtUserMemBitmap::CreateFromHandle(const LtBitmapHandle* handle)
{
    // Being given its own current handle counts as success and must leave before Empty, which
    // would destroy the very pixels to be copied. A null handle empties the bitmap and reports
    // FALSE.
    if (!handle || handle == Handle()) {
        if (!handle)
            Empty();
        return handle != nullptr;
    }
    Empty();
    return m_own.CopyFrom(*handle) ? TRUE : FALSE;
}

// The handle must not be the bitmap's own, since Empty clears that before TakeFrom can read it.
// Anything still needed from the old pixels has to be read before this call.
void LtUserMemBitmap::Adopt(LtBitmapHandle& handle)
{
    Empty();
    m_own.TakeFrom(handle);
}

// Nothing is copied or counted: the handle must stay alive as long as it is referred to. Setters
// such as SetPalette and SetTransparentColour then write into that handle, and so change it for
// its owner as well.
BOOL LtUserMemBitmap::ReferenceHandle(LtBitmapHandle* handle)
{
    if (!handle)
        return FALSE;
    Empty();
    m_referenced = handle;
    return TRUE;
}

BOOL LtUserMemBitmap::CopyFrom(const LtUserMemBitmap* source, BOOL shareBits)
{
    if (!source || source == this)
        return source == this;
    if (!source->HasPixels()) {
        Empty();
        return FALSE;
    }
    // Sharing refers to the handle the source itself uses. If the source is already a reference,
    // this one points directly at the same owner, not at the source in between. A later change to
    // that handle shows in both.
    if (shareBits)
        return ReferenceHandle(source->Handle());
    return CreateFromHandle(source->Handle());
}

// A target that owns pixels of the same size, depth and buffer length is written over, which saves
// an allocation; otherwise a new bitmap is made. Callers must use the returned pointer, as it need
// not be the target they passed.
Kernel::CPtr<LtUserMemBitmap> LtUserMemBitmap::Clone(Kernel::CPtr<LtUserMemBitmap> target) const
{
    if (!HasPixels())
        return nullptr;
    const LtBitmapHandle* h = Handle();
    if (target && target.GetPtr() != this && !target->m_referenced && target->GetWidth() == h->width &&
        target->GetHeight() == h->height && target->GetBitsPerPixel() == h->bitsPerPixel &&
        target->GetBufferLength() == h->bufferLength) {
        std::memcpy(target->m_own.data, h->data, h->bufferLength);
        target->m_own.colourOrder = h->colourOrder;
        target->m_own.viewPerspective = h->viewPerspective;
        return target;
    }
    Kernel::CPtr<LtUserMemBitmap> copy(new LtUserMemBitmap);
    if (!copy->CreateFromHandle(h))
        return nullptr;
    return copy;
}

BOOL LtUserMemBitmap::GetAlphaChannel(Kernel::CPtr<LtUserMemBitmap>& target) const
{
    if (!IsValid() || GetBitsPerPixel() != 32)
        return FALSE;
    Kernel::CPtr<LtUserMemBitmap> alpha(new LtUserMemBitmap);
    // With the grey ramp of an 8-bit bitmap, alpha 0 shows as black and 255 as white. Taking over
    // the view perspective keeps row y the same line in both, so rows can be copied by number. The
    // caller's target is replaced only at the end, on success.
    if (!alpha->Create(CSize(GetWidth(), GetHeight()), 8, 1, GetViewPerspective()))
        return FALSE;
    for (int y = 0; y < GetHeight(); ++y) {
        const BYTE* s = GetScanLine(y);
        BYTE* d = alpha->GetScanLine(y);
        for (int x = 0; x < GetWidth(); ++x)
            d[x] = s[x * 4 + 3];
    }
    target = alpha;
    return TRUE;
}

BOOL LtUserMemBitmap::ChangeBitsPerPixel(Kernel::CPtr<LtUserMemBitmap>& target, int bitsPerPixel, int flags,
                                         int paletteFlags, int paletteCount)
{
    // With a null target the conversion happens in this bitmap and target stays null. With another
    // target this bitmap is untouched: a private copy is converted, and target is replaced only if
    // that worked.
    if (!target || target.GetPtr() == this)
        return ChangeBitsPerPixel(bitsPerPixel, flags, paletteFlags, paletteCount);
    if (!IsValid())
        return FALSE;
    Kernel::CPtr<LtUserMemBitmap> result(new LtUserMemBitmap);
    if (!result->CreateFromHandle(Handle()) || !result->ChangeBitsPerPixel(bitsPerPixel, flags))
        return FALSE;
    target = result;
    return TRUE;
}

BOOL LtUserMemBitmap::ChangeBitsPerPixel(int bitsPerPixel, int flags, int, int)
{
    if (!IsValid())
        return FALSE;
    if (bitsPerPixel == GetBitsPerPixel() && bitsPerPixel > 8 && (flags & CRF_QUALITY) && GetColourOrder() == 1)
        return TRUE;
    if (bitsPerPixel == GetBitsPerPixel())
        return TRUE;
    LtBitmapHandle converted;
    if (!ConvertDepth(*Handle(), converted, bitsPerPixel))
        return FALSE;
    Adopt(converted);
    return TRUE;
}

BOOL LtUserMemBitmap::Resize(int width, int height, int flags)
{
    if (!IsValid())
        return FALSE;
    if (width == GetWidth() && height == GetHeight())
        return TRUE;
    LtBitmapHandle source;
    LtBitmapHandle resized;
    const LtBitmapHandle* from = Handle();
    // Palette indices are not colours and averaging them would give unrelated ones, so 8-bit
    // pictures are widened first. They come out of a resize with more than 8 bits.
    if (from->bitsPerPixel == 8) {
        if (!ConvertDepth(*from, source, 24))
            return FALSE;
        from = &source;
    }
    if (!Imaging::Resample(*from, resized, width, height, (flags & CRF_QUALITY) != 0))
        return FALSE;
    // Read from the old handle, which Adopt is about to drop.
    resized.hasTransparentColour = Handle()->hasTransparentColour;
    resized.transparentColour = Handle()->transparentColour;
    Adopt(resized);
    return TRUE;
}

BOOL LtUserMemBitmap::Rotate(int angle, int, COLORREF)
{
    if (!IsValid())
        return FALSE;
    if (angle % 9000 != 0)
        return FALSE;
    // Positive angles turn counter-clockwise as the picture is seen.
    int quarters = ((-angle / 9000) % 4 + 4) % 4;
    if (quarters == 0)
        return TRUE;
    // In a bottom-up bitmap the memory rows are the mirror image of the picture, so a clockwise
    // turn in memory looks counter-clockwise. One and three quarters therefore change places; a
    // half turn is the same both ways.
    if (GetViewPerspective() == Imaging::kBottomLeft && quarters % 2)
        quarters = 4 - quarters;
    LtBitmapHandle turned;
    if (!TurnQuarters(*Handle(), turned, quarters))
        return FALSE;
    Adopt(turned);
    return TRUE;
}

BOOL LtUserMemBitmap::ChangeViewPerspective(Kernel::CPtr<LtUserMemBitmap>& target, int perspective)
{
    if (!IsValid())
        return FALSE;
    // As in ChangeBitsPerPixel, a null target means this bitmap. Only a separate target needs a
    // copy when the perspective is already the wanted one; in place there is then nothing to do.
    const bool inPlace = !target || target.GetPtr() == this;
    if (inPlace && GetViewPerspective() == perspective)
        return TRUE;
    if (perspective != Imaging::kTopLeft && perspective != Imaging::kBottomLeft)
        return FALSE;
    LtBitmapHandle flipped;
    if (GetViewPerspective() == perspective ? !flipped.CopyFrom(*Handle())
                                            : !FlipRows(*Handle(), flipped, perspective))
        return FALSE;
    if (inPlace) {
        Adopt(flipped);
        return TRUE;
    }
    Kernel::CPtr<LtUserMemBitmap> result(new LtUserMemBitmap);
    result->Adopt(flipped);
    target = result;
    return TRUE;
}

BOOL LtUserMemBitmap::HasTransparentColour() const
{
    return IsValid() && Handle()->hasTransparentColour ? TRUE : FALSE;
}

// Returns 0 when the bitmap is not valid, which is also the value of black; HasTransparentColour
// tells whether a colour is set.
COLORREF LtUserMemBitmap::GetTransparentColour() const
{
    return IsValid() ? Handle()->transparentColour : 0;
}

void LtUserMemBitmap::SetTransparentColour(BOOL has, COLORREF colour)
{
    if (!HasPixels())
        return;
    Handle()->hasTransparentColour = has != FALSE;
    Handle()->transparentColour = colour;
}

// The pointer leads into the palette's own storage and holds only until the palette or the pixels
// are replaced.
const DWORD* LtUserMemBitmap::GetPalette() const
{
    return IsValid() && !Handle()->palette.empty() ? Handle()->palette.data() : nullptr;
}

int LtUserMemBitmap::GetColourCount() const
{
    return IsValid() ? static_cast<int>(Handle()->palette.size()) : 0;
}

BOOL LtUserMemBitmap::SetPalette(const DWORD* entries, int count)
{
    // A count of 0 clears the palette and may come with null entries. More than 256 entries could
    // not be reached by an 8-bit index.
    if (!HasPixels() || count < 0 || count > 256 || (count && !entries))
        return FALSE;
    Handle()->palette.assign(entries, entries + count);
    return TRUE;
}

BOOL LtUserMemBitmap::LoadFromMemory(const BYTE* bytes, std::size_t length)
{
    Imaging::DecodeRequest request;
    // Only the first page of a file with several is asked for. If decoding yields none, the bitmap
    // keeps what it held.
    request.pages = {0};
    std::vector<Imaging::Page> pages = Imaging::DecodeRaster(bytes, length, request);
    if (pages.empty())
        return FALSE;
    Adopt(*pages.front());
    return TRUE;
}

CSize LtUserMemBitmap::ReadDeclaredSize(const BYTE* bytes, std::size_t length)
{
    Imaging::RasterFileInfo info;
    if (!Imaging::ReadRasterInfo(bytes, length, info) || info.width <= 0 || info.height <= 0)
        return CSize(0, 0);
    return CSize(info.width, info.height);
}

BOOL LtUserMemBitmap::IsDeclaredWithin(const BYTE* bytes, std::size_t length, CSize largest)
{
    const CSize size = ReadDeclaredSize(bytes, length);
    // A failed read gives (0, 0), which the test for a positive width turns into FALSE; without
    // it, unreadable bytes would count as small enough.
    return size.cx > 0 && size.cx <= largest.cx && size.cy <= largest.cy ? TRUE : FALSE;
}

BOOL LtUserMemBitmap::EncodeFile(int format, int bitsPerPixel, int qualityFactor, std::vector<BYTE>& out,
                                 int flags, std::size_t metaDataRoom) const
{
    out.clear();
    if (!IsValid())
        return FALSE;
    const LtBitmapHandle* source = Handle();
    LtBitmapHandle converted;
    // The bitmap itself is never changed; a converted copy is encoded instead. An 8-bit picture is
    // written with 24 bits when 0 or 8 is asked for, while asking for 8 bits from a deeper picture
    // fails in ConvertDepth.
    if (bitsPerPixel != 0 && bitsPerPixel != source->bitsPerPixel) {
        if (!ConvertDepth(*source, converted, bitsPerPixel))
            return FALSE;
        source = &converted;
    } else if (source->bitsPerPixel == 8) {
        if (!ConvertDepth(*source, converted, 24))
            return FALSE;
        source = &converted;
    }
    // Zero or less selects 80; values above 100 are cut to 100.
    const int quality = qualityFactor > 0 ? std::clamp(qualityFactor, 1, 100) : 80;
    if (std::find(std::begin(FILE_JPEG_CODES), std::end(FILE_JPEG_CODES), format) != std::end(FILE_JPEG_CODES))
        format = FILE_JPEG;
    // The codecs keep their state per call, so encodes on several threads run side by side and
    // none waits for another's.
    const Imaging::PngCompression compression = (flags & SAVEFILE_INTERMEDIATE) != 0
                                                    ? Imaging::PngCompression::Intermediate
                                                    : Imaging::PngCompression::Distributed;
    return Imaging::EncodeRaster(*source, format, quality, out, compression, metaDataRoom) ? TRUE : FALSE;
}

namespace {

BOOL WriteEncoded(const char* path, const std::vector<BYTE>& bytes)
{
    // The view carries its length, so zero bytes within the encoded data do not end it.
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return AtomicFile::Replace(path, view) == 0 ? TRUE : FALSE;
}

} // namespace

BOOL LtUserMemBitmap::SaveFile(const char* path, int format, int bitsPerPixel, int qualityFactor, int flags)
{
    std::vector<BYTE> bytes;
    // The order matters: the file at path is replaced only after encoding has succeeded, so a
    // picture that cannot be encoded leaves an existing file alone.
    return path && EncodeFile(format, bitsPerPixel, qualityFactor, bytes, flags) && WriteEncoded(path, bytes);
}

std::shared_ptr<std::vector<BYTE>> LtUserMemBitmap::CreateCommonBitmap() const
{
    if (!IsValid())
        return nullptr;
    const LtBitmapHandle* source = Handle();
    LtBitmapHandle converted;
    if (source->bitsPerPixel == 8) {
        if (!ConvertDepth(*source, converted, 24))
            return nullptr;
        source = &converted;
    }
    auto picture = std::make_shared<std::vector<BYTE>>();
    if (!Imaging::EncodePng(*source, *picture))
        return nullptr;
    return picture;
}

namespace {

// The toolkit's factor runs from 2 (best) to 255 (smallest); SaveFile takes 1..100.
int QualityOfFactor(int qualityFactor)
{
    // Turns the scale round: 2 gives 100, 128 gives 100 - 126 * 99 / 253 = 51, and 255 gives 1. A
    // factor of 1 counts as 2. Zero or less is passed on as 0, for which EncodeFile picks its
    // default.
    return qualityFactor > 0 ? 100 - (std::clamp(qualityFactor, 2, 255) - 2) * 99 / 253 : 0;
}

} // namespace

int LtUserMemBitmap::SaveFileWithOptions(const char* path, int format, int bitsPerPixel, int qualityFactor, int flags,
                                         int, int, const SaveFileOption* options)
{
    const std::size_t room = options != nullptr ? options->metaDataRoom : 0;
    std::vector<BYTE> bytes;
    return path && EncodeFile(format, bitsPerPixel, QualityOfFactor(qualityFactor), bytes, flags, room) &&
                   WriteEncoded(path, bytes)
               ? 1
               : 0;
}

int LtUserMemBitmap::EncodeFileWithOptions(int format, int bitsPerPixel, int qualityFactor, std::vector<BYTE>& out) const
{
    return EncodeFile(format, bitsPerPixel, QualityOfFactor(qualityFactor), out) ? 1 : 0;
}

bool FindResourceBytes(HINSTANCE module, UINT resourceId, LPCTSTR resourceType, const BYTE*& bytes,
                       std::size_t& length)
{
    const HRSRC resource = FindResource(module, MAKEINTRESOURCE(resourceId), resourceType);
    const HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
    // A failure at any step ends in a null pointer and a length of 0, so both outputs are set
    // whatever the result.
    bytes = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
    length = bytes ? SizeofResource(module, resource) : 0;
    return bytes != nullptr;
}

CString SharperResourceType(const CString& resourceType)
{
    return resourceType + u"@2x";
}

int LtUserMemBitmap::LoadResourceImage(HINSTANCE module, UINT resourceId, LPCTSTR resourceType, int bitsPerPixel)
{
    const BYTE* bytes = nullptr;
    std::size_t length = 0;
    if (!FindResourceBytes(module, resourceId, resourceType, bytes, length) || !LoadFromMemory(bytes, length))
        return 0;
    // A picture that cannot be brought to the requested depth is dropped, so a caller never gets
    // one of a different depth. By contrast, when nothing could be loaded at all, the earlier
    // contents remain.
    if (bitsPerPixel > 0 && bitsPerPixel != GetBitsPerPixel() && !ChangeBitsPerPixel(bitsPerPixel, CRF_QUALITY)) {
        Empty();
        return 0;
    }
    // The picture the resources keep at twice the size beside it, for screens of twice the density.
    if (!IS_INTRESOURCE(resourceType)) {
        const CString sharperType = SharperResourceType(resourceType);
        Kernel::CPtr<LtUserMemBitmap> sharper(new LtUserMemBitmap);
        if (FindResourceBytes(module, resourceId, sharperType, bytes, length) && sharper->LoadFromMemory(bytes, length) &&
            sharper->ChangeBitsPerPixel(GetBitsPerPixel(), CRF_QUALITY))
            SetSharperPicture(sharper);
    }
    return 1;
}

HGLOBAL LtUserMemBitmap::ExportDIB() const
{
    if (!IsValid())
        return nullptr;
    const LtBitmapHandle* h = Handle();
    const std::size_t colours = h->bitsPerPixel <= 8 ? h->palette.size() : 0;
    // The block is a 40-byte header, four bytes per colour, then the rows. It starts out zeroed,
    // so header fields not written below stay 0, including the compression field, where 0 means
    // plain pixels.
    const std::size_t headerBytes = 40 + colours * 4;
    std::vector<BYTE> block(headerBytes + h->bufferLength, 0);
    // Writes the lowest byte first, as the format demands, whatever the byte order or alignment of
    // the machine.
    auto put = [&block](std::size_t at, DWORD value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            block[at + i] = static_cast<BYTE>(value >> (8 * i));
    };
    put(0, 40, 4);
    put(4, static_cast<DWORD>(h->width), 4);
    // A positive height is what marks the rows as running bottom-up, so it has to agree with the
    // row order written below.
    put(8, static_cast<DWORD>(h->height), 4);
    put(12, 1, 2);
    put(14, static_cast<DWORD>(h->bitsPerPixel), 2);
    put(20, static_cast<DWORD>(h->bufferLength), 4);
    put(24, 3780, 4);  // 96 dots per inch, in dots per metre
    put(28, 3780, 4);
    put(32, static_cast<DWORD>(colours), 4);
    for (std::size_t i = 0; i < colours; ++i)
        put(40 + i * 4, h->palette[i], 4);
    // DIB rows run from the bottom of the picture up.
    for (int row = 0; row < h->height; ++row) {
        // Bottom-left pixels are already in that order and are copied straight; otherwise, with a
        // height of 3, block row 0 takes source row 2.
        const int source = h->viewPerspective == Imaging::kBottomLeft ? row : h->height - 1 - row;
        std::memcpy(block.data() + headerBytes + static_cast<std::size_t>(row) * h->bytesPerLine, h->Row(source),
                    h->bytesPerLine);
    }
    return GlobalAllocCopy(block.data(), block.size());
}

namespace {

UINT ReleaseHeldBitmap(LPVOID held)
{
    // Deleting the heap-held pointer gives up its reference on this thread, and the bitmap goes
    // with it if that was the last one.
    delete static_cast<LtUserMemBitmapPtr*>(held);
    return 0;
}

// Pictures smaller than this go where they are.
constexpr std::size_t kReleaseElsewhereBytes = std::size_t(8) << 20;

} // namespace

void ReleaseElsewhere(LtUserMemBitmapPtr& bitmap)
{
    // With other holders left, letting go frees no pixels, so a thread would gain nothing. The
    // limit is 8 << 20 = 8388608 bytes: a 2000 by 1500 picture at 32 bits takes 12000000 and goes
    // to the thread.
    if (!bitmap || bitmap->GetRefCount() > 1 || bitmap->GetBufferLength() < kReleaseElsewhereBytes) {
        bitmap = nullptr;
        return;
    }
    // The reference travels in a small heap object because the thread may outlast this call.
    // Exactly one side deletes it: the thread once started, or this function when no thread could
    // be started.
    auto* held = new LtUserMemBitmapPtr(std::move(bitmap));
    if (!AfxBeginThread(ReleaseHeldBitmap, held, THREAD_PRIORITY_BELOW_NORMAL))
        delete held;
}
