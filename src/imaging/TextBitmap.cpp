#include "src/imaging/TextBitmap.h"

#include "platform/imaging/TextRaster.h"
#include "src/imaging/BitmapFill.h"
#include "outside/kernel/PixelMath.h"

#include <algorithm>

namespace {

// Point sizes are at the screen's 96 dots per inch.
double PixelSize(int pointSize) { return pointSize * 96.0 / 72.0; }

enum class Crop { None, Columns, Rows, Bounds, Glyph };

// Measures, draws at half as wide again as the text, crops and copies into the result.
void Render(COLORREF colour, BYTE opacity, const std::u16string& text, int pointSize, const CString& faceName,
            Crop crop, int minimumWidth, Kernel::CPtr<LtUserMemBitmap>& result)
{
    const std::string family = faceName.ToUtf8();
    const double pixels = PixelSize(pointSize);
    Imaging::TextExtent extent;
    if (!Imaging::MeasureText(text, family, pixels, extent))
        return;
    const int height = RoundToInt(extent.height);
    int width = RoundToInt(extent.width);
    width += RoundToInt(width * 0.5);
    Kernel::CPtr<LtUserMemBitmap> drawn(new LtUserMemBitmap);
    if (width <= 0 || height <= 0 || !drawn->Create(CSize(width, height), 32, 1, 1)) {
        result = new LtUserMemBitmap;
        return;
    }
    Imaging::DrawText(*drawn->GetHandle(), text, family, pixels, 0.0, height / 2, colour, opacity);
    CRect area(0, 0, width, height);
    switch (crop) {
    case Crop::None: break;
    case Crop::Columns: GetAlphaColumns32(drawn, area); break;
    case Crop::Rows: GetAlphaRows32(drawn, area); break;
    case Crop::Bounds: GetAlphaBounds32(drawn, area); break;
    case Crop::Glyph:
        GetAlphaColumns32(drawn, area);
        // The minimum is the glyph's own width, counted from its first column with ink, so that
        // a glyph with a left bearing still advances a text by at least that much.
        area.right = std::min(std::max(static_cast<int>(area.right), static_cast<int>(area.left) + minimumWidth), width);
        break;
    }
    Kernel::CPtr<LtUserMemBitmap> cropped(new LtUserMemBitmap);
    if (area.Width() > 0 && area.Height() > 0 && cropped->Create(CSize(area.Width(), area.Height()), 32, 1, 1))
        CopyBitmapRect(cropped, CRect(0, 0, area.Width(), area.Height()), drawn, area);
    result = cropped;
}

} // namespace

int RenderTextBitmap(COLORREF colour, BYTE opacity, const CString& text, int pointSize, const CString& faceName,
                     BOOL cropHorizontally, BOOL cropVertically, Kernel::CPtr<LtUserMemBitmap>& result)
{
    Crop crop = Crop::None;
    if (cropHorizontally && cropVertically)
        crop = Crop::Bounds;
    else if (cropHorizontally)
        crop = Crop::Columns;
    else if (cropVertically)
        crop = Crop::Rows;
    Render(colour, opacity, text.Str(), pointSize, faceName, crop, 0, result);
    return 1;
}

int RenderGlyphBitmap(COLORREF colour, BYTE opacity, WCHAR character, int pointSize, const CString& faceName,
                      int minimumWidth, Kernel::CPtr<LtUserMemBitmap>& result)
{
    Render(colour, opacity, std::u16string(1, character), pointSize, faceName, Crop::Glyph, minimumWidth, result);
    return 1;
}
