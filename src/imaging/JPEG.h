#pragma once
// The JPEG codec facade over one of its implementations (JPEGImpl): the general decoder
// (LTImpl), the libjpeg interface (IJGImpl) or the fast TurboJPEG one (IJLImpl).
#include "outside/2d/O2DLt.h"
#include "platform/core/CString.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>
#include <vector>

enum JPEGImplKind { JPEGImplLT = 1, JPEGImplIJG = 2, JPEGImplIJL = 3 };

class JPEGImpl {
public:
    virtual ~JPEGImpl() = default;
    virtual BOOL SaveToMemory(const LtUserMemBitmap* bitmap, int quality, std::vector<BYTE>& bytes);
    // Decodes into a buffer the caller made for a picture of exactly that geometry (24 or 32
    // bits, top-down rows); 0 when the data holds another size or does not decode.
    virtual BOOL LoadFromMemory(const BYTE* source, std::size_t length, BYTE* pixels, std::size_t bufferLength,
                                int width, int height, int bytesPerLine, int bitsPerPixel);
    virtual BOOL LoadFile(const CString& path, Kernel::CPtr<LtUserMemBitmap>& bitmap, CSize& size, BOOL& error);
    virtual BOOL TransformFile(const CString& source, const CString& target, const O2DLtGeneral& transform,
                               BOOL losslessFlag, HANDLE stopEvent);

protected:
    // Which decoder of the toolkit does the work.
    virtual bool UseFastDecoder() const { return false; }
};

class LTImpl : public JPEGImpl {};
class IJGImpl : public JPEGImpl {};
class IJLImpl : public JPEGImpl {
protected:
    bool UseFastDecoder() const override { return true; }
    BOOL TransformFile(const CString&, const CString&, const O2DLtGeneral&, BOOL, HANDLE) override { return FALSE; }
};

class JPEG {
public:
    explicit JPEG(int kind);
    ~JPEG();

    BOOL SaveToMemory(const LtUserMemBitmap* bitmap, int quality, std::vector<BYTE>& bytes);
    BOOL LoadFromMemory(const BYTE* source, std::size_t length, int, int, BYTE* pixels, std::size_t bufferLength,
                        int width, int height, int bytesPerLine, int bitsPerPixel);
    // Succeeded only when it returns non-zero and leaves error 0.
    BOOL LoadFile(const CString& path, int, void*, Kernel::CPtr<LtUserMemBitmap>& bitmap, CSize& size, BOOL& error);
    // A quarter turn or flip of a JPEG file without decoding it; FALSE when the implementation
    // cannot or the transform is not one of those. With the flag on, blocks left partial at the
    // edges are cut off; with it off such a picture is refused and keeps every pixel.
    BOOL TransformFile(const CString& source, const CString& target, const O2DLtGeneral& transform,
                       BOOL losslessFlag, HANDLE stopEvent);

private:
    std::unique_ptr<JPEGImpl> m_impl;
};

// TRUE when the transform is a whole number of quarter turns, with flips, at unit scale and
// without shear or translation; with flag FALSE the picture's sides must be whole blocks of 16.
BOOL IsLosslessJpegTransform(CSize pixelSize, const O2DLtBase& transform, BOOL flag);
