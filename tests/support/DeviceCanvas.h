#pragma once
// A memory device context over a 32-bit top-down DIB section cleared to one colour, and the first
// pixel of a device that differs from what a test expects.
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/gdi/Gdi.h"

namespace TestSupport {

// Empty when every pixel (x, y) of the device shows expected(x, y), each of red, green and blue
// within the tolerance, else "pixel (x, y)" of the first that does not. A pixel that cannot be
// read (outside the clip region) differs.
inline std::string FirstDifference(HDC dc, int width, int height, const std::function<COLORREF(int, int)>& expected,
                                   int tolerance = 0)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF got = GetPixel(dc, x, y), want = expected(x, y);
            bool same = got != CLR_INVALID;
            for (int shift : {0, 8, 16})
                same = same && std::abs(static_cast<int>((got >> shift) & 255) - static_cast<int>((want >> shift) & 255)) <=
                                   tolerance;
            if (!same)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return {};
}

class DeviceCanvas {
public:
    DeviceCanvas(int width, int height, COLORREF fill) : width(width), height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pixels = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        bits = static_cast<BYTE*>(pixels);
        dc = CreateCompatibleDC(nullptr);
        m_previous = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(fill);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    ~DeviceCanvas()
    {
        SelectObject(dc, m_previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    DeviceCanvas(const DeviceCanvas&) = delete;
    DeviceCanvas& operator=(const DeviceCanvas&) = delete;

    std::string FirstDifference(const std::function<COLORREF(int, int)>& expected, int tolerance = 0) const
    {
        return TestSupport::FirstDifference(dc, width, height, expected, tolerance);
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    BYTE* bits = nullptr; // rows of width * 4 bytes, top row first
    int width;
    int height;

private:
    HGDIOBJ m_previous = nullptr;
};

} // namespace TestSupport
