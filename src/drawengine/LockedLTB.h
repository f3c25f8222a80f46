#pragma once
// LockedLTB: a locked bitmap over the imaging toolkit's bitmap handle. The retouch brushes, the
// effects and the painterly engine reach a photo's pixels through it: they attach the handle of
// the photo's bitmap (its pixels are not copied), work through the locked-bitmap interface and
// detach the handle again. It also loads pictures from files, from "RAW" resources, from DIBs
// and from a scanner, and is the class of the 8-bit bitmaps GetChannel and ExtractAlpha give.
#include "platform/imaging/RasterBitmap.h"
#include "src/drawengine/LockedBitmap.h"

#include <memory>
#include <vector>

class CDC;
class ScannerService;
struct BITMAPINFO;

class LockedLTB : public LockedBitmap {
    DECLARE_SERIAL(LockedLTB)
public:
    using LockedBitmap::Create;
    // Where AcquireFromTwain finds its scanners; tests give a fake.
    using ScannerServiceFactory = std::unique_ptr<ScannerService> (*)();
    static void SetScannerServiceFactory(ScannerServiceFactory factory);

    LockedLTB();
    ~LockedLTB() override;

    // Takes over the caller's handle (its pixels stay where they are) and accesses it; colour
    // order and origin follow the handle's order and view perspective.
    virtual BOOL AttachHandle(Imaging::LtBitmapHandle& handle);
    // Ends the access and moves the handle, with whatever was done to its pixels, back to out.
    Imaging::LtBitmapHandle& DetachHandle(Imaging::LtBitmapHandle& out);
    // A 32-bit blue-first copy of a DIB (8, 24 or 32 bits, bottom-up or top-down).
    virtual BOOL CreateFromDIB(const BITMAPINFO* info);
    // Grows (or shrinks) the picture by dx, dy, the new area filled with colour, the old picture
    // in the top-left corner.
    virtual void ExtendCanvas(int dx, int dy, DWORD colour);
    // No operation of the toolkit is reached this way: 0.
    virtual int ProcessImage(int /*operation*/, int /*amount*/) { return 0; }

    BOOL Create(int width, int height, int bitsPerPixel, int colourOrder, int origin, BOOL clear,
                DWORD colour) override;
    void Destroy() override { Free(); }
    // Decodes to 32-bit blue-first pixels: one transparent colour gives alpha 0 exactly on it, an
    // alpha channel is kept, anything else is opaque.
    BOOL Load(LPCTSTR path) override;
    // A picture file kept as a "RAW" resource, as 24-bit blue-first pixels.
    BOOL LoadResource(HINSTANCE module, UINT id) override;
    LockedLTB* Clone() const override;
    LockedLTB* CopyRect(const CRect& rect) const override;
    // A device context over the pixels (24 and 32 bits), made once and kept until ReleaseDC.
    CDC* GetDC() override;
    void ReleaseDC() override;
    LockedLTB* ExtractAlpha() const override;
    // Every 24- and 32-bit pixel takes the nearest colour of the palette (alpha kept); other
    // depths and no palette leave the pixels alone. 1 on success, -1 without pixels.
    int ApplyPalette(CPalette* palette) override;
    // The toolkit's resampler: methods 1 and 2 filter, others take the nearest pixel; 24 and 32
    // bits. The clip rectangle is cut to the new bounds.
    void Resize(const CSize& size, int method) override;
    // One page from the first local scanner, as 32-bit blue-first pixels; FALSE without one.
    BOOL AcquireFromTwain(HWND window) override;

    // Swaps the red and blue bytes of every pixel when the order changes (above 8 bits).
    void ConvertColourOrder(int order);
    // 32 bits: alpha 0 where the colour bytes equal the colour's, 255 elsewhere. A colour with
    // bit 24 set names a palette entry by its low 16 bits.
    void SetTransparentColourAlpha(DWORD colour);
    // Keeps the alpha a decoder stored when any of it is not 0; a picture whose alpha is all 0
    // stored none and becomes opaque.
    BOOL ApplyStoredAlpha();

    int Width() const override { return m_handle.width; }
    int Height() const override { return m_handle.height; }
    int GetBitsPerPixel() const override { return m_handle.bitsPerPixel; }
    int GetBytesPerScanline() const override { return m_handle.bytesPerLine; }
    BYTE* GetBits() override { return m_handle.data; }
    const BYTE* GetBits() const override { return m_handle.data; }
    const DWORD* GetPalette() const override { return m_handle.palette.empty() ? nullptr : m_handle.palette.data(); }
    int GetPaletteCount() const override { return int(m_handle.palette.size()); }
    int GetXResolution() const override { return m_handle.data ? m_handle.xResolution : -1; }
    int GetYResolution() const override { return m_handle.data ? m_handle.yResolution : -1; }

    // While accessed the pixels may be worked on; accesses are counted.
    BOOL IsAccessed() const { return m_accessCount > 0; }
    BOOL OwnsHandle() const { return m_owns; }

    // The locked part, no embedded file, then the clip block: its width, height, depth and rows.
    // Reading takes the older forms too (an embedded picture file, the unmarked raw form).
    void Serialize(CArchive& ar) override;

private:
    void Free();
    // Makes this bitmap the decoded picture: 32 bits (with its alpha settled) or, for resources,
    // 24 bits, blue first, top row first.
    BOOL TakeDecoded(Imaging::LtBitmapHandle& decoded, int bitsPerPixel);
    BOOL DecodeBytes(const BYTE* bytes, std::size_t length, int bitsPerPixel);
    void BecomeOwner();
    void ReadStoredFile(CArchive& ar, int length);
    void ReadOlderRawForm(CArchive& ar, int width);

    Imaging::LtBitmapHandle m_handle;
    int m_accessCount = 0;
    bool m_owns = false;
    std::unique_ptr<CDC> m_dc;
    HBITMAP m_dcBitmap = nullptr;
    HGDIOBJ m_dcPrevious = nullptr;
};
