// GIF frames over giflib: each frame is composed onto the logical screen as a player shows it.
#include "platform/imaging/RasterFile.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>

namespace Imaging {
namespace {

// Reads GIF data from memory through giflib, either counting frames for file information or
// decoding them into 32-bit pages. Both paths open a reader over the caller's bytes and walk the
// records in file order until the terminator, an error or the page limit. Decoding draws each
// frame onto one shared canvas, copies the canvas out if that frame is wanted, then applies the
// frame's disposal, so the next frame starts from what this one left behind. Graphic control
// values come in an extension ahead of their image and are held until that image arrives.
struct MemoryStream {
    const BYTE* bytes;
    std::size_t length;
    std::size_t position = 0;
};

int ReadProc(GifFileType* gif, GifByteType* buffer, int size)
{
    auto* stream = static_cast<MemoryStream*>(gif->UserData);
    if (size <= 0 || stream->position >= stream->length)
        return 0;
    // The count is cut to what is left, so a request that crosses the end gets a short read, which
    // giflib takes as a failure.
    const std::size_t count = std::min(static_cast<std::size_t>(size), stream->length - stream->position);
    std::memcpy(buffer, stream->bytes + stream->position, count);
    stream->position += count;
    return static_cast<int>(count);
}

// giflib keeps the address of the stream member as its user data, so an object of this type has to
// stay where it was built for as long as gif is open. The bytes are borrowed and must outlive it.
struct Gif {
    MemoryStream stream;
    GifFileType* gif = nullptr;
    Gif(const BYTE* bytes, std::size_t length) : stream{bytes, length}
    {
        int error = 0;
        gif = DGifOpen(&stream, ReadProc, &error);
    }
    ~Gif()
    {
        if (gif) {
            int error = 0;
            DGifCloseFile(gif, &error);
        }
    }
};

// Frame placement and its graphic control values.
struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    int transparentIndex = -1;
    int disposal = 0;
};

bool SkipExtension(GifFileType* gif, int& transparentIndex, int& disposal)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    // The first byte of a block is its length and the data starts at block[1], so the length of at
    // least 4 covers the read of block[4].
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        // With a packed byte of 9 (binary 1001), the shift and mask give disposal 2, and the set
        // low bit makes block[4] the transparent index.
        disposal = (block[1] >> 2) & 7;
        transparentIndex = (block[1] & 1) ? block[4] : -1;
    }
    // The remaining sub-blocks have to be read to their end, or the next record type would be
    // taken from the middle of this extension.
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    return true;
}

// Steps over the compressed blocks without decompressing them, so a frame passed here may still
// fail in ReadIndices.
bool SkipImageData(GifFileType* gif)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
        return false;
    while (block)
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
            return false;
    return true;
}

// Reads one frame's indices into a row-ordered buffer; false when the data ends early, with
// the rows read so far kept.
bool ReadIndices(GifFileType* gif, const Frame& frame, std::vector<GifByteType>& indices)
{
    // The zero fill also clears the previous frame's contents, as the caller reuses the buffer.
    // Rows that are not reached keep index 0.
    indices.assign(static_cast<std::size_t>(frame.width) * frame.height, 0);
    std::vector<int> rows;
    if (gif->Image.Interlace) {
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        // Interlaced rows arrive in four passes. For a height of 10 the order is 0, 8, then 4,
        // then 2, 6, then 1, 3, 5, 7, 9.
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < frame.height; y += kStep[pass])
                rows.push_back(y);
    } else {
        for (int y = 0; y < frame.height; ++y)
            rows.push_back(y);
    }
    for (int y : rows)
        if (DGifGetLine(gif, indices.data() + static_cast<std::size_t>(y) * frame.width, frame.width) == GIF_ERROR)
            return false;
    return true;
}

void DrawFrame(LtBitmapHandle& canvas, const Frame& frame, const std::vector<GifByteType>& indices,
               const ColorMapObject* map)
{
    for (int y = 0; y < frame.height; ++y) {
        const int cy = frame.top + y;
        if (cy < 0 || cy >= canvas.height)
            continue;
        for (int x = 0; x < frame.width; ++x) {
            const int cx = frame.left + x;
            const int index = indices[static_cast<std::size_t>(y) * frame.width + x];
            // Skipped pixels keep what earlier frames drew. A transparentIndex of -1 matches no
            // index, and the test against ColorCount keeps the lookup inside a short colour map.
            if (cx < 0 || cx >= canvas.width || index == frame.transparentIndex || index >= map->ColorCount)
                continue;
            BYTE* pixel = canvas.Row(cy) + cx * 4;
            const GifColorType& colour = map->Colors[index];
            pixel[0] = colour.Blue;
            pixel[1] = colour.Green;
            pixel[2] = colour.Red;
            pixel[3] = 255;
        }
    }
}

// Sets the part of the frame that lies on the canvas to zero in all four channels, which is
// transparent, not the file's background colour.
void ClearArea(LtBitmapHandle& canvas, const Frame& frame)
{
    const int left = std::max(0, frame.left), right = std::min(canvas.width, frame.left + frame.width);
    const int top = std::max(0, frame.top), bottom = std::min(canvas.height, frame.top + frame.height);
    // The left < right test matters for a frame wholly beside the canvas: a negative width would
    // turn into a huge size in the memset call.
    for (int y = top; y < bottom && left < right; ++y)
        std::memset(canvas.Row(y) + left * 4, 0, static_cast<std::size_t>(right - left) * 4);
}

} // namespace

namespace Detail {

bool GifInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    Gif file(bytes, length);
    if (!file.gif || !IsAcceptableSize(file.gif->SWidth, file.gif->SHeight))
        return false;
    int frames = 0;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    int transparent = -1, disposal = 0;
    // An error ends the walk but keeps the count so far, so a file cut off after its third frame
    // still reports three.
    while (frames < kMaxPages && DGifGetRecordType(file.gif, &record) != GIF_ERROR && record != TERMINATE_RECORD_TYPE) {
        if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(file.gif) == GIF_ERROR || !SkipImageData(file.gif))
                break;
            ++frames;
        } else if (record == EXTENSION_RECORD_TYPE) {
            if (!SkipExtension(file.gif, transparent, disposal))
                break;
        }
    }
    if (frames == 0)
        return false;
    info.format = kFormatGif;
    info.width = file.gif->SWidth;
    info.height = file.gif->SHeight;
    info.bitsPerPixel = 8;
    info.pageCount = frames;
    return true;
}

std::vector<Page> DecodeGif(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    std::vector<Page> pages;
    Gif file(bytes, length);
    if (!file.gif)
        return pages;
    if (!IsAcceptableSize(file.gif->SWidth, file.gif->SHeight))
        return pages;
    // The canvas is made at the first frame: a screen description alone claims any size.
    LtBitmapHandle canvas;
    // Frames kept in all stay within the pixel limit of one picture.
    std::int64_t budget = kMaxPixels;
    Frame pending;
    LtBitmapHandle previous;
    std::vector<GifByteType> indices;
    int index = 0;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (index < kMaxPages && DGifGetRecordType(file.gif, &record) != GIF_ERROR && record != TERMINATE_RECORD_TYPE) {
        // Cancelling drops the pages already decoded too, whereas damaged data further down only
        // ends the loop and returns them.
        if (IsCancelled(request))
            return {};
        if (record == EXTENSION_RECORD_TYPE) {
            if (!SkipExtension(file.gif, pending.transparentIndex, pending.disposal))
                break;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(file.gif) == GIF_ERROR)
            break;
        // Control values apply to one image only, so they are taken over here and reset before the
        // next extension is read.
        Frame frame = pending;
        pending = Frame{};
        frame.left = file.gif->Image.Left;
        frame.top = file.gif->Image.Top;
        frame.width = file.gif->Image.Width;
        frame.height = file.gif->Image.Height;
        // A frame's own colour map takes precedence over the one shared by the whole file.
        const ColorMapObject* map = file.gif->Image.ColorMap ? file.gif->Image.ColorMap : file.gif->SColorMap;
        if (!map || !IsAcceptableSize(frame.width, frame.height))
            break;
        if (!canvas.data && !canvas.Allocate(file.gif->SWidth, file.gif->SHeight, 32))
            break;
        // Disposal 3 puts back what was there before the frame, so the copy has to be made before
        // DrawFrame changes the canvas.
        if (frame.disposal == 3 && !previous.CopyFrom(canvas))
            break;
        const bool complete = ReadIndices(file.gif, frame, indices);
        DrawFrame(canvas, frame, indices, map);
        // Frames that are not wanted have still been drawn by now, because later ones build on
        // them.
        if (IsWanted(request, index)) {
            budget -= std::int64_t{canvas.width} * canvas.height;
            auto page = std::make_unique<LtBitmapHandle>();
            if (budget < 0 || !page->CopyFrom(canvas))
                break;
            pages.push_back(std::move(page));
        }
        ++index;
        if (!complete)
            break;
        // Disposal comes after the page is copied, so the page shows the frame itself and only the
        // following frames see the cleared or restored area.
        if (frame.disposal == 2)
            ClearArea(canvas, frame);
        else if (frame.disposal == 3)
            canvas.TakeFrom(previous);
    }
    return pages;
}

} // namespace Detail

} // namespace Imaging
