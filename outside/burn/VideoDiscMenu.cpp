/*
 * Draws the chapter menu of a DVD: a grid of poster frames with titles, and a second picture of
 * the same size that holds only the buttons' frames. ReadPosterFrames supplies one frame for each
 * chapter time, and BuildMenuPage lays them out and records the button rectangles in the same
 * order. Posters, titles and buttons are matched by index alone, so callers must keep their lists
 * in chapter order.
 */
#include "outside/burn/VideoDiscMenu.h"

#include "platform/imaging/RasterBitmap.h"
#include "platform/imaging/TextRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VideoDiscMenu {

namespace {

constexpr std::uint32_t kBackground = 0xFF202838;
constexpr std::uint32_t kHighlight = 0xFFFFD040;
// Serves as the thickness of a button's frame and as the spacing around the poster, so changing it
// moves the layout too.
constexpr int kFrameWidth = 4;
constexpr const char* kFontFamily = "Arial";

// Nearest-neighbour scaling of the poster into its place on the page.
void DrawPoster(std::vector<std::uint32_t>& page, int pageWidth, const Media::VideoFrame& poster, const CRect& place)
{
    if (poster.width <= 0 || poster.height <= 0 || place.IsRectEmpty())
        return;
    for (int y = place.top; y < place.bottom; ++y) {
        // The product is formed in 64 bits so that it cannot overflow. The offset is less than the
        // height of the place, so the result stays below the poster's height: with 576 rows shown
        // in 130, the last offset 129 reads row 571.
        const int sourceY = static_cast<int>(static_cast<long long>(y - place.top) * poster.height / place.Height());
        for (int x = place.left; x < place.right; ++x) {
            const int sourceX = static_cast<int>(static_cast<long long>(x - place.left) * poster.width / place.Width());
            // Nothing is clipped here, unlike in FrameRect, so the place must lie wholly on the
            // page.
            page[static_cast<std::size_t>(y) * pageWidth + x] =
                0xFF000000 | poster.pixels[static_cast<std::size_t>(sourceY) * poster.width + sourceX];
        }
    }
}

void FrameRect(std::vector<std::uint32_t>& page, int pageWidth, int pageHeight, const CRect& area, std::uint32_t colour)
{
    // Only the loops are clipped to the page. The thickness is measured from the unclipped area,
    // so a side that lies off the page is not drawn again at the page's edge.
    for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(pageHeight, static_cast<int>(area.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(pageWidth, static_cast<int>(area.right));
             ++x)
            if (x - area.left < kFrameWidth || area.right - 1 - x < kFrameWidth || y - area.top < kFrameWidth ||
                area.bottom - 1 - y < kFrameWidth)
                page[static_cast<std::size_t>(y) * pageWidth + x] = colour;
}

// The title cut with an ellipsis to the width.
std::u16string Fitted(const CString& title, double pixelSize, double width)
{
    std::u16string text = title.Str();
    Imaging::TextExtent extent;
    // A title that cannot be measured is returned whole.
    if (!Imaging::MeasureText(text, kFontFamily, pixelSize, extent) || extent.width <= width)
        return text;
    // Drops one character at a time until the rest fits together with the ellipsis. If nothing
    // fits, the ellipsis stands alone.
    while (!text.empty()) {
        text.pop_back();
        if (Imaging::MeasureText(text + u"\u2026", kFontFamily, pixelSize, extent) && extent.width <= width)
            break;
    }
    return text + u"\u2026";
}

void DrawTitle(std::vector<std::uint32_t>& page, int pageWidth, int pageHeight, const CString& title, const CRect& line)
{
    Imaging::LtBitmapHandle bitmap;
    if (title.IsEmpty() || !bitmap.Allocate(pageWidth, pageHeight, 32))
        return;
    // The page is copied into a bitmap as one block and back again after drawing, so both must
    // have the same size and row layout.
    std::memcpy(bitmap.data, page.data(), page.size() * 4);
    const double pixelSize = line.Height() * 0.8;
    const std::u16string text = Fitted(title, pixelSize, line.Width());
    Imaging::TextExtent extent;
    Imaging::MeasureText(text, kFontFamily, pixelSize, extent);
    const double left = line.left + std::max(0.0, (line.Width() - extent.width) / 2);
    Imaging::DrawText(bitmap, text, kFontFamily, pixelSize, left, (line.top + line.bottom) / 2.0, RGB(255, 255, 255),
                      255);
    std::memcpy(page.data(), bitmap.data, page.size() * 4);
    // Makes every pixel opaque again, whatever the drawing left in the alpha byte.
    for (std::uint32_t& pixel : page)
        pixel |= 0xFF000000;
}

} // namespace

std::vector<Media::VideoFrame> ReadPosterFrames(const CString& movie, const std::vector<double>& seconds)
{
    std::vector<Media::VideoFrame> posters;
    Media::MediaReader reader;
    const bool open = reader.Open(movie.ToUtf8());
    for (double at : seconds) {
        const Media::VideoFrame* frame = open ? reader.VideoFrameAt(at) : nullptr;
        if (frame) {
            posters.push_back(*frame);
            continue;
        }
        // A missing frame becomes a black one instead of being skipped, since dropping it would
        // shift later posters onto the wrong chapters. If the movie does not open, one black pixel
        // is enough, as DrawPoster scales it up.
        Media::VideoFrame black;
        black.width = std::max(1, open ? reader.VideoWidth() : 1);
        black.height = std::max(1, open ? reader.VideoHeight() : 1);
        black.pixels.assign(static_cast<std::size_t>(black.width) * black.height, 0xFF000000);
        posters.push_back(std::move(black));
    }
    return posters;
}

VideoDiscAuthoring::MenuPage BuildMenuPage(int width, int height, const std::vector<Media::VideoFrame>& posters,
                                           const std::vector<CString>& titles)
{
    VideoDiscAuthoring::MenuPage page;
    page.width = width;
    page.height = height;
    page.picture.assign(static_cast<std::size_t>(width) * height, kBackground);
    page.highlight.assign(page.picture.size(), 0);
    const int count = static_cast<int>(posters.size());
    // Without posters the page is plain background with no buttons, which MakeDvdFolder takes as
    // no menu.
    if (count == 0 || width <= 0 || height <= 0)
        return page;
    // A television shows the middle of the frame: keep to the inner four fifths.
    const CRect safe(width / 10, height / 10, width - width / 10, height - height / 10);
    // The grid is as near to square as the count allows: 5 posters give 3 columns, the square root
    // 2.24 rounded up, and 2 rows.
    const int columns = std::min(count, std::max(1, static_cast<int>(std::ceil(std::sqrt(count)))));
    const int rows = (count + columns - 1) / columns;
    const int cellWidth = safe.Width() / columns;
    const int cellHeight = safe.Height() / rows;
    const int titleHeight = std::max(12, std::min(cellHeight / 5, height / 18));
    for (int i = 0; i < count; ++i) {
        const CRect cell(safe.left + (i % columns) * cellWidth, safe.top + (i / columns) * cellHeight,
                         safe.left + (i % columns + 1) * cellWidth, safe.top + (i / columns + 1) * cellHeight);
        // The poster keeps the frame's proportions inside the cell, above its title.
        const int roomWidth = cellWidth * 85 / 100;
        // Three frame widths stay free: one above the poster, one between poster and title, and
        // one below the title. On a 720 by 576 page with 5 posters, a cell is 192 by 231 and the
        // title 32 high, which leaves 187 rows; the poster becomes 163 by 130.
        const int roomHeight = cellHeight - titleHeight - 3 * kFrameWidth;
        int posterWidth = roomWidth;
        int posterHeight = posterWidth * height / width;
        if (posterHeight > roomHeight) {
            posterHeight = std::max(1, roomHeight);
            posterWidth = posterHeight * width / height;
        }
        const int left = static_cast<int>(cell.left) + (cellWidth - posterWidth) / 2;
        const int top = static_cast<int>(cell.top) + kFrameWidth;
        const CRect place(left, top, left + posterWidth, top + posterHeight);
        DrawPoster(page.picture, width, posters[static_cast<std::size_t>(i)], place);
        // The button is one frame width larger than the poster on each side, so the highlight
        // surrounds the picture without covering it.
        const CRect button(place.left - kFrameWidth, place.top - kFrameWidth, place.right + kFrameWidth,
                           place.bottom + kFrameWidth);
        FrameRect(page.highlight, width, height, button, kHighlight);
        page.buttons.push_back(button);
        const CRect line(cell.left, place.bottom + kFrameWidth, cell.right, place.bottom + kFrameWidth + titleHeight);
        DrawTitle(page.picture, width, height,
                  static_cast<std::size_t>(i) < titles.size() ? titles[static_cast<std::size_t>(i)] : CString(), line);
    }
    return page;
}

} // namespace VideoDiscMenu
