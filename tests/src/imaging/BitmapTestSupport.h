#pragma once
// Bitmaps of known pixels for the pixel-routine tests, and a comparison that names the first
// pixel that differs.
#include "src/imaging/LtUserMemBitmap.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

namespace BitmapTest {

// A bitmap whose pixel (x, y) bytes come from colour(x, y, bytes).
inline LtUserMemBitmapPtr Make(int width, int height, int bitsPerPixel,
                               const std::function<void(int, int, BYTE*)>& colour = {})
{
    LtUserMemBitmapPtr bitmap(new LtUserMemBitmap);
    bitmap->Create(CSize(width, height), bitsPerPixel, 1, 1);
    const int bytes = bitsPerPixel / 8;
    if (colour)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                colour(x, y, bitmap->GetScanLine(y) + x * bytes);
    return bitmap;
}

// Every pixel the same bytes.
inline LtUserMemBitmapPtr Filled(int width, int height, std::initializer_list<int> pixel)
{
    return Make(width, height, static_cast<int>(pixel.size()) * 8, [pixel](int, int, BYTE* p) {
        int c = 0;
        for (int v : pixel)
            p[c++] = static_cast<BYTE>(v);
    });
}

// Distinct bytes per pixel: blue = x * 10 + 1, green = y * 10 + 1, red = 7 (alpha 255).
inline LtUserMemBitmapPtr Numbered(int width, int height, int bitsPerPixel)
{
    return Make(width, height, bitsPerPixel, [bitsPerPixel](int x, int y, BYTE* p) {
        p[0] = static_cast<BYTE>(x * 10 + 1);
        p[1] = static_cast<BYTE>(y * 10 + 1);
        p[2] = 7;
        if (bitsPerPixel == 32)
            p[3] = 255;
    });
}

inline std::string Bytes(const BYTE* p, int count)
{
    std::string text = "(";
    for (int i = 0; i < count; ++i)
        text += (i ? ", " : "") + std::to_string(p[i]);
    return text + ")";
}

inline std::string Pixel(const LtUserMemBitmap* bitmap, int x, int y)
{
    const int bytes = bitmap->GetBitsPerPixel() / 8;
    return Bytes(bitmap->GetScanLine(y) + x * bytes, bytes);
}

// Empty when every pixel of actual equals expected(x, y), else the first that does not.
inline std::string FirstDifference(const LtUserMemBitmap* actual,
                                   const std::function<std::string(int, int)>& expected)
{
    for (int y = 0; y < actual->GetHeight(); ++y)
        for (int x = 0; x < actual->GetWidth(); ++x)
            if (Pixel(actual, x, y) != expected(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Pixel(actual, x, y) +
                       ", expected " + expected(x, y);
    return {};
}

inline std::string SameAs(const LtUserMemBitmap* actual, const LtUserMemBitmap* expected)
{
    if (actual->GetWidth() != expected->GetWidth() || actual->GetHeight() != expected->GetHeight())
        return "sizes differ";
    return FirstDifference(actual, [expected](int x, int y) { return Pixel(expected, x, y); });
}

} // namespace BitmapTest
