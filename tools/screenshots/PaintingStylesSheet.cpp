/*
 * Reads the installed painting styles, renders one fixture photo through the chosen ones and lays
 * the results out in a grid, with the untouched photo in the first cell. A photo that does not
 * load, a style that is not found or a rendering that gives nothing marks the sheet incomplete,
 * and an incomplete sheet is not written.
 */
#include "tools/screenshots/PaintingStylesSheet.h"

#include <cstdio>

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/core/CString.h"
#include "platform/core/Exceptions.h"
#include "platform/imaging/RasterFile.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/LockedLTB.h"
#include "src/fixphoto/painterly/CHertzmannEngine.h"
#include "src/settings/LocalMachine.h"
#include "tests/support/TestFolder.h"
#include "tools/screenshots/PhotoTile.h"

namespace {

constexpr int kTileWidth = 480;
constexpr int kTileHeight = 360;
constexpr int kColumns = 4;
constexpr int kStyleIndices[] = {0, 2, 3, 4, 7, 8, 10};

// The style's presets cloned and rendered one over the other, as the studio's filter does.
Kernel::CPtr<Kernel::CBaseBitmap> Paint(const CHertzmannStyle& style, Kernel::CBaseBitmap* photo)
{
    // Each preset's output is the next one's input. A null rendering ends the loop and is returned
    // as null, while a style with no presets gives back the photo itself.
    Kernel::CPtr<Kernel::CBaseBitmap> painting = photo;
    for (int slot = 0; slot < style.GetCount() && painting; ++slot) {
        if (!style.GetPreset(slot))
            continue;
        // The engine gets a copy, so the style's own preset is not handed to it.
        const Kernel::CPtr<CHertzmannSettings> settings = style.GetPreset(slot)->Clone();
        CHertzmannEngine engine;
        engine.SetSettings(settings);
        painting = engine.Render(painting);
    }
    return painting;
}

} // namespace

int SavePaintingStylesSheet(const std::filesystem::path& folder)
{
    // The sheets run under hives of their own, so the file is read from where the program
    // installs it.
    LocalMachine machine;
    try {
        CFile file(LocalMachine::InstalledPath(u"painting/DezavirArovud.styles"), CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        machine.ReadPaintingStyles(ar);
    } catch (CException* e) {
        // A read that throws does not stop here: a style that is missing as a result is noticed in
        // the loop below, which makes the sheet fail.
        e->Delete();
    }
    const Kernel::CPtr<Kernel::CBaseBitmap> photo = PhotoTile(TestSupport::FixturePhotos() / "Bush-dog.jpg", kTileWidth, kTileHeight).GetPtr();
    LockedLTB sheet;
    // Rounds up to whole rows: the photo and seven styles make 8 cells, and (8 + 3) / 4 gives 2
    // rows.
    const int rows = (1 + int(std::size(kStyleIndices)) + kColumns - 1) / kColumns;
    sheet.Create(kColumns * kTileWidth, rows * kTileHeight, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE,
                 0xFFFFFFFF);
    bool complete = photo != nullptr;
    if (photo)
        sheet.BitBlt(0, 0, kTileWidth, kTileHeight, photo, 0, 0);
    for (std::size_t i = 0; i < std::size(kStyleIndices) && photo; ++i) {
        const CHertzmannStyle* style = machine.FindPaintingStyle(kStyleIndices[i]);
        const Kernel::CPtr<Kernel::CBaseBitmap> painting = style ? Paint(*style, photo) : nullptr;
        if (!painting) {
            // The loop goes on to the other styles, but this flag already keeps the file from
            // being saved.
            complete = false;
            continue;
        }
        // Cell 0 holds the photo, so styles start at 1. The fourth style, i = 3, gets cell 4,
        // which is column 0 of row 1.
        const int cell = int(i) + 1;
        sheet.BitBlt((cell % kColumns) * kTileWidth, (cell / kColumns) * kTileHeight, kTileWidth, kTileHeight,
                     painting, 0, 0);
    }
    Imaging::LtBitmapHandle handle;
    sheet.DetachHandle(handle);
    const std::filesystem::path path = folder / "paintingstyles.png";
    const bool saved = complete && Imaging::SaveRaster(path, handle, Imaging::kFormatPng, 0);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.string().c_str());
    return saved ? 0 : 1;
}
