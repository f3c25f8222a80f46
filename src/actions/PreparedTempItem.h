#pragma once
// PreparedTempItem: one item's temporary copy with the album's pending changes applied (its
// transform, its metadata, a conversion to JPEG, a re-encoding), and, for the corrections, the
// replacement of the item's file by that copy with the original kept for undo.
#include "outside/2d/O2DLt.h"
#include "platform/core/CString.h"
#include "src/actions/CreatedTempItem.h"
#include "src/imaging/LtUserMemBitmap.h"

class CmdAlbumItemPrepare;
class ImageLoader;

using LtUserMemBitmapArray = CArray<Kernel::CPtr<LtUserMemBitmap>>;

class PreparedTempItem : public CreatedTempItem {
public:
    // What Write did to the prepared file.
    enum WriteFlags : DWORD {
        WroteFile = 1,
        WroteLosslessJpeg = 2,
        WroteJpeg = 4,
        WroteOwnFormat = 8,
    };

    using CreatedTempItem::CreatedTempItem;
    ~PreparedTempItem() override;

    // Keeps the untouched original in tempPath when the item's file may be replaced; TRUE
    // without a copy when there is nothing to do or the file lies where it is never replaced.
    BOOL Create() override;
    // Produces the prepared file; sets prepared when it and any replacement succeeded.
    virtual void Write();
    // Replaces the item's file by the prepared file.
    virtual BOOL Commit();
    virtual BOOL ReapplyRedoCopy();
    virtual BOOL RestoreOriginal(BOOL deleteNewFile);
    virtual BOOL HasReplacedOriginal() { return m_replacedOriginal; }
    // A fresh temporary path with the extension (null: the item's own), the source copied
    // into it when asked; returns preparedPath, empty on failure.
    virtual CString MakePreparedPath(LPCTSTR extension, BOOL copy);
    virtual CString SaveRedoCopy();
    // The flags that require work and whether the result is written back; all 0 when the
    // item is not in the command.
    virtual DWORD GetRequiredFlags(DWORD& required, BOOL& writeBack);
    virtual void CountWork(DWORD required, int& decodeCount, int& fileCount);
    virtual void ConfigureLoader(DWORD required, ImageLoader& loader, BOOL& ok);
    // The pictures that stand for the decoded file when the command already holds them, so
    // that the file is not decoded only to be replaced; FALSE to decode it.
    virtual BOOL SupplyBitmaps(LtUserMemBitmapArray& bitmaps);
    virtual void AfterLoad(LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform, BOOL& ok);
    virtual void BeforeTransform(LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform, BOOL& ok);
    virtual void BeforeSave(LtUserMemBitmapArray& bitmaps, BOOL& ok);

    // Copies the kept original beside the item's file under its revert-history name, before the
    // item's file is replaced; FALSE, leaving nothing, when no name or copy can be had.
    virtual BOOL MakeRevertCopy();
    // Deletes a revert copy that no revert record took over.
    void DeleteRevertCopy();
    // The revert copy passes to the revert record: the item no longer deletes it.
    CString TakeRevertCopy();

    void SetPrepared(BOOL prepared) { m_prepared = prepared; }
    BOOL IsPrepared() const { return m_prepared; }
    void ClearPrepared();
    void ClearRedoCopy();
    void ForgetPreparedPath() { m_preparedPath.Empty(); }
    DWORD GetWriteFlags() const { return m_writeFlags; }
    const CString& GetPreparedPath() const { return m_preparedPath; }
    const CString& GetRedoCopyPath() const { return m_redoCopyPath; }
    const CString& GetRevertCopyPath() const { return m_revertCopyPath; }
    // The command of the worker the item belongs to, or null.
    CmdAlbumItemPrepare* GetCommand() const;

    // The JPEG quality factor for a quality in percent: 2 best to 255 smallest.
    static int JpegQualityFactor(int percent);

protected:
    // The copy's prepared file lies in the temporary folder; the rest of Write after the copy.
    BOOL WritePrepared(CmdAlbumItemPrepare* command, DWORD required, BOOL& writeBack);

    BOOL m_prepared = FALSE;
    BOOL m_replacedOriginal = FALSE;
    DWORD m_writeFlags = 0;
    CString m_preparedPath;
    CString m_redoCopyPath;
    CString m_revertCopyPath;
};
