#pragma once
// LockedBitmap: the drawing engine's pixel access, a kernel bitmap whose pixels stay at one
// address while it lives, so brushes, paint contexts and filters work on raw rows. It adds the
// engine's own pixel operations (alpha, masks, resampling, content bounds, single pixels) and the
// creating and loading operations its classes implement; CMemoryBitmap, LockedLTB and LockedDIB
// are the ones to make.
#include "outside/kernel/BaseBitmap.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <optional>

class CArchive;
class CDC;
class CPalette;
class CRegion;
class O2DLtBase;

class LockedBitmap : public Kernel::CBaseBitmap {
    DECLARE_DYNAMIC(LockedBitmap)
public:
    using Kernel::CBaseBitmap::Clear;
    using Kernel::CBaseBitmap::Clear32;
    using Kernel::CBaseBitmap::GetBits;

    int GetColourOrder() const override { return m_colourOrder; }
    int GetBitmapOrigin() const override { return m_origin; }

    // The creating form the five-argument one calls: no clearing, clear colour 0xFFFFFF.
    BOOL Create(int width, int height, int bitsPerPixel, int colourOrder, int origin) override
    {
        return Create(width, height, bitsPerPixel, colourOrder, origin, FALSE, 0xFFFFFF);
    }
    // Makes the bitmap anew; with clear set its pixels are then filled with colour.
    virtual BOOL Create(int width, int height, int bitsPerPixel, int colourOrder, int origin, BOOL clear,
                        DWORD colour) = 0;
    virtual BOOL Load(LPCTSTR /*path*/) { return FALSE; }
    virtual BOOL LoadResource(HINSTANCE /*module*/, UINT /*id*/) { return FALSE; }
    virtual int ApplyPalette(CPalette* /*palette*/) { return 0; }
    // A new bitmap of the same class holding a copy of the rectangle, owned by the caller.
    virtual LockedBitmap* CopyRect(const CRect& rect) const = 0;
    virtual CDC* GetDC() { return nullptr; }
    virtual void ReleaseDC() {}

    // The masked fill: for 8-bit bitmaps each byte d under mask byte m becomes
    // div255(colour x m + (255 - m) x d); for 32-bit ones every channel so.
    void Clear(const Kernel::CBaseBitmap* mask, DWORD colour) override;
    // A new 8-bit LockedLTB of one byte of every pixel, or of the luminance for -1.
    Kernel::CBaseBitmap* GetChannel(int channel) const override;

    // Nearest-neighbour copy through the scale and offset of toSource (this bitmap's pixel
    // centres mapped into the source); 8, 32 and 64 bits of equal depth. Pixels that map outside
    // the source keep their value.
    void ResampleFrom(const Kernel::CBaseBitmap* source, const O2DLtBase& toSource);
    // Combines the 8-bit source into this 8-bit mask over the common block (found as BitBlt
    // finds it): 0 subtract, 1 intersect, 2 add, 3 average, 4 and, 5 or, 6 xor, 7 multiply.
    void CombineMask(int x, int y, int width, int height, const Kernel::CBaseBitmap* source, int sourceX, int sourceY,
                     int mode);
    // With an 8-bit mask aligned with the clip rectangle: alpha a under mask byte m becomes
    // div255((255 - m) x a). Without one every alpha becomes value. 32 and 64 bits.
    void ScaleAlphaByMask(const Kernel::CBaseBitmap* mask, int value);
    // Byte 3 of every 32-bit pixel in rect (the whole bitmap when null).
    void SetAlpha(const CRect* rect, int value);
    int GetBytesPerPixel() const { return GetBitsPerPixel() >> 3; }
    // The smallest rectangle holding every pixel of the search area (limit cut to the bitmap, or
    // the whole bitmap) whose tested byte (alpha for 32 bits, else the first byte; the 16-bit
    // alpha for 64 bits) differs from value; empty (0, 0, 0, 0) when there is none.
    CRect GetContentBounds(int value) const;
    void GetContentBounds(CRect& out, int value, const CRect* limit) const;
    void GetContentBounds64(CRect& out, int value, const CRect* limit) const;
    // Dots per inch, -1 when the bitmap carries none.
    virtual int GetXResolution() const { return -1; }
    virtual int GetYResolution() const { return -1; }
    // Red in bits 0-7 up to alpha in 24-31, honouring the colour order: 32 and 64 bits (channels
    // / 257), 24 bits with alpha 255, 8 bits as grey with alpha 255, 16 bits 0; 0 outside.
    DWORD GetPixel(int x, int y) const;
    // A new 8-bit bitmap of the alpha bytes, owned by the caller; none by default.
    virtual LockedBitmap* ExtractAlpha() const { return nullptr; }
    void SetBitmapOrigin(int origin) { m_origin = origin; }
    void SetColourOrder(int order) { m_colourOrder = order; }
    // True when every alpha byte of a 32-bit bitmap is 255 (an empty one is opaque).
    BOOL IsFullyOpaque() const;
    virtual void Resize(const CSize& /*size*/, int /*method*/) {}
    virtual BOOL AcquireFromTwain(HWND /*window*/) { return FALSE; }

    // The selection the histogram counts within (pixel coordinates, memory rows), or none. The
    // region is not owned: its owner keeps it while it is set.
    void SetRegion(const CRegion* region) { m_region = region; }
    const CRegion* GetRegion() const { return m_region; }

    // The stored part alone (the classes store theirs after it).
    void Serialize(CArchive& ar) override { SerializeLockedPart(ar); }

protected:
    LockedBitmap() = default;
    // The clip rectangle becomes the whole bitmap, as after every create or load.
    void ClipToWhole() { SetClipRect(CRect(0, 0, Width(), Height())); }
    // Reading a stored bitmap: a size or depth the engine does not hold throws the archive's
    // exception before anything is allocated, and so (when rowsFollow) do fewer bytes left than
    // the rows need.
    static void CheckStoredGeometry(CArchive& ar, int width, int height, int bitsPerPixel, BOOL rowsFollow = TRUE);
    // Makes copy (a new bitmap of the caller's class) the size of rect at this depth, colour
    // order and origin, and blits rect into it; false when it cannot be made.
    bool CopyRectInto(LockedBitmap& copy, const CRect& rect) const;
    // The stored part: the marker, the version and the kernel's part. A stream written before the
    // marker existed starts with the class's own part instead: its first int32, read in looking
    // for the marker, is returned for the class to take as its own (ReadStoredInt).
    std::optional<int> SerializeLockedPart(CArchive& ar);
    // The next int32 of a class's stored part: the one the marker search read, else a new one.
    static int ReadStoredInt(CArchive& ar, std::optional<int>& pending);
    // Reads height rows of width x bytesPerPixel bytes into the rows of this bitmap; a short
    // read throws the end-of-file exception.
    void ReadStoredRows(CArchive& ar, int width, int height);
    // Writes the rows of the block, top memory row first, without padding.
    void WriteStoredRows(CArchive& ar, const CRect& block) const;

    const BYTE* HistogramRowFilter(int y, std::vector<BYTE>& scratch) const override;

private:
    const CRegion* m_region = nullptr;
    int m_colourOrder = Kernel::kColourOrderBGR;
    int m_origin = Kernel::kOriginTopLeft;
};
