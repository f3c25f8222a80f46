#pragma once
// Shared pieces of the drawing tests: a Qt application for the fonts, and a 32-bit bitmap
// with a memory context selected into it.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/DC.h"

// A memory context drawing into a DIB section of the given size and depth.
class BitmapCanvas {
public:
    BitmapCanvas(int width, int height, WORD bitsPerPixel = 32, bool topDown = true);
    ~BitmapCanvas();
    BitmapCanvas(const BitmapCanvas&) = delete;
    BitmapCanvas& operator=(const BitmapCanvas&) = delete;

    CDC dc;
    HBITMAP bitmap = nullptr;
    BYTE* bits = nullptr;
    int width;
    int height;
    WORD bitsPerPixel;
    bool topDown;

    LONG RowBytes() const { return GetDibRowBytes(width, bitsPerPixel); }
    BYTE* Pixel(int x, int y) const
    {
        return bits + static_cast<size_t>(topDown ? y : height - 1 - y) * RowBytes() + static_cast<size_t>(x) * (bitsPerPixel / 8);
    }
    // Blue, green, red and (for 32 bits) alpha, as "b,g,r,a".
    std::string Bytes(int x, int y) const;
    // Saves the pixels as a PNG when LUMIVAULT_GDI_PNG_FOLDER names a folder.
    void SaveForViewing(const std::string& name) const;

private:
    HGDIOBJ m_previous = nullptr;
};

// The first pixel (x, y) whose bytes differ, as "x,y: a vs b", or "" when all are equal.
std::string FirstDifference(const BitmapCanvas& a, const BitmapCanvas& b);
