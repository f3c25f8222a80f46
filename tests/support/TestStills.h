#pragma once
// Still pictures written by the tests themselves: 24-bit BMP files whose every pixel a function
// gives, so that a rendered frame can be checked pixel by pixel.
#include <cstdint>
#include <functional>
#include <string>

namespace TestSupport {

// The bytes of a BMP file; colour gives 0x00RRGGBB for (x, y), y counted from the top.
inline std::string BitmapFile(int width, int height, const std::function<std::uint32_t(int, int)>& colour)
{
    const int stride = (width * 3 + 3) & ~3;
    const int size = 54 + stride * height;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const auto put = [&](int at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[static_cast<std::size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<std::uint32_t>(size), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            put(54 + y * stride + x * 3, colour(x, height - 1 - y), 3);
    return bytes;
}

} // namespace TestSupport
