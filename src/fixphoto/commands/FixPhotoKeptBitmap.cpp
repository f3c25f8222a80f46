/*
 * Keeps a replaced picture by handing it to a background saver, with a reference in memory as the
 * fallback. Restore waits for that saver, then reads the file back or clones the bitmap held in
 * memory. The depth noted in Keep decides the depth of what is read back.
 */
#include "src/fixphoto/commands/FixPhotoKeptBitmap.h"

#include "platform/core/FileSystem.h"
#include "src/imaging/AsyncImageSaver.h"
#include "src/imaging/ImageLoader.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

FixPhotoKeptBitmap::FixPhotoKeptBitmap() = default;

FixPhotoKeptBitmap::~FixPhotoKeptBitmap()
{
    // The saver first waits for its thread, so the file is complete before it goes.
    m_saver.reset();
    if (!m_path.IsEmpty())
        ::DeleteFile(m_path);
}

void FixPhotoKeptBitmap::Keep(const LtUserMemBitmapPtr& bitmap, const CString& extension, int bitsPerPixel)
{
    if (!bitmap)
        return;
    m_kept = TRUE;
    m_bitsPerPixel = bitmap->GetBitsPerPixel();
    CString path;
    if (TempFolder::Instance().GetTempFileName(path, TempFileInfo(extension)) && !path.IsEmpty()) {
        // Stored before the save starts, so the destructor removes the file even if the saver
        // fails to start.
        m_path = path;
        m_saver = std::make_unique<AsyncImageSaver>();
        // The saver shares the bitmap instead of copying it, so its pixels must not change while
        // the write runs.
        if (m_saver->StartShared(bitmap, path, FILE_PNG, bitsPerPixel != 0 ? bitsPerPixel : m_bitsPerPixel, 0,
                                 SAVEFILE_INTERMEDIATE))
            return;
        m_saver.reset();
    }
    m_memory = bitmap;
}

CString FixPhotoKeptBitmap::GetPath() const
{
    return m_saver ? m_saver->GetSavedPath() : CString();
}

LtUserMemBitmapPtr FixPhotoKeptBitmap::Restore()
{
    if (m_saver) {
        // The saved path is meaningful only after the write has ended.
        m_saver->Wait();
        if (!m_saver->GetSavedPath().IsEmpty()) {
            LtUserMemBitmapArray bitmaps;
            ImageLoader loader;
            loader.SetFileName(m_path).SetUseFile(TRUE).SetKeepAlpha(m_bitsPerPixel == 32).SetReduceIfOpaque(FALSE);
            if (loader.Load(bitmaps) && bitmaps.GetSize() > 0 && bitmaps[0]) {
                LtUserMemBitmapPtr read = bitmaps[0];
                if (read->GetBitsPerPixel() == m_bitsPerPixel)
                    return read;
                // The file may come back at another depth than the picture had: one kept at 24
                // bits but read as 32 is converted to 24 here.
                LtUserMemBitmapPtr converted(new LtUserMemBitmap);
                if (converted->CopyFrom(read.GetPtr()) && converted->ChangeBitsPerPixel(m_bitsPerPixel, 0))
                    return converted;
            }
        }
        if (LtUserMemBitmapPtr unsaved = m_saver->GetUnsavedBitmap())
            m_memory = unsaved;
    }
    // A clone leaves the kept bitmap untouched when the caller paints on the result, so a later
    // Restore still gives the same picture.
    return m_memory ? m_memory->Clone() : LtUserMemBitmapPtr();
}
