#pragma once
// LockedDIB: a device-independent bitmap (header, optional grey palette and bits in one block),
// loaded from a .bmp file or a bitmap resource or created empty, and painted with the layer's DIB
// calls. Two of them live for the whole run as the 32-bit caches of the fractal fills and the
// fractal transparencies.
#include "src/drawengine/LockedBitmap.h"

#include <vector>

struct BITMAPINFO;
struct BITMAPINFOHEADER;

class LockedDIB : public LockedBitmap {
    DECLARE_SERIAL(LockedDIB)
public:
    using LockedBitmap::Create;

    enum Kind { kindNone = 0, kindLoaded = 2, kindCreated = 3 };

    // The process-wide caches, which their users create and re-create at the size they need.
    static LockedDIB& FractalFillCache();
    static LockedDIB& FractalTransparencyCache();

    LockedDIB() = default;
    ~LockedDIB() override { Destroy(); }

    // Rows of width (8 bits), 3 x width (24) or bytes per pixel x width bytes rounded up to 4;
    // 8-bit DIBs are bottom-up with a palette from white (entry 0) to black, the others top-down.
    // False for a negative width, a zero height or a picture beyond the toolkit's limits.
    BOOL Create(int width, int height, int bitsPerPixel, int colourOrder, int origin, BOOL clear,
                DWORD colour) override;
    void Destroy() override;
    // A .bmp file of 8, 24 or 32 bits; false for anything else, and for a file too short for the
    // rows its header claims.
    BOOL Load(LPCTSTR path) override;
    // A bitmap resource: a DIB with or without its file header, or another picture file.
    BOOL LoadResource(HINSTANCE module, UINT id) override;
    // 24-bit DIBs only.
    LockedDIB* Clone() const override;
    // 32-bit DIBs only.
    LockedDIB* CopyRect(const CRect& rect) const override;
    // Fills the clip rectangle by depth, through an 8-bit mask aligned with it when given: 8 bits
    // the colour's low byte; 32 bits the channels flagged (4 blue, 2 green, 1 red, 7 all four);
    // 64 bits as 32 without a mask.
    void FillChannels(const Kernel::CBaseBitmap* mask, DWORD colour, int channels);

    int Width() const override;
    int Height() const override;
    int GetBitsPerPixel() const override;
    int GetBytesPerScanline() const override;
    BYTE* GetBits() override { return m_bits; }
    const BYTE* GetBits() const override { return m_bits; }
    const BITMAPINFO* GetBitmapInfo() const override;
    const BITMAPINFOHEADER* GetBitmapInfoHeader() const;
    int GetXResolution() const override;
    int GetYResolution() const override;
    Kind GetKind() const { return m_kind; }

    // The locked part only.
    void Serialize(CArchive& ar) override { SerializeLockedPart(ar); }

private:
    // Takes a block of header, palette and bits and sets the bitmap up over it; false when the
    // header is not one this class holds or claims more bytes than the block has.
    BOOL TakeBlock(std::vector<BYTE> block, int colourOrder);

    Kind m_kind = kindNone;
    std::vector<BYTE> m_block;
    BYTE* m_bits = nullptr;
    int m_padding = 0;
};
