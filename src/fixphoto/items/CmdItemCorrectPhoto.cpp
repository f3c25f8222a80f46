/*
 * Forwards the preparation's callbacks to three steps that a subclass supplies: the transform once
 * an item is loaded, the pictures before that transform is applied, and a last step before the
 * save. The result of each step becomes the callback's ok. When a run ends, Finish works out which
 * files should have been replaced and were not, and passes them to a reporter shared by all
 * commands. CanReplaceFile serves both that report and the helper that takes photos out of a list,
 * so the two agree on which files may be replaced.
 */
#include "src/fixphoto/items/CmdItemCorrectPhoto.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/CreatedTempItem.h"
#include "src/actions/PrepareFlags.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"

IMPLEMENT_DYNAMIC(CmdItemCorrectPhoto, Action)

namespace {

void ShowUnchangedFiles(const CStringArray& files)
{
    AfxMessageBox(CmdItemCorrectPhoto::FileListText(IDS_PHOTOS_NOT_CORRECTED, files), MB_OK | MB_ICONWARNING);
}

// Never null: SetUnchangedReporter puts ShowUnchangedFiles back when it is given null, so Finish
// calls it without a check.
CmdItemCorrectPhoto::UnchangedReporter g_unchangedReporter = ShowUnchangedFiles;

} // namespace

CmdItemCorrectPhoto::CmdItemCorrectPhoto(UINT undoTextId, BOOL modifiesDocument, const ActionState& state,
                                         const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : Action(undoTextId, modifiesDocument, state, items)
{
}

DWORD CmdItemCorrectPhoto::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    DWORD needed = 0;
    flags = 0;
    asCommitted = GetBaseFlags(tempItem, needed, flags);
    // The flags count only together with asCommitted. They go out twice, through the parameter and
    // as the result, and both are 0 when the base refuses the item.
    if (!asCommitted)
        flags = 0;
    return flags;
}

void CmdItemCorrectPhoto::OnItemLoaded(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps,
                                       O2DLtGeneral& transform, BOOL& ok)
{
    ok = GetCorrectedTransform(tempItem, bitmaps, transform);
}

void CmdItemCorrectPhoto::OnBeforeTransform(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps,
                                            O2DLtGeneral&, BOOL& ok)
{
    ok = GetCorrectedBitmaps(tempItem, bitmaps);
}

void CmdItemCorrectPhoto::OnBeforeSave(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps, BOOL& ok)
{
    ok = PrepareCorrection(tempItem, bitmaps);
}

void CmdItemCorrectPhoto::Finish(BOOL& keepRunning)
{
    Action::Finish(keepRunning);
    // Only a run whose step is StepDo goes on to the report; any other step ends here without a
    // message.
    if (m_step != StepDo)
        return;
    // The preparation skips a photo it cannot decode, save, copy aside or replace without a word.
    const CStringArray unchanged = GetUnchangedFiles();
    if (!unchanged.IsEmpty())
        g_unchangedReporter(unchanged);
}

CStringArray CmdItemCorrectPhoto::GetUnchangedFiles() const
{
    CStringArray files;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        AlbumItem* item = m_items[i];
        DWORD requested = 0, applicable = 0, required = 0;
        if (!GetItemFlags(item, requested, applicable, required))
            continue;
        // Movies, sounds and projects are not corrected, and files on discs or off fixed and
        // network drives are never replaced, by design; a photo whose file stopped being one
        // since it was read requires nothing, and still was not corrected.
        const UINT kind = item->GetStatus()->GetKind();
        // Both halves matter: a movie that requires something still goes on to the checks below,
        // and so does a photo that requires nothing, since its kind has none of these bits.
        if (required == 0 && (kind & (AlbumItemKind::Video | AlbumItemKind::Audio | AlbumItemKind::Project)) != 0)
            continue;
        if (!CanReplaceFile(item))
            continue;
        auto* tempItem = GetPreparedTempItem(item);
        // A file counts as unchanged when its item has no temporary item, when the preparation did
        // not complete, or when the prepared file did not take the old one's place.
        if (tempItem == nullptr || !tempItem->IsPrepared() || !tempItem->HasReplacedOriginal())
            files.Add(item->GetStatus()->GetFileName(FALSE));
    }
    return files;
}

BOOL CmdItemCorrectPhoto::CanReplaceFile(const AlbumItem* item)
{
    return IsItemOffCD(item) && IsOnFixedOrNetworkDrive(item->GetStatus()->GetFileName(FALSE)) ? TRUE : FALSE;
}

CStringArray CmdItemCorrectPhoto::TakeOutUnreplaceablePhotos(CTypedPtrArray<CPtrArray, AlbumItem*>& items)
{
    return TakeOut(items, [](const AlbumItem* item) {
        // An item without the photo bit stays in the list even when its file could not be
        // replaced.
        return (item->GetStatus()->GetKind() & AlbumItemKind::Photo) != 0 && !CanReplaceFile(item);
    });
}

CStringArray CmdItemCorrectPhoto::TakeOutUnwritablePhotos(CTypedPtrArray<CPtrArray, AlbumItem*>& items)
{
    // The raster layer reads GIF pictures, every frame of them, but writes none.
    return TakeOut(items, [](const AlbumItem* item) {
        // A GIF file that IsItemDecodable turns down stays in the list.
        return IsItemDecodable(item) && item->GetStatus()->GetFileInfoCode() == FileInfoCode::Gif;
    });
}

CStringArray CmdItemCorrectPhoto::TakeOut(CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                          const std::function<bool(const AlbumItem*)>& leftOut)
{
    CStringArray files;
    // Going backwards, RemoveAt shifts only elements already looked at, and InsertAt(0) restores
    // the order. With A, B, C and both A and C left out, files becomes [C], then [A, C], and items
    // ends as [B].
    for (INT_PTR i = items.GetSize() - 1; i >= 0; --i) {
        if (!leftOut(items[i]))
            continue;
        files.InsertAt(0, items[i]->GetStatus()->GetFileName(FALSE));
        items.RemoveAt(i);
    }
    return files;
}

CString CmdItemCorrectPhoto::FileListText(UINT textId, const CStringArray& files)
{
    CString names;
    // Every name is followed by a line break, the last one too; an empty list puts an empty text
    // in place of the %s.
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        names += files[i] + u"\n";
    CString text;
    text.Format(LoadResString(textId), static_cast<LPCTSTR>(names));
    return text;
}

void CmdItemCorrectPhoto::SetUnchangedReporter(UnchangedReporter reporter)
{
    g_unchangedReporter = reporter ? reporter : ShowUnchangedFiles;
}
