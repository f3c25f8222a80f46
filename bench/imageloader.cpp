// Thumbnails of a 12 megapixel photo, stored as a baseline and as a progressive JPEG, at 80 and
// 160 pixels: the loader's decode beside a TurboJPEG tjDecompress2 of the same file at the smallest
// scaling factor whose picture still covers the size, chosen here and not by the loader. The
// reported time is the loader's; "ratio" is the loader's time over the baseline's.
#include <benchmark/benchmark.h>

#include <turbojpeg.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "src/imaging/ImageLoader.h"

namespace {

constexpr int Width = 4000;
constexpr int Height = 3000;

std::vector<unsigned char> ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// A photo-like picture (smooth gradients with noise), written once per kind.
std::filesystem::path Photo(bool progressive)
{
    const auto folder = std::filesystem::temp_directory_path() / "lumivault-bench-imageloader";
    std::filesystem::create_directories(folder);
    const auto path = folder / (progressive ? "photo-progressive.jpg" : "photo-baseline.jpg");
    if (std::filesystem::exists(path))
        return path;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(Width) * Height * 3);
    std::mt19937 random(7);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * Width + x) * 3];
            const int noise = static_cast<int>(random() % 24);
            p[0] = static_cast<unsigned char>((x * 255 / Width + noise) & 0xFF);
            p[1] = static_cast<unsigned char>((y * 255 / Height + noise) & 0xFF);
            p[2] = static_cast<unsigned char>(((x + y) / 16 + noise) & 0xFF);
        }
    }
    tjhandle compressor = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    if (!compressor || tjCompress2(compressor, pixels.data(), Width, 0, Height, TJPF_BGR, &jpeg, &size, TJSAMP_420, 90,
                                   progressive ? TJFLAG_PROGRESSIVE : 0) != 0)
        std::abort();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size));
    tjFree(jpeg);
    tjDestroy(compressor);
    return path;
}

// The smallest of TurboJPEG's scaled sizes whose longer side still reaches size.
tjscalingfactor CoveringScale(int width, int height, int size)
{
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor best = {1, 1};
    const int longer = width > height ? width : height;
    for (int i = 0; i < count; ++i) {
        const int scaled = TJSCALED(longer, factors[i]);
        if (scaled >= size && scaled < TJSCALED(longer, best))
            best = factors[i];
    }
    return best;
}

double BaselineSeconds(tjhandle decompressor, const std::filesystem::path& path, int size, std::vector<unsigned char>& out)
{
    const auto start = std::chrono::steady_clock::now();
    const std::vector<unsigned char> bytes = ReadAll(path);
    int width = 0, height = 0, subsampling = 0, colours = 0;
    if (tjDecompressHeader3(decompressor, bytes.data(), bytes.size(), &width, &height, &subsampling, &colours) != 0)
        return -1;
    const tjscalingfactor scale = CoveringScale(width, height, size);
    const int scaledWidth = TJSCALED(width, scale), scaledHeight = TJSCALED(height, scale);
    out.resize(static_cast<std::size_t>(scaledWidth) * scaledHeight * 3);
    if (tjDecompress2(decompressor, bytes.data(), bytes.size(), out.data(), scaledWidth, 0, scaledHeight, TJPF_BGR, 0) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void LoaderAgainstTurboJpeg(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const std::filesystem::path path = Photo(state.range(1) != 0);
    ImageLoader loader;
    loader.SetFileName(CString::FromUtf8(path.string())).SetUseFile(TRUE).SetScaleToMaxDim(TRUE).SetMaxDim(size);
    tjhandle decompressor = tjInitDecompress();
    std::vector<unsigned char> pixels;
    double loaderTotal = 0, baselineTotal = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LtUserMemBitmapArray bitmaps;
        const BOOL loaded = loader.Load(bitmaps);
        const double loaderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double baselineSeconds = BaselineSeconds(decompressor, path, size, pixels);
        if (!loaded || baselineSeconds < 0) {
            state.SkipWithError("a decode failed");
            break;
        }
        benchmark::DoNotOptimize(bitmaps[0]->GetScanLine(0));
        benchmark::DoNotOptimize(pixels.data());
        state.SetIterationTime(loaderSeconds);
        loaderTotal += loaderSeconds;
        baselineTotal += baselineSeconds;
    }
    tjDestroy(decompressor);
    state.counters["baseline_ms"] = benchmark::Counter(baselineTotal * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baselineTotal > 0 ? loaderTotal / baselineTotal : 0;
}

BENCHMARK(LoaderAgainstTurboJpeg)
    ->ArgNames({"px", "progressive"})
    ->Args({80, 0})
    ->Args({160, 0})
    ->Args({80, 1})
    ->Args({160, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
