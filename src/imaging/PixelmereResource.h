#pragma once
// PixelmereResource: the picture that the photo editor keeps inside its project files.
#include "src/imaging/LtUserMemBitmap.h"

class PixelmereResource {
public:
    PixelmereResource() = default;
    virtual ~PixelmereResource();
    PixelmereResource(const PixelmereResource&) = delete;
    PixelmereResource& operator=(const PixelmereResource&) = delete;

    // Reads the older form (a compound file with the stream "Flat"), else the newer one (an
    // archive with the entry "flattened.png"). TRUE once the picture's data was read; a picture
    // that does not decode leaves the bitmap empty.
    BOOL Load(LPCTSTR lpszPath);
    // Empty until a load succeeds.
    const LtUserMemBitmapPtr& GetBitmap() const { return m_pBitmap; }

    // The longest "flattened.png" entry read: far beyond any picture the decoder accepts.
    static constexpr ULONGLONG MaxFlattenedLength = 256ull << 20;

private:
    BOOL LoadFlat(LPCTSTR lpszPath);
    BOOL LoadFlattened(LPCTSTR lpszPath);

    LtUserMemBitmapPtr m_pBitmap;
};
