#pragma once
// LtUserMemBitmap: the program's counted bitmap over pixel memory of its own or of another
// handle; 24-bit rows are blue, green, red and 32-bit rows blue, green, red, alpha (straight).
#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/RasterBitmap.h"
#include "platform/imaging/RasterFile.h"

#include <cstddef>
#include <memory>
#include <vector>

using LtBitmapHandle = Imaging::LtBitmapHandle;

// Raster format numbers understood by SaveFile.
constexpr int FILE_PNG = 75;
constexpr int FILE_JPEG = 10;
constexpr int FILE_BMP = Imaging::kFormatBmp;
constexpr int FILE_TIF = Imaging::kFormatTiff;
// The other numbers under which JPEG files are written.
constexpr int FILE_JPEG_CODES[] = {10, 21, 23, 98, 101};
// SaveFile flag: a copy the program writes for itself and reads back (an undo copy), written
// fast rather than small.
constexpr int SAVEFILE_INTERMEDIATE = 0x1;
// ChangeBitsPerPixel and Resize flags.
constexpr int CRF_QUALITY = 4;

// Options of SaveFileWithOptions.
struct SaveFileOption {
    UINT size = sizeof(SaveFileOption);
    UINT flags = 0;
    int pageNumber = 1;
    // TIFF: bytes left free in front of the picture's data for metadata written in afterwards
    // (Imaging::EncodeTiff); the pixels are the same.
    std::size_t metaDataRoom = 0;
};

class LtUserMemBitmap : public Kernel::CRefCount {
public:
    LtUserMemBitmap();
    // Loads an image resource; the bitmap stays empty when that fails.
    LtUserMemBitmap(HINSTANCE module, UINT resourceId, LPCTSTR resourceType, int bitsPerPixel);
    ~LtUserMemBitmap() override;
    LtUserMemBitmap(const LtUserMemBitmap&) = delete;
    LtUserMemBitmap& operator=(const LtUserMemBitmap&) = delete;

    int GetWidth() const;
    int GetHeight() const;
    int GetBitsPerPixel() const;
    int GetBytesPerLine() const;
    int GetColourOrder() const;
    int GetViewPerspective() const;
    BYTE* GetScanLine(int row) const;
    LtBitmapHandle* GetHandle() const;
    std::size_t GetBufferLength() const;
    BOOL GetResolution(int& xDpi, int& yDpi) const;
    BOOL IsValid(BOOL allowReferenced = TRUE) const;
    int Lock();
    int Unlock();
    // How many Lock calls reached the pixels without their Unlock yet.
    int GetLockCount() const { return m_lockCount; }

    BOOL Create(CSize size, int bitsPerPixel, int colourOrder, int viewPerspective);
    // Create for a caller that writes every pixel: over the pixel memory the bitmap already owns
    // when that is large enough, sparing a fresh block's page faults, and in either case with
    // the bytes left unfilled, so that each page is touched once, by the caller.
    BOOL Recreate(CSize size, int bitsPerPixel, int colourOrder, int viewPerspective);
    // Recreate with everything of the source but its pixels (size, depth, rows, palette,
    // resolution, transparency), for a caller that copies the pixels in parts.
    BOOL RecreateLike(const LtUserMemBitmap* source);
    BOOL CreateFromHandle(const LtBitmapHandle* handle);
    // Remakes the bitmap from a kernel bitmap (palette, colour order, origin, depth, size).
    // With wrap set it refers to the source's pixels, which must then outlive it (a counted
    // source is held by a reference); otherwise the pixels are copied.
    BOOL CreateFromBaseBitmap(Kernel::CBaseBitmap* source, BOOL wrap);
    // The bitmap seen as a kernel bitmap over the same pixels; empty when not valid.
    Kernel::CPtr<Kernel::CBaseBitmap> CreateKernelBitmap();
    // Takes over a decoded picture's pixels.
    void Adopt(LtBitmapHandle& handle);
    BOOL ReferenceHandle(LtBitmapHandle* handle);
    BOOL CopyFrom(const LtUserMemBitmap* source, BOOL shareBits = FALSE);
    Kernel::CPtr<LtUserMemBitmap> Clone(Kernel::CPtr<LtUserMemBitmap> target = nullptr) const;
    void Empty();

    BOOL GetAlphaChannel(Kernel::CPtr<LtUserMemBitmap>& target) const;
    // Into target (this bitmap when target is null or this).
    BOOL ChangeBitsPerPixel(Kernel::CPtr<LtUserMemBitmap>& target, int bitsPerPixel, int flags, int paletteFlags = 0,
                            int paletteCount = 0);
    BOOL ChangeBitsPerPixel(int bitsPerPixel, int flags, int paletteFlags = 0, int paletteCount = 0);
    BOOL Resize(int width, int height, int flags);
    // Quarter turns only: angle in hundredths of a degree, a multiple of 9000.
    BOOL Rotate(int angle, int flags, COLORREF fill);
    BOOL ChangeViewPerspective(Kernel::CPtr<LtUserMemBitmap>& target, int perspective);
    BOOL SetViewPerspective(Kernel::CPtr<LtUserMemBitmap>& target, int perspective)
    {
        return ChangeViewPerspective(target, perspective);
    }

    BOOL HasTransparentColour() const;
    COLORREF GetTransparentColour() const;
    void SetTransparentColour(BOOL has, COLORREF colour);
    const DWORD* GetPalette() const;
    const DWORD* GetColourTable() const { return GetPalette(); }
    int GetColourCount() const;
    BOOL SetPalette(const DWORD* entries, int count);

    BOOL LoadFromMemory(const BYTE* bytes, std::size_t length);
    // The size a picture's header declares, read without decoding it; (0, 0) when the bytes
    // are no picture it reads.
    static CSize ReadDeclaredSize(const BYTE* bytes, std::size_t length);
    // Whether the bytes are a picture whose declared size lies within largest.
    static BOOL IsDeclaredWithin(const BYTE* bytes, std::size_t length, CSize largest);
    // Decodes an image resource (type such as "PNG"); bitsPerPixel 24 or 32 converts, -1 keeps
    // the stored depth. 1 on success.
    int LoadResourceImage(HINSTANCE module, UINT resourceId, LPCTSTR resourceType, int bitsPerPixel);
    // A packed device-independent bitmap: header, colour table when any, bottom-up rows; the
    // caller frees the block. Null when not valid.
    HGLOBAL ExportDIB() const;
    // The picture as the common library's documents carry it (PNG bytes); null when the
    // bitmap holds no image or it cannot be encoded.
    std::shared_ptr<std::vector<BYTE>> CreateCommonBitmap() const;
    // Writes a PNG, JPEG (any of its codes), BMP or TIFF file; bitsPerPixel 0 keeps the depth; JPEG quality 1..100,
    // 0 for the usual 80.
    BOOL SaveFile(const char* path, int format, int bitsPerPixel, int qualityFactor, int flags);
    // As SaveFile, with the toolkit's quality factor (2 best .. 255 smallest, 0 for the
    // default); 1 on success, 0 on failure.
    int SaveFileWithOptions(const char* path, int format, int bitsPerPixel, int qualityFactor, int flags, int reserved1,
                            int reserved2, const SaveFileOption* options);
    // The bytes SaveFile and SaveFileWithOptions would write, for a caller that writes them itself.
    BOOL EncodeFile(int format, int bitsPerPixel, int qualityFactor, std::vector<BYTE>& out, int flags = 0,
                    std::size_t metaDataRoom = 0) const;
    int EncodeFileWithOptions(int format, int bitsPerPixel, int qualityFactor, std::vector<BYTE>& out) const;

    // Draws the source rectangle (null: the whole bitmap) of the bitmap, limited to the source
    // clip, stretched into the destination rectangle (null: the source's size at its place),
    // limited to the destination clip. 0 when not valid.
    BOOL Paint(HDC dc, const RECT* source, const RECT* sourceClip, const RECT* destination, const RECT* destinationClip,
               DWORD rop) const;
    BOOL Paint(HDC dc, const RECT* source, const RECT* destination, DWORD rop) const
    {
        return Paint(dc, source, nullptr, destination, nullptr, rop);
    }
    BOOL Paint(HDC dc, const RECT* destination, DWORD rop) const
    {
        return Paint(dc, nullptr, nullptr, destination, nullptr, rop);
    }
    // Blends a 32-bit bitmap by its alpha onto the context, stretched into the destination; other
    // depths are copied as Paint copies them. On a context of twice the density the sharper
    // picture blends in its place. 0 when not valid.
    BOOL Blend(HDC dc, const RECT& destination);
    // A device-dependent copy of the bitmap for the device; the caller deletes it. Null when
    // not valid.
    HBITMAP ConvertToDDB(HDC dc) const;
    // A memory device context over a copy of the rectangle (null: the whole bitmap) of the
    // pixels; null on failure. ReleaseDC copies what was drawn back when asked (into the part
    // of the context that lies in rect, the whole context when rect is null) and deletes it.
    HDC CreateDC(const RECT* rect = nullptr);
    BOOL ReleaseDC(HDC dc, BOOL copyBack, const RECT* rect = nullptr);

    // The same picture at twice the size each way, which Paint draws in its place on a context of
    // twice the density; refused (FALSE, none kept) unless it is exactly twice the size. Whatever
    // remakes the pixels drops it; a caller that changes them in place sets it again or clears it.
    BOOL SetSharperPicture(Kernel::CPtr<LtUserMemBitmap> sharper);
    LtUserMemBitmap* GetSharperPicture() const { return m_sharper.GetPtr(); }

protected:
    bool HasPixels() const { return Handle()->data != nullptr; }

private:
    // The colour order, origin and (8-bit) grey palette of pixels just allocated.
    void DescribeOwnPixels(int colourOrder, int viewPerspective);
    LtBitmapHandle* Handle() const { return m_referenced ? m_referenced : const_cast<LtBitmapHandle*>(&m_own); }

    LtBitmapHandle m_own;
    LtBitmapHandle* m_referenced = nullptr;
    int m_lockCount = 0;
    // The kernel bitmap whose pixels are wrapped, when it is counted.
    Kernel::CPtr<Kernel::CBaseBitmap> m_wrappedSource;
    // A device context from CreateDC, over its own copy of a rectangle of the pixels.
    struct DrawingArea {
        HDC dc = nullptr;
        HBITMAP section = nullptr;
        HGDIOBJ previous = nullptr;
        BYTE* bits = nullptr;
        CRect rect;
        int bitsPerPixel = 0;
    };
    std::vector<DrawingArea> m_drawingAreas;
    Kernel::CPtr<LtUserMemBitmap> m_sharper;
};

using LtUserMemBitmapPtr = Kernel::CPtr<LtUserMemBitmap>;

// Lets go of a picture on a thread of its own when this is its last holder, so that the caller
// does not wait while the memory of a large photo goes back (milliseconds for tens of megabytes
// on a busy machine); else, or when no thread is to be had, here.
void ReleaseElsewhere(LtUserMemBitmapPtr& bitmap);

// The bytes of a module's resource; false when the module has none of that id and type.
bool FindResourceBytes(HINSTANCE module, UINT resourceId, LPCTSTR resourceType, const BYTE*& bytes,
                       std::size_t& length);
// The type under which the resources keep a picture at twice the size beside the one of that
// type and id ("PNG@2x" beside "PNG").
CString SharperResourceType(const CString& resourceType);
