#pragma once
// LtUserMemBitmap: the program's counted bitmap over pixel memory of its own or of another
// handle; 24-bit rows are blue, green, red and 32-bit rows blue, green, red, alpha (straight).
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"
#include "platform/imaging/RasterBitmap.h"
#include "platform/imaging/RasterFile.h"

#include <cstddef>

using LtBitmapHandle = Imaging::LtBitmapHandle;

// Raster format numbers understood by SaveFile.
constexpr int FILE_PNG = 75;
constexpr int FILE_JPEG = 10;
constexpr int FILE_BMP = Imaging::kFormatBmp;
constexpr int FILE_TIF = Imaging::kFormatTiff;
// The other numbers under which JPEG files are written.
constexpr int FILE_JPEG_CODES[] = {10, 21, 23, 98, 101};
// ChangeBitsPerPixel and Resize flags.
constexpr int CRF_QUALITY = 4;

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
    BOOL CreateFromHandle(const LtBitmapHandle* handle);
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
    // Decodes an image resource (type such as "PNG"); bitsPerPixel 24 or 32 converts, -1 keeps
    // the stored depth. 1 on success.
    int LoadResourceImage(HINSTANCE module, UINT resourceId, LPCTSTR resourceType, int bitsPerPixel);
    // A packed device-independent bitmap: header, colour table when any, bottom-up rows; the
    // caller frees the block. Null when not valid.
    HGLOBAL ExportDIB() const;
    // Writes a PNG, JPEG (any of its codes), BMP or TIFF file; bitsPerPixel 0 keeps the depth; JPEG quality 1..100,
    // 0 for the usual 80.
    BOOL SaveFile(const char* path, int format, int bitsPerPixel, int qualityFactor, int flags);

protected:
    bool HasPixels() const { return Handle()->data != nullptr; }

private:
    LtBitmapHandle* Handle() const { return m_referenced ? m_referenced : const_cast<LtBitmapHandle*>(&m_own); }

    LtBitmapHandle m_own;
    LtBitmapHandle* m_referenced = nullptr;
    int m_lockCount = 0;
};

using LtUserMemBitmapPtr = Kernel::CPtr<LtUserMemBitmap>;

// The bytes of a module's resource; false when the module has none of that id and type.
bool FindResourceBytes(HINSTANCE module, UINT resourceId, LPCTSTR resourceType, const BYTE*& bytes,
                       std::size_t& length);
