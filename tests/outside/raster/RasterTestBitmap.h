#pragma once
// Kernel bitmaps over buffers the raster tests fill: a 64 x 48 gradient and a crop of a real
// photo in 24 or 32 bits and either colour order, and a comparison that names the first pixel
// that differs.
#include "outside/kernel/BaseBitmap.h"
#include "tests/support/TestFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace RasterTest {

class BufferBitmap : public Kernel::CBaseBitmap {
public:
    BufferBitmap(int width, int height, int bitsPerPixel, int colourOrder = Kernel::kColourOrderBGR)
        : m_width(width), m_height(height), m_bpp(bitsPerPixel), m_order(colourOrder),
          m_stride(((width * bitsPerPixel + 31) / 32) * 4),
          m_pixels(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(height > 0 ? height : 0))
    {
    }
    BufferBitmap(const BufferBitmap& other)
        : CBaseBitmap(), m_width(other.m_width), m_height(other.m_height), m_bpp(other.m_bpp),
          m_order(other.m_order), m_stride(other.m_stride), m_pixels(other.m_pixels)
    {
        SetClipRect(other.GetClipRect());
    }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int GetBitsPerPixel() const override { return m_bpp; }
    int GetColourOrder() const override { return m_order; }
    int GetBitmapOrigin() const override { return Kernel::kOriginTopLeft; }
    int GetBytesPerScanline() const override { return m_stride; }
    using Kernel::CBaseBitmap::GetBits;
    BYTE* GetBits() override { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const BYTE* GetBits() const override { return m_pixels.empty() ? nullptr : m_pixels.data(); }

    int Bytes() const { return m_bpp / 8; }
    BYTE* At(int x, int y) { return Row(y) + x * Bytes(); }
    const BYTE* At(int x, int y) const { return Row(y) + x * Bytes(); }
    // Channel values by name, whatever the colour order.
    int RedAt() const { return m_order == Kernel::kColourOrderRGB ? 0 : 2; }
    int BlueAt() const { return m_order == Kernel::kColourOrderRGB ? 2 : 0; }
    const std::vector<BYTE>& Pixels() const { return m_pixels; }

private:
    int m_width, m_height, m_bpp, m_order, m_stride;
    std::vector<BYTE> m_pixels;
};

// A fixture: its red, green and blue at each pixel, and alpha for 32 bits that runs through
// every value, 0 included.
struct Fixture {
    std::string name;
    std::function<void(int x, int y, int& red, int& green, int& blue)> colour;
};

inline int AlphaAt(int x, int y) { return (x * 37 + y * 11) % 256; }

inline BufferBitmap Make(const Fixture& fixture, int bitsPerPixel, int order, int width = 64, int height = 48)
{
    BufferBitmap bitmap(width, height, bitsPerPixel, order);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int red = 0, green = 0, blue = 0;
            fixture.colour(x, y, red, green, blue);
            BYTE* p = bitmap.At(x, y);
            p[bitmap.RedAt()] = static_cast<BYTE>(red);
            p[1] = static_cast<BYTE>(green);
            p[bitmap.BlueAt()] = static_cast<BYTE>(blue);
            if (bitsPerPixel == 32)
                p[3] = static_cast<BYTE>(AlphaAt(x, y));
        }
    }
    return bitmap;
}

// Red across, green down, blue against both: every channel covers much of 0..255 but not all,
// so that the automatic levels have something to stretch.
inline Fixture Gradient()
{
    return {"gradient", [](int x, int y, int& red, int& green, int& blue) {
                red = 20 + x * 200 / 63;
                green = 30 + y * 180 / 47;
                blue = 230 - (x + y) * 200 / 110;
            }};
}

// A 64 x 48 crop of a real photo, so that the filters meet its noise and its histogram.
inline Fixture PhotoCrop()
{
    static const QImage photo =
        QImage(QString::fromStdString((TestSupport::FixturePhotos() / "Bush-dog.jpg").string()))
            .convertToFormat(QImage::Format_RGB888);
    return {"photo", [](int x, int y, int& red, int& green, int& blue) {
                const QRgb pixel = photo.pixel(photo.width() / 2 - 32 + x, photo.height() / 2 - 24 + y);
                red = qRed(pixel);
                green = qGreen(pixel);
                blue = qBlue(pixel);
            }};
}

inline const char* OrderName(int order) { return order == Kernel::kColourOrderRGB ? "RGB" : "BGR"; }

// Empty when every byte of actual is within tolerance of expected; else the first pixel and
// byte that is not.
inline std::string FirstDifference(const BufferBitmap& actual, const BufferBitmap& expected, int tolerance)
{
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            for (int b = 0; b < actual.Bytes(); ++b) {
                const int got = actual.At(x, y)[b], want = expected.At(x, y)[b];
                if (std::abs(got - want) > tolerance) {
                    std::ostringstream text;
                    text << "pixel (" << x << ", " << y << ") byte " << b << ": " << got << ", expected " << want;
                    return text.str();
                }
            }
        }
    }
    return {};
}

} // namespace RasterTest
