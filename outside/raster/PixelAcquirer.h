#pragma once
// CPixelAcquirer: reads one byte of every pixel (a channel) of an 8, 24 or 32-bit bitmap at any
// coordinate, the edge pixels standing in for those beyond the bitmap (edge replication), so
// neighbourhood filters need no bounds tests.
#include "outside/kernel/BaseBitmap.h"

class CPixelAcquirer {
public:
    // Acquire method 1, the only one: edge replication.
    static constexpr int kReplicateEdges = 1;

    // A reader of byte channel of the bitmap's pixels; the bitmap must outlive it. Null for
    // another method, a channel outside the pixel, another depth or a bitmap without pixels.
    // The caller destroys it.
    static CPixelAcquirer* Create(int method, const Kernel::CBaseBitmap* bitmap, int channel = 0);
    static void Destroy(CPixelAcquirer* acquirer) { delete acquirer; }

    BYTE Get(int x, int y) const;
    // The values of columns left up to right (exclusive) of memory row y into out.
    void ReadRow(int y, int left, int right, BYTE* out) const;

private:
    CPixelAcquirer(const Kernel::CBaseBitmap& bitmap, int channel, int bytes)
        : m_bitmap(bitmap), m_channel(channel), m_bytes(bytes)
    {
    }
    const Kernel::CBaseBitmap& m_bitmap;
    int m_channel;
    int m_bytes;
};
