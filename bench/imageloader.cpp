// Thumbnails of 12 and 24 megapixel photos: the loader's decode to the cache's thumbnail size,
// beside a bare scaled libjpeg-turbo decode of the same files in the same run. The loader should
// stay within a tenth of the bare decode.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#define XMD_H
#include <jpeglib.h>

#include "platform/imaging/RasterFile.h"
#include "src/imaging/ImageLoader.h"

namespace {

// The thumbnail cache's default item size.
constexpr int ThumbnailSize = 80;

// A photo-like picture: smooth gradients with noise, so the encoder has real detail to keep.
std::filesystem::path MakePhoto(const std::filesystem::path& folder, int width, int height)
{
    const auto path = folder / ("photo-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    if (std::filesystem::exists(path))
        return path;
    Imaging::LtBitmapHandle bitmap;
    if (!bitmap.Allocate(width, height, 24))
        std::abort();
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        BYTE* row = bitmap.Row(y);
        for (int x = 0; x < width; ++x) {
            const int noise = static_cast<int>(random() % 24);
            row[x * 3] = static_cast<BYTE>((x * 255 / width + noise) & 0xFF);
            row[x * 3 + 1] = static_cast<BYTE>((y * 255 / height + noise) & 0xFF);
            row[x * 3 + 2] = static_cast<BYTE>(((x + y) / 16 + noise) & 0xFF);
        }
    }
    if (!Imaging::SaveRaster(path, bitmap, Imaging::kFormatJpeg, 90))
        std::abort();
    return path;
}

std::filesystem::path PhotoFolder()
{
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "lumivault-bench-imageloader";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::filesystem::path Photo(int megapixels)
{
    return megapixels == 12 ? MakePhoto(PhotoFolder(), 4000, 3000) : MakePhoto(PhotoFolder(), 6000, 4000);
}

void LoaderThumbnail(benchmark::State& state)
{
    const std::filesystem::path path = Photo(static_cast<int>(state.range(0)));
    ImageLoader loader;
    loader.SetFileName(CString::FromUtf8(path.string())).SetUseFile(TRUE).SetScaleToMaxDim(TRUE).SetMaxDim(ThumbnailSize);
    for (auto _ : state) {
        LtUserMemBitmapArray bitmaps;
        if (!loader.Load(bitmaps))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(bitmaps[0]->GetScanLine(0));
    }
}

// The same file read and decoded at the DCT scale the loader picks, and nothing more.
void BareScaledDecode(benchmark::State& state)
{
    const std::filesystem::path path = Photo(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        std::vector<unsigned char> bytes(static_cast<std::size_t>(file.tellg()));
        file.seekg(0);
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr error;
        cinfo.err = jpeg_std_error(&error);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_EXT_BGR;
        cinfo.scale_num = static_cast<unsigned>(
            Imaging::ChooseJpegScale(cinfo.image_width, cinfo.image_height, ThumbnailSize, ThumbnailSize / 2));
        cinfo.scale_denom = 8;
        jpeg_start_decompress(&cinfo);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(cinfo.output_width) * 3 * cinfo.output_height);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * cinfo.output_width * 3;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
}

BENCHMARK(LoaderThumbnail)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BareScaledDecode)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace
