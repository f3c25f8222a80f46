// Thumbnails of seven 24 megapixel photos (landscape and portrait, baseline and progressive,
// 4:2:0, 4:2:2, 4:4:4 and grey, a busier one at a higher quality) at 80 and 160 pixels: the
// loader's decode beside a TurboJPEG tjDecompress2 of the same file at the smallest scaling
// factor whose picture still covers the size, chosen here and not by the loader, one after the
// other on each file and in turns which goes first. Times are the thread's processor time, which
// other programs on a shared machine do not stretch. The reported time is the loader's over the
// seven; "geo_mean_ratio" is the geometric mean over the files of the loader's median time over
// the baseline's, "worst_ratio" the largest of them.
#include <benchmark/benchmark.h>

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "src/imaging/ImageLoader.h"

namespace {

std::vector<unsigned char> ReadAll(const std::filesystem::path& path)
{
    // Opening at the end makes tellg give the file's length, so the buffer is sized once; the seek
    // to 0 must then come before the read.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The name is both the file name in the temp folder and the suffix of the ratio counter, so it
// must be unique. The noise is a modulus, giving values from 0 to noise - 1, and must not be 0.
struct PhotoKind {
    const char* name;
    int width;
    int height;
    int subsampling;
    bool progressive;
    int quality;
    int noise;
};

constexpr PhotoKind Kinds[] = {
    {"landscape-420", 6000, 4000, TJSAMP_420, false, 90, 24},
    {"landscape-420-progressive", 6000, 4000, TJSAMP_420, true, 90, 24},
    {"portrait-420", 4000, 6000, TJSAMP_420, false, 90, 24},
    {"landscape-422", 6000, 4000, TJSAMP_422, false, 90, 24},
    {"landscape-444", 6000, 4000, TJSAMP_444, false, 90, 24},
    {"landscape-grey", 6000, 4000, TJSAMP_GRAY, false, 90, 24},
    {"wide-420-busy", 6528, 3672, TJSAMP_420, false, 95, 64},
};

// A photo-like picture (smooth gradients with noise), written once per kind.
std::filesystem::path Photo(const PhotoKind& kind, unsigned seed)
{
    const auto folder = std::filesystem::temp_directory_path() / "lumivault-bench-imageloader";
    std::filesystem::create_directories(folder);
    const auto path = folder / (std::string(kind.name) + ".jpg");
    // An existing file is taken by its name alone. After changing a kind's size, quality or noise,
    // rename the kind or delete its file, or the old picture is measured.
    if (std::filesystem::exists(path))
        return path;
    const int width = kind.width, height = kind.height;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            // One noise value goes to all three channels of a pixel, so the noise is mostly in
            // brightness. The mask wraps sums above 255: at x = 5999 of 6000 the gradient is 254,
            // and noise 23 gives 277, stored as 21.
            const int noise = static_cast<int>(random() % unsigned(kind.noise));
            p[0] = static_cast<unsigned char>((x * 255 / width + noise) & 0xFF);
            p[1] = static_cast<unsigned char>((y * 255 / height + noise) & 0xFF);
            p[2] = static_cast<unsigned char>(((x + y) / 16 + noise) & 0xFF);
        }
    }
    tjhandle compressor = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With a null buffer TurboJPEG allocates the output itself, hence tjFree below. The pitch of 0
    // means rows are packed without padding.
    if (!compressor || tjCompress2(compressor, pixels.data(), width, 0, height, TJPF_BGR, &jpeg, &size,
                                   kind.subsampling, kind.quality, kind.progressive ? TJFLAG_PROGRESSIVE : 0) != 0)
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
    // The search starts from full size and takes only smaller results, so it never enlarges; a
    // photo smaller than the wanted size stays at 1/1. For 6000 x 4000 at 80 or 160 pixels, 1/8
    // wins: its longer side is 750, which still covers both.
    tjscalingfactor best = {1, 1};
    const int longer = width > height ? width : height;
    for (int i = 0; i < count; ++i) {
        const int scaled = TJSCALED(longer, factors[i]);
        if (scaled >= size && scaled < TJSCALED(longer, best))
            best = factors[i];
    }
    return best;
}

// Only work done on the calling thread is counted. Time that either decoder spent on another
// thread, or waiting for the disk, would be missing from its result.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Reading the file, parsing its header and choosing the scale are all inside the time, since the
// loader also starts from a file name. The caller keeps the output buffer between calls, so it is
// not allocated anew for each file. Any failure gives -1, which no real duration can be.
double BaselineSeconds(tjhandle decompressor, const std::filesystem::path& path, int size, std::vector<unsigned char>& out)
{
    const double start = ThreadSeconds();
    const std::vector<unsigned char> bytes = ReadAll(path);
    int width = 0, height = 0, subsampling = 0, colours = 0;
    if (tjDecompressHeader3(decompressor, bytes.data(), bytes.size(), &width, &height, &subsampling, &colours) != 0)
        return -1;
    const tjscalingfactor scale = CoveringScale(width, height, size);
    const int scaledWidth = TJSCALED(width, scale), scaledHeight = TJSCALED(height, scale);
    // Three bytes a pixel in packed rows: 6000 x 4000 at 1/8 needs 750 x 500 x 3 = 1,125,000
    // bytes.
    out.resize(static_cast<std::size_t>(scaledWidth) * scaledHeight * 3);
    if (tjDecompress2(decompressor, bytes.data(), bytes.size(), out.data(), scaledWidth, 0, scaledHeight, TJPF_BGR, 0) != 0)
        return -1;
    return ThreadSeconds() - start;
}

double LoaderSeconds(const ImageLoader& loader)
{
    const double start = ThreadSeconds();
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps))
        return -1;
    benchmark::DoNotOptimize(bitmaps[0]->GetScanLine(0));
    // The result is computed before the local bitmaps are destroyed, so freeing them is not timed.
    // The same holds for the file's bytes in the baseline.
    return ThreadSeconds() - start;
}

// Takes a copy, so sorting leaves the caller's list in order. An even count gives the upper of the
// two middle values: of four times, the third smallest. An empty list gives 0.
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

void LoaderAgainstTurboJpeg(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    constexpr std::size_t count = std::size(Kinds);
    std::vector<std::filesystem::path> paths;
    std::vector<ImageLoader> loaders(count);
    // Photos are written and loaders set up before the loop, so none of it is measured. The fixed
    // seed for each kind makes the same pixels on every machine.
    for (std::size_t i = 0; i < count; ++i) {
        paths.push_back(Photo(Kinds[i], unsigned(7 + i)));
        loaders[i].SetFileName(CString::FromUtf8(paths[i].string())).SetUseFile(TRUE).SetScaleToMaxDim(TRUE).SetMaxDim(size);
    }
    tjhandle decompressor = tjInitDecompress();
    std::vector<unsigned char> pixels;
    std::vector<std::vector<double>> loaderTimes(count), baselineTimes(count);
    bool loaderFirst = true;
    for (auto _ : state) {
        double loaderTotal = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // The side that goes second may find the file already in the system's cache. Swapping
            // the order after each pass shares that advantage between the two.
            double loaderSeconds = loaderFirst ? LoaderSeconds(loaders[i]) : 0;
            const double baselineSeconds = BaselineSeconds(decompressor, paths[i], size, pixels);
            if (!loaderFirst)
                loaderSeconds = LoaderSeconds(loaders[i]);
            // Checked before either time is stored, so a failed decode adds to neither list and
            // the two stay paired.
            if (loaderSeconds < 0 || baselineSeconds < 0) {
                state.SkipWithError("a decode failed");
                break;
            }
            benchmark::DoNotOptimize(pixels.data());
            loaderTimes[i].push_back(loaderSeconds);
            baselineTimes[i].push_back(baselineSeconds);
            loaderTotal += loaderSeconds;
        }
        loaderFirst = !loaderFirst;
        // Only the loader's sum is reported as the pass's time; the baseline shows up in the
        // counters alone.
        state.SetIterationTime(loaderTotal);
    }
    tjDestroy(decompressor);
    double logSum = 0, worst = 0, baselineMedians = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double baseline = Median(baselineTimes[i]);
        // A file without a usable baseline gets ratio 0, which the next line counts as 1, leaving
        // the sum of logarithms unchanged.
        const double ratio = baseline > 0 ? Median(loaderTimes[i]) / baseline : 0;
        logSum += std::log(ratio > 0 ? ratio : 1);
        worst = std::max(worst, ratio);
        baselineMedians += baseline;
        state.counters[std::string("ratio_") + Kinds[i].name] = ratio;
    }
    state.counters["baseline_ms"] = baselineMedians * 1000;
    // The geometric mean treats gains and losses alike: ratios of 0.5 and 2 give 1, where a plain
    // average would give 1.25.
    state.counters["geo_mean_ratio"] = std::exp(logSum / double(count));
    state.counters["worst_ratio"] = worst;
}

// With manual time, the five seconds are filled by the loader's time alone, so a run lasts longer
// than that on the clock.
BENCHMARK(LoaderAgainstTurboJpeg)
    ->ArgNames({"px"})
    ->Arg(80)
    ->Arg(160)
    ->MinTime(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
