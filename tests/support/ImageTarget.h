#pragma once
// Stand-ins for a window's surface in the drawing tests: a device context target over an image,
// and the first pixel where two images differ.
#include <QImage>
#include <QPainter>

#include <string>

#include "platform/gdi/DC.h"

namespace TestSupport {

// Draws on the image; its size is in the image's own coordinates, which on an image of a higher
// pixel ratio hold more than one pixel each.
class ImageTarget : public DeviceContextTarget {
public:
    explicit ImageTarget(QImage* image)
        : m_painter(image), m_size{static_cast<LONG>(image->deviceIndependentSize().width()),
                                   static_cast<LONG>(image->deviceIndependentSize().height())}
    {
    }
    QPainter* GetPainter() override { return &m_painter; }
    SIZE GetDeviceSize() const override { return m_size; }

private:
    QPainter m_painter;
    SIZE m_size;
};

// "x,y: a vs b" (0xAARRGGBB) for the first pixel where the images differ, "" when alike.
inline std::string FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.pixel(x, y)) + " vs " +
                       std::to_string(b.pixel(x, y));
    return "";
}

} // namespace TestSupport
