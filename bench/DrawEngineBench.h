#pragma once
// The 6000 x 4000 32-bit photo-like picture the drawing engine's benchmarks work on: smooth
// gradients with fine noise, as a photo has.
#include <memory>
#include <random>

#include "src/drawengine/CMemoryBitmap.h"

namespace DrawEngineBench {

constexpr int Width = 6000;
constexpr int Height = 4000;

inline std::unique_ptr<CMemoryBitmap> Photo()
{
    auto bitmap = std::make_unique<CMemoryBitmap>();
    bitmap->Create(Width, Height, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
    std::mt19937 random(11);
    for (int y = 0; y < Height; ++y) {
        BYTE* row = bitmap->Row(y);
        for (int x = 0; x < Width; ++x) {
            const int noise = int(random() % 32);
            row[x * 4 + 0] = BYTE(x * 255 / Width + noise);
            row[x * 4 + 1] = BYTE(y * 255 / Height + noise);
            row[x * 4 + 2] = BYTE((x + y) / 40 + noise);
            row[x * 4 + 3] = BYTE(255 - noise);
        }
    }
    return bitmap;
}

} // namespace DrawEngineBench
