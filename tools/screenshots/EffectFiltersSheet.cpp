/*
 * Draws a grid with one row for each photo and one column for each filter, then saves it as a
 * single PNG. Filters supplies factories, and SaveEffectFiltersSheet calls each one anew for every
 * photo, so no filter object is used twice. Any missing photo or failing filter keeps the whole
 * sheet from being written.
 */
#include "tools/screenshots/EffectFiltersSheet.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CString.h"
#include "platform/imaging/RasterFile.h"
#include "src/drawengine/CBlackAndWhiteFilmParams.h"
#include "src/drawengine/CBlemishRemovalParams.h"
#include "src/drawengine/CComicBookParams.h"
#include "src/drawengine/CFindAllEdgesFilter.h"
#include "outside/raster/CGrayscaleFilter.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CStainedGlassParams.h"
#include "src/drawengine/LockedLTB.h"
#include "tests/support/TestFolder.h"
#include "tools/screenshots/PhotoTile.h"

namespace {

constexpr int kTileWidth = 320;
constexpr int kTileHeight = 240;

using MakeFilter = std::function<CEffectFilter*()>;

// The order here is the order of the columns. The null entry stands for the untouched photo.
std::vector<MakeFilter> Filters()
{
    return {
        [] { return nullptr; },
        [] { return new CGrayscaleFilter; },
        [] { return CBlackAndWhiteFilmParams().CreateFilter(); },
        [] {
            CBlackAndWhiteFilmParams tinted;
            tinted.m_tint = true;
            return tinted.CreateFilter();
        },
        [] { return new CFindAllEdgesFilter(TRUE); },
        [] { return CComicBookParams().CreateFilter(); },
        [] {
            CStainedGlassParams glass;
            glass.m_cellSize = 16;
            glass.m_leadWidth = 3;
            return glass.CreateFilter();
        },
        [] {
            CBlemishRemovalParams blemishes;
            // Gives x = 40, 100, 160, 220 and 280: five spots along the middle line, y = 120.
            for (int x = 40; x < kTileWidth; x += 60)
                blemishes.AddSpot(CPoint(x, kTileHeight / 2), 10);
            return blemishes.CreateFilter();
        },
    };
}

} // namespace

int SaveEffectFiltersSheet(const std::filesystem::path& folder)
{
    const char* const photos[] = {"Bush-dog.jpg", "dsc_09827.jpg", "DSCN0614_small.jpg"};
    const std::vector<MakeFilter> filters = Filters();
    LockedLTB sheet;
    // Eight columns of 320 by three rows of 240 make 2560 x 720.
    sheet.Create(int(filters.size()) * kTileWidth, 3 * kTileHeight, 32, Kernel::kColourOrderBGR,
                 Kernel::kOriginTopLeft, TRUE, 0xFFFFFFFF);
    bool complete = true;
    for (int row = 0; row < 3; ++row) {
        const Kernel::CPtr<CMemoryBitmap> tile = PhotoTile(TestSupport::FixturePhotos() / photos[row], kTileWidth, kTileHeight);
        if (!tile) {
            complete = false;
            continue;
        }
        for (std::size_t column = 0; column < filters.size(); ++column) {
            // Filters write into the bitmap they are given, so each works on its own copy and the
            // tile stays clean for the next column.
            const Kernel::CPtr<CMemoryBitmap> result = tile->Clone();
            const std::unique_ptr<CEffectFilter> filter(filters[column]());
            if (filter) {
                FilterParamBlock block;
                block.destination = result.GetPtr();
                // Apply stands left of the &&, so it still runs after an earlier failure.
                complete = filter->Apply(block) == 0 && complete;
            }
            sheet.BitBlt(int(column) * kTileWidth, row * kTileHeight, kTileWidth, kTileHeight, result.GetPtr(), 0, 0);
        }
    }
    Imaging::LtBitmapHandle handle;
    sheet.DetachHandle(handle);
    const std::filesystem::path path = folder / "effectfilters.png";
    const bool saved = complete && Imaging::SaveRaster(path, handle, Imaging::kFormatPng, 0);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.string().c_str());
    return saved ? 0 : 1;
}
