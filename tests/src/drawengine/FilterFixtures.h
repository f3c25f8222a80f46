#pragma once
// Photo-like bitmaps for the effect filter tests: crops of the real photos, a made gradient and
// plain fills, as 32-bit memory bitmaps with alpha that runs through many values; and an
// abort callback that answers true after a number of questions.
#include "src/drawengine/CMemoryBitmap.h"
#include "tests/support/TestFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace FilterTest {

inline Kernel::CPtr<CMemoryBitmap> Blank(int width, int height, int bitsPerPixel = 32, DWORD colour = 0xFF000000)
{
    Kernel::CPtr<CMemoryBitmap> bitmap = new CMemoryBitmap;
    EXPECT_TRUE(bitmap->Create(width, height, bitsPerPixel, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, colour));
    return bitmap;
}

// A width x height crop from the middle of a real photo, alpha opaque unless varied.
inline Kernel::CPtr<CMemoryBitmap> PhotoCrop(int width, int height, const char* name = "Bush-dog.jpg",
                                              bool variedAlpha = false)
{
    const QImage photo =
        QImage(QString::fromStdString((TestSupport::FixturePhotos() / name).string())).convertToFormat(QImage::Format_RGB888);
    EXPECT_FALSE(photo.isNull()) << name;
    Kernel::CPtr<CMemoryBitmap> bitmap = Blank(width, height);
    const int left = (photo.width() - width) / 2, top = (photo.height() - height) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = photo.pixel(left + x, top + y);
            BYTE* p = bitmap->Row(y) + 4 * x;
            p[0] = BYTE(qBlue(pixel));
            p[1] = BYTE(qGreen(pixel));
            p[2] = BYTE(qRed(pixel));
            p[3] = BYTE(variedAlpha ? (x * 37 + y * 11) % 256 : 255);
        }
    return bitmap;
}

// Red across, green down, blue against both.
inline Kernel::CPtr<CMemoryBitmap> Gradient(int width, int height)
{
    Kernel::CPtr<CMemoryBitmap> bitmap = Blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bitmap->Row(y) + 4 * x;
            p[2] = BYTE(x * 255 / std::max(1, width - 1));
            p[1] = BYTE(y * 255 / std::max(1, height - 1));
            p[0] = BYTE(255 - (x + y) * 255 / std::max(1, width + height - 2));
            p[3] = BYTE((x * 37 + y * 11) % 256);
        }
    return bitmap;
}

// Answers true from the (count + 1)-th question on, and counts them.
struct AbortAfter {
    int count;
    std::shared_ptr<int> asked = std::make_shared<int>(0);
    std::function<bool()> Callback() const
    {
        return [count = count, asked = asked] { return ++*asked > count; };
    }
};

} // namespace FilterTest
