#pragma once
// What the benchmarks over camera-sized photos share: a JPEG with detail everywhere, as a camera
// gives (a flat picture would decode and correct unrealistically fast), a noisy gradient picture,
// and a clock in seconds.
#include "src/imaging/LtUserMemBitmap.h"
#include "platform/imaging/RasterFile.h"

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace LargePhotos {

using Clock = std::chrono::steady_clock;

inline double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// JPEG bytes of a width x height photo at quality 90.
inline std::string DetailedJpeg(int width, int height)
{
    LtUserMemBitmap bitmap;
    bitmap.Create(CSize(width, height), 24, 0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bitmap.GetScanLine(y) + 3 * x;
            p[0] = static_cast<BYTE>(60 + (x * 7 + y * 3) % 120);
            p[1] = static_cast<BYTE>(70 + (x ^ y) % 110);
            p[2] = static_cast<BYTE>(80 + (x * y) % 100);
        }
    std::vector<BYTE> out;
    Imaging::EncodeJpeg(*bitmap.GetHandle(), 90, out);
    return std::string(out.begin(), out.end());
}

// A 24-bit width x height picture of smooth gradients with noise, a photo's mix of flat and
// busy parts, the same every run for the same seed.
inline Kernel::CPtr<LtUserMemBitmap> NoisyGradient(int width, int height, unsigned seed = 5)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    bitmap->Create(CSize(width, height), 24, 1, 1);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        BYTE* row = bitmap->GetScanLine(y);
        for (int x = 0; x < width; ++x) {
            const int noise = int(random() % 24);
            row[x * 3 + 0] = BYTE(20 + x * 200 / width + noise);
            row[x * 3 + 1] = BYTE(30 + y * 180 / height + noise);
            row[x * 3 + 2] = BYTE(40 + (x + y) / 60 + noise);
        }
    }
    return bitmap;
}

// JPEG bytes of NoisyGradient at quality 90, as a camera saves a photo.
inline std::string NoisyJpeg(int width, int height, unsigned seed)
{
    const Kernel::CPtr<LtUserMemBitmap> bitmap = NoisyGradient(width, height, seed);
    std::vector<BYTE> out;
    Imaging::EncodeJpeg(*bitmap->GetHandle(), 90, out);
    return std::string(out.begin(), out.end());
}

} // namespace LargePhotos
