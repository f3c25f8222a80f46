#pragma once
// FixPhotoKeptBitmap: the picture a studio command replaced, kept for its Undo. It is written to
// a temporary PNG file on a thread of its own, so the studio goes on at once; a copy that cannot
// be written stays in memory instead, so Undo always has the picture back. The file goes with
// the keeper.
#include "platform/core/CString.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>

class AsyncImageSaver;

class FixPhotoKeptBitmap {
public:
    FixPhotoKeptBitmap();
    ~FixPhotoKeptBitmap();
    FixPhotoKeptBitmap(const FixPhotoKeptBitmap&) = delete;
    FixPhotoKeptBitmap& operator=(const FixPhotoKeptBitmap&) = delete;

    // Starts keeping the bitmap, which the studio is about to replace and nobody changes any
    // more; bitsPerPixel 0 writes it at its own depth. The extension may be empty.
    void Keep(const LtUserMemBitmapPtr& bitmap, const CString& extension, int bitsPerPixel);
    BOOL IsKept() const { return m_kept; }
    // The kept picture at the depth it had, read back once the write is over; null when nothing
    // was kept.
    LtUserMemBitmapPtr Restore();
    // Empty until the write is over and succeeded.
    CString GetPath() const;

private:
    std::unique_ptr<AsyncImageSaver> m_saver;
    CString m_path;
    LtUserMemBitmapPtr m_memory;
    int m_bitsPerPixel = 0;
    BOOL m_kept = FALSE;
};
