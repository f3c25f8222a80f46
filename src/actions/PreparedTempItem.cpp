/*
 * Builds a changed copy of an item's file in the temporary folder and, when asked, puts it in
 * place of the item's file. Write leads: it gets the required flags, lets WritePrepared make the
 * copy, then calls Create to keep the original, MakeRevertCopy if the command needs a revert
 * record, and Commit to replace the file. SaveRedoCopy, RestoreOriginal and ReapplyRedoCopy serve
 * undo and redo afterwards. The object owns the files its path members name and deletes them
 * unless they are handed over first.
 */
#include "src/actions/PreparedTempItem.h"

#include "platform/core/FileSystem.h"
#include "src/actions/CmdAlbumItemPrepare.h"
#include "src/actions/PrepareFlags.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/base/FileHelpers.h"
#include "src/base/PathParts.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/JPEG.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/FileType.h"
#include "src/items/ItemFiles.h"
#include "src/items/ItemSaves.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

#include <utility>

namespace {

constexpr DWORD TransformFlags = PrepareTransformsDiffer | PrepareTransform;
constexpr DWORD ConversionFlags = PrepareRawToJpeg | PrepareToJpeg;
// The raster format the conversions and JPEG re-encodings save in.
constexpr int JpegSaveFormat = FileInfoCode::JpegSave;

CString NewTempPath(const CString& extension)
{
    CString path;
    TempFolder::Instance().GetTempFileName(path, TempFileInfo(extension));
    return path;
}

} // namespace

PreparedTempItem::~PreparedTempItem()
{
    // Whatever the three paths still name is deleted here, so a file that has to outlive the
    // object must be released before, with ForgetPreparedPath or TakeRevertCopy.
    ClearPrepared();
    ClearRedoCopy();
    DeleteRevertCopy();
}

CmdAlbumItemPrepare* PreparedTempItem::GetCommand() const
{
    // The cast gives null when the thread's owner is some other kind of command, so callers have
    // to test the result.
    return m_thread ? dynamic_cast<CmdAlbumItemPrepare*>(m_thread->GetOwner()) : nullptr;
}

int PreparedTempItem::JpegQualityFactor(int percent)
{
    // Multiplying before the integer division keeps the precision: 100 percent gives 2, 85 gives
    // 15 * 253 / 100 + 2 = 39, and 0 gives 255.
    return (100 - percent) * 253 / 100 + 2;
}

BOOL PreparedTempItem::Create()
{
    CmdAlbumItemPrepare* command = GetCommand();
    DWORD requested = 0, applicable = 0, required = 0;
    if (!m_item || !command || !command->GetItemFlags(m_item, requested, applicable, required))
        return FALSE;
    if (required == 0 || !IsOnFixedOrNetworkDrive(m_item->GetStatus()->GetFileName(FALSE)))
        return TRUE;
    return CreatedTempItem::Create();
}

DWORD PreparedTempItem::GetRequiredFlags(DWORD& required, BOOL& writeBack)
{
    CmdAlbumItemPrepare* command = GetCommand();
    DWORD requested = 0, applicable = 0;
    required = 0;
    if (m_item && command)
        command->GetItemFlags(m_item, requested, applicable, required);
    // Any required work is written back by default; an override can clear writeBack to leave the
    // item's file alone.
    writeBack = required != 0;
    return required;
}

void PreparedTempItem::CountWork(DWORD required, int& decodeCount, int& fileCount)
{
    // A decodeCount above 0 sends WritePrepared through the pixels; with fileCount alone the copy
    // is edited without decoding. A JPEG with a lossless transform and changed metadata gives 0
    // and 2, and PrepareReencode on top makes it 1 and 2.
    decodeCount = fileCount = 0;
    if (required & PrepareReencode)
        ++decodeCount;
    if (required & TransformFlags) {
        ++fileCount;
        CmdAlbumItemPrepare* command = GetCommand();
        O2DLtGeneral transform;
        // GetTransform fills transform before IsLosslessJpegTransform reads it, so the order of
        // these conditions matters.
        const BOOL lossless = IsItemJpeg(m_item) && command && command->GetTransform(m_item, transform)
            && IsLosslessJpegTransform(m_item->GetStatus()->GetPixelSize(), transform, LosslessJpegTransforms);
        if (!lossless)
            ++decodeCount;
    }
    if (required & PrepareMetaData)
        ++fileCount;
    if (required & ConversionFlags) {
        ++decodeCount;
        ++fileCount;
    }
}

void PreparedTempItem::ConfigureLoader(DWORD, ImageLoader& loader, BOOL& ok)
{
    ok = TRUE;
    loader.SetFileName(m_preparedPath).SetUseFile(TRUE);
    loader.SetCancelEvent(TRUE, m_thread ? m_thread->GetCancelEvent() : nullptr);
    const AlbumItemStatus* status = m_item ? m_item->GetStatus() : nullptr;
    // Videos other than GIF are loaded with a limit of one page; a GIF keeps all its pages so that
    // it can be saved whole.
    if (status && (status->GetKind() & AlbumItemKind::Video) && status->GetFileInfoCode() != FileInfoCode::Gif)
        loader.SetPageLimit(TRUE, 1);
}

BOOL PreparedTempItem::SupplyBitmaps(LtUserMemBitmapArray&)
{
    return FALSE;
}

void PreparedTempItem::AfterLoad(LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok)
{
    // Clearing ok in an override does not end the write; it only keeps the result from being
    // written back.
    ok = TRUE;
}

void PreparedTempItem::BeforeTransform(LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok)
{
    ok = TRUE;
}

void PreparedTempItem::BeforeSave(LtUserMemBitmapArray&, BOOL& ok)
{
    ok = TRUE;
}

void PreparedTempItem::Write()
{
    // A prepared path already set means that the copy was made, so a second call does nothing
    // until ClearPrepared has run.
    if (!m_item || !m_preparedPath.IsEmpty())
        return;
    CmdAlbumItemPrepare* command = GetCommand();
    if (!command)
        return;
    DWORD required = 0;
    BOOL writeBack = FALSE;
    GetRequiredFlags(required, writeBack);
    // Nothing to do counts as prepared, with the prepared path left empty.
    if (required == 0) {
        SetPrepared(TRUE);
        return;
    }
    if (!WritePrepared(command, required, writeBack))
        return;
    // The result stays in the temporary folder and the item's file is not touched.
    if (!writeBack) {
        SetPrepared(TRUE);
        return;
    }
    // The original goes into the revert history before the item's file is replaced: kept only in
    // the temporary folder, it would be gone when the program ends.
    DWORD requested = 0, applicable = 0, commandRequired = 0;
    // The command is asked directly because NeedsRevertRecord also takes the requested and
    // applicable flags, which GetRequiredFlags does not hand out.
    command->GetItemFlags(m_item, requested, applicable, commandRequired);
    // Create has to come before MakeRevertCopy and Commit: the revert copy is made from
    // m_tempPath, and after Commit the item's file no longer holds the original.
    BOOL done = Create();
    if (done && command->NeedsRevertRecord(m_item, requested, applicable, commandRequired, m_writeFlags))
        done = MakeRevertCopy();
    // When the replacement fails the revert copy goes too, so that no history file stays behind
    // for an item that did not change.
    if (done && !Commit()) {
        DeleteRevertCopy();
        done = FALSE;
    }
    SetPrepared(done);
}

BOOL PreparedTempItem::WritePrepared(CmdAlbumItemPrepare* command, DWORD required, BOOL& writeBack)
{
    const AlbumItemStatus* status = m_item->GetStatus();
    const BOOL isJpeg = IsItemJpeg(m_item);
    const BOOL saveAsJpeg = isJpeg || (required & ConversionFlags) != 0;
    int decodeCount = 0, fileCount = 0;
    CountWork(required, decodeCount, fileCount);
    // Decoding needs a present photo or video. A file that will not be saved as JPEG must also be
    // decodable, even if only its metadata changes.
    if ((decodeCount != 0 && !IsItemPictureFile(m_item)) || (!saveAsJpeg && !IsItemDecodable(m_item)))
        return FALSE;
    if (MakePreparedPath(nullptr, TRUE).IsEmpty())
        return FALSE;
    O2DLtGeneral transform;
    if (!command->GetTransform(m_item, transform)) {
        ClearPrepared();
        return FALSE;
    }
    ImageMetaData::MetaDataCollection collection;
    // The metadata is taken from the copy now, because the saves below write over that file or
    // move to a new path.
    collection.Create(m_preparedPath);
    if (required & PrepareMetaData) {
        const MetaDataSyncItem* syncItem = command->GetSyncItem(m_item);
        if (!syncItem) {
            ClearPrepared();
            return FALSE;
        }
        ImageMetaData::XmpMetaData xmp = collection.GetXmpMetaData();
        ImageMetaData::IptcMetaData iptc = collection.GetIptcMetaData();
        ImageMetaData::ExifMetaData exif = collection.GetExifMetaData();
        syncItem->SetKeys(xmp, iptc, exif);
        collection.SetXmpMetaData(xmp);
        collection.SetIptcMetaData(iptc);
        collection.SetExifMetaData(exif);
    }
    // An orientation tag left as it was would make viewers turn the picture a second time.
    if (required & TransformFlags)
        ResetExifOrientation(collection); // the pixels or the file carry the transform now
    const HANDLE stopEvent = m_thread ? m_thread->GetCancelEvent() : nullptr;
    if (decodeCount != 0) {
        ImageLoader loader;
        BOOL ok = TRUE;
        // Runs after each hook, because the next hook sets ok anew. Once writeBack is FALSE it
        // stays so, whatever later hooks answer.
        auto keep = [&writeBack, &ok]() {
            if (!ok)
                writeBack = FALSE;
        };
        ConfigureLoader(required, loader, ok);
        keep();
        // A damaged picture, written back or handed on as a copy, would pass its made-up part
        // for the photo.
        loader.SetWholeOnly(TRUE);
        LtUserMemBitmapArray bitmaps;
        // Bitmaps supplied by an override skip the decoding altogether.
        if (!SupplyBitmaps(bitmaps) && (!loader.Load(bitmaps) || bitmaps.IsEmpty()))
            return FALSE;
        AfterLoad(bitmaps, transform, ok);
        keep();
        // The hooks get the transform by reference, so both this one and AfterLoad can still
        // change it before it is applied.
        BeforeTransform(bitmaps, transform, ok);
        keep();
        if ((required & TransformFlags) && !ApplyTransformToBitmaps(bitmaps, transform, 0)) {
            ClearPrepared();
            return FALSE;
        }
        BeforeSave(bitmaps, ok);
        keep();
        if (saveAsJpeg) {
            // A raw file's copy, but also one ending in .jpeg, gets a new .jpg path here.
            // MakePreparedPath deletes the old copy, which is no longer needed: pixels and
            // metadata are in memory by now.
            CString extension = PathParts(m_preparedPath).extension;
            if (extension.MakeLower() != u".jpg")
                MakePreparedPath(u".jpg", FALSE);
            // Only the first bitmap goes into a JPEG; further pages are dropped, while the item's
            // own format below is given the whole array.
            if (m_preparedPath.IsEmpty() || bitmaps.IsEmpty()
                || !SaveBitmapWithMetaData(m_preparedPath, bitmaps[0], &collection, 24, JpegSaveFormat,
                                           command->GetJpegQualityFactor(), 150, 150, 0)) {
                ClearPrepared();
                return FALSE;
            }
            m_writeFlags |= WroteFile | WroteJpeg;
        } else {
            // The type object is released by hand, before the result is tested, so that both
            // outcomes give it back.
            FileType* type = FileType::CreateForFile(status->GetFileInfoCode());
            const BOOL saved = type && type->SaveBitmaps(*status, m_preparedPath, bitmaps, collection);
            if (type)
                type->Release();
            if (!saved) {
                ClearPrepared();
                return FALSE;
            }
            m_writeFlags |= WroteFile | WroteOwnFormat;
        }
    } else if (fileCount != 0) {
        // Reached only when CountWork found the transform lossless, so the JPEG is transformed in
        // place without re-encoding. The metadata is saved after it, so that the reset orientation
        // ends up in the transformed file.
        if ((required & TransformFlags) && isJpeg) {
            JPEG jpeg(JPEGImplIJG);
            if (!jpeg.TransformFile(m_preparedPath, m_preparedPath, transform, LosslessJpegTransforms, stopEvent)) {
                ClearPrepared();
                return FALSE;
            }
            m_writeFlags |= WroteFile | WroteLosslessJpeg;
        }
        collection.Save(m_preparedPath);
    }
    return TRUE;
}

CString PreparedTempItem::MakePreparedPath(LPCTSTR extension, BOOL copy)
{
    // Drops the previous prepared file together with its write flags, so each call starts afresh.
    ClearPrepared();
    if (!m_item)
        return m_preparedPath;
    const AlbumItemStatus* status = m_item->GetStatus();
    m_preparedPath = NewTempPath(extension ? CString(extension) : PathParts(status->GetFileName(FALSE)).extension);
    if (!copy || m_preparedPath.IsEmpty())
        return m_preparedPath;
    // Once Create has kept the original, the copy starts from that and not from the item's file,
    // which may already hold an earlier result; changes are then not applied twice.
    const CString source = m_tempPath.IsEmpty() ? status->GetFileName(TRUE) : m_tempPath;
    if (!CopyAlbumFile(source, m_preparedPath, FALSE, TRUE) || !ApplyFileTimes(status, m_preparedPath))
        ClearPrepared();
    return m_preparedPath;
}

BOOL PreparedTempItem::Commit()
{
    CmdAlbumItemPrepare* command = GetCommand();
    DWORD requested = 0, applicable = 0, required = 0;
    if (!m_item || !command || !command->GetItemFlags(m_item, requested, applicable, required))
        return FALSE;
    if (required == 0)
        return TRUE;
    const CString itemFile = m_item->GetStatus()->GetFileName(FALSE);
    const BOOL replaceable = IsOnFixedOrNetworkDrive(itemFile);
    // A conversion changes the extension, so the item's file cannot simply be overwritten.
    if (required & ConversionFlags) {
        // The converted picture becomes a new JPEG file beside the old one.
        if (!replaceable)
            return FALSE;
        const PathParts parts(itemFile);
        CString target;
        TempFolder::Instance().GetTempFileName(target, TempFileInfo(u".jpg", parts.name, parts.folder));
        if (!target.IsEmpty() && CopyAlbumFile(m_preparedPath, target, FALSE, FALSE)) {
            // The old file is deleted only after the new one is complete; from then on the
            // original lives in the copy Create made.
            DeleteFile(itemFile);
            DeleteFile(m_preparedPath);
            // The prepared path now names the album's new file. ClearPrepared or the destructor
            // would delete it, so ForgetPreparedPath has to be called once the item has taken it
            // over.
            m_preparedPath = target;
            m_replacedOriginal = TRUE;
            return TRUE;
        }
        // Removes whatever a failed copy left beside the item's file.
        if (!target.IsEmpty())
            DeleteFile(target);
        ClearPrepared();
        return FALSE;
    }
    // Succeeds without replacing anything: the prepared copy stays and HasReplacedOriginal answers
    // FALSE, whereas a conversion in the same place fails.
    if (!replaceable)
        return TRUE;
    // The copy goes through a temporary file in the item's folder and a rename: a failure
    // leaves the item's file as it was.
    const BOOL copied = CopyAlbumFile(m_preparedPath, itemFile, FALSE, FALSE);
    // The temporary copy goes whether or not the replacement worked; m_writeFlags stays, so
    // callers can still see what was done.
    DeleteFile(m_preparedPath);
    m_preparedPath.Empty();
    m_replacedOriginal = copied;
    return copied;
}

BOOL PreparedTempItem::RestoreOriginal(BOOL deleteNewFile)
{
    if (!m_item || !IsOnFixedOrNetworkDrive(m_item->GetStatus()->GetFileName(FALSE)))
        return FALSE;
    // The original returns to m_sourcePath, which differs from the item's present name after a
    // conversion. If a.png became a.jpg, a.png is written again and a.jpg is deleted only on
    // request.
    if (m_tempPath.IsEmpty() || !CopyAlbumFile(m_tempPath, m_sourcePath, FALSE, FALSE))
        return FALSE;
    ApplyFileTimes(m_statusCopy.get(), m_sourcePath);
    const CString current = m_item->GetStatus()->GetFileName(FALSE);
    // Without the comparison of names, the file just restored would be deleted when the item had
    // kept its name.
    if (deleteNewFile && current != m_sourcePath)
        DeleteFile(current);
    return TRUE;
}

BOOL PreparedTempItem::ReapplyRedoCopy()
{
    if (!m_item)
        return FALSE;
    const CString current = m_item->GetStatus()->GetFileName(FALSE);
    if (!IsOnFixedOrNetworkDrive(current))
        return FALSE;
    const BOOL copied = !m_redoCopyPath.IsEmpty() && CopyAlbumFile(m_redoCopyPath, current, FALSE, FALSE);
    // The redo copy is used up even when copying failed, so SaveRedoCopy must run again before
    // another redo.
    ClearRedoCopy();
    if (!copied)
        return FALSE;
    ApplyFileTimes(m_statusCopy.get(), current);
    // After a conversion the undo had brought the old file back under its own name; redoing
    // removes it again.
    if (m_sourcePath != current)
        DeleteFile(m_sourcePath);
    return TRUE;
}

CString PreparedTempItem::SaveRedoCopy()
{
    ClearRedoCopy();
    if (!m_item)
        return m_redoCopyPath;
    // Has to run while the item's file still holds the changed picture, before RestoreOriginal
    // writes over it.
    const AlbumItemStatus* status = m_item->GetStatus();
    const CString current = status->GetFileName(FALSE);
    m_redoCopyPath = NewTempPath(PathParts(current).extension);
    if (m_redoCopyPath.IsEmpty() || !CopyAlbumFile(current, m_redoCopyPath, FALSE, TRUE)
        || !ApplyFileTimes(status, m_redoCopyPath))
        ClearRedoCopy();
    return m_redoCopyPath;
}

BOOL PreparedTempItem::MakeRevertCopy()
{
    DeleteRevertCopy();
    CString backup;
    // The backup name comes from the item's path but takes the extension of the kept original,
    // whose content it holds.
    if (m_tempPath.IsEmpty() || !MakeBackupFileName(m_sourcePath, ExtensionPart(m_tempPath), backup)
        || !CopyAlbumFile(m_tempPath, backup, TRUE, FALSE))
        return FALSE;
    // Recorded only after the copy succeeded, so DeleteRevertCopy can never delete a file that
    // this object did not write.
    m_revertCopyPath = backup;
    return TRUE;
}

void PreparedTempItem::DeleteRevertCopy()
{
    if (!m_revertCopyPath.IsEmpty())
        DeleteFile(m_revertCopyPath);
    m_revertCopyPath.Empty();
}

CString PreparedTempItem::TakeRevertCopy()
{
    // The exchange leaves the member empty, which is what keeps the destructor from deleting the
    // file.
    return std::exchange(m_revertCopyPath, CString());
}

void PreparedTempItem::ClearPrepared()
{
    if (!m_preparedPath.IsEmpty())
        DeleteFile(m_preparedPath);
    // The flags describe the deleted file, so they are reset along with its path.
    m_preparedPath.Empty();
    m_replacedOriginal = FALSE;
    m_writeFlags = 0;
}

void PreparedTempItem::ClearRedoCopy()
{
    if (!m_redoCopyPath.IsEmpty())
        DeleteFile(m_redoCopyPath);
    m_redoCopyPath.Empty();
}
