// The Deep Zoom export of one 6000 x 4000 JPEG photo as the developer command runs it: the
// decode, the pyramid's 13 levels on their workers, the descriptors and the collection levels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/imaging/RasterFile.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/output/DZC.h"
#include "src/output/DZCLayout.h"

namespace {

// These sizes serve both the generated JPEG and the pixel size given to the item, which have to
// agree.
constexpr int Width = 6000;
constexpr int Height = 4000;

// A photo-like 24-megapixel JPEG, written once.
std::filesystem::path Jpeg()
{
    // A file left by an earlier run is reused unchanged, so it must be deleted after any change to
    // the size or the pattern.
    const auto path = std::filesystem::temp_directory_path() / "lumivault-bench-dzc-24mp.jpg";
    if (std::filesystem::exists(path))
        return path;
    Imaging::LtBitmapHandle handle;
    handle.Allocate(Width, Height, 24);
    // The fixed seed gives the same noise, and so the same picture, wherever the file is made.
    std::mt19937 random(5);
    for (int y = 0; y < Height; ++y) {
        BYTE* row = handle.Row(y);
        for (int x = 0; x < Width; ++x) {
            // One noise value from 0 to 23 is shared by the three channels of a pixel, so it
            // varies the brightness more than the colour.
            const int noise = int(random() % 24);
            row[x * 3 + 0] = BYTE(x * 255 / Width + noise);
            row[x * 3 + 1] = BYTE(y * 255 / Height + noise);
            row[x * 3 + 2] = BYTE((x + y) / 40 + noise);
        }
    }
    Imaging::SaveRaster(path, handle, Imaging::kFormatJpeg, 90);
    return path;
}

void DeepZoomExportOf24Megapixels(benchmark::State& state)
{
    const auto photo = Jpeg();
    const auto folder = std::filesystem::temp_directory_path() / "lumivault-bench-dzc-out";
    std::filesystem::create_directories(folder);
    auto* item = new AlbumItem;
    // The array holds a plain pointer, so this reference keeps the item alive until the Release
    // after the loop.
    item->AddRef();
    AlbumItemStatus* status = item->CreateStatus();
    status->SetPath(CString::FromUtf8(photo.string()));
    status->SetKind(AlbumItemKind::Photo);
    status->SetPixelSize(CSize(Width, Height));
    item->SetDisplayTransform(O2DLtGeneral());
    CPtrArray photos;
    photos.Add(item);
    // Each pass exports into the same folder, which is removed only after the last one, outside
    // the timing.
    for (auto _ : state)
        benchmark::DoNotOptimize(DZC::Export(photos, CRect(0, 0, 798, 598), DZCLayout::Rows,
                                             CString::FromUtf8(folder.string()), DZC::kFormatJpeg));
    item->Release();
    std::filesystem::remove_all(folder);
}
BENCHMARK(DeepZoomExportOf24Megapixels)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
