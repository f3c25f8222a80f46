/*
 * Decides how each item is prepared, then sends the prepared copies in a loop on the worker
 * thread. GetItemPrepareFlags picks the flags and notes the size limit, which ConfigureLoader
 * applies when a picture is loaded. Once the items are ready, UploadItems takes its list from
 * GatherWork and calls the service's UploadFile for each. The outcomes go to m_uploaded and
 * m_failed, which feed the counts, the retry question and a second run.
 */
#include "src/actions/upload/UploadAction.h"

#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/ShrinkToFit.h"
#include "src/actions/upload/ServiceLink.h"
#include "src/base/AppHelpers.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/FileType.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(UploadAction, Action)

UploadAction::UploadAction(const ActionState& state, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                           const LocalMachine& machine)
    : Action(IDS_PREPARE_PHOTOS, TRUE, state, items), m_machine(machine)
{
}

DWORD UploadAction::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    DWORD needed = 0;
    DWORD committable = 0;
    if (!StartConvertingFlags(tempItem, flags, asCommitted, needed, committable))
        return 0;
    const AlbumItem* item = tempItem->GetItem();
    const BOOL jpeg = WantsJpeg();
    const BOOL writable = IsItemPictureFile(item);
    const BOOL ownFormat = CanRewriteInOwnFormat(item);
    DWORD result = writable && (jpeg || ownFormat) ? committable : needed;
    // The item may already be due for conversion to JPEG, which must not be asked for twice. A
    // converted picture can also be shrunk when its own format cannot be rewritten, so this is
    // looked at again for the size limit.
    BOOL converting = (needed & (PrepareRawToJpeg | PrepareToJpeg)) ? TRUE : FALSE;
    const int code = item->GetStatus()->GetFileInfoCode();
    if (!FileType::IsJpegFileFormat(code) && !converting && jpeg && writable) {
        result |= PrepareToJpeg;
        converting = TRUE;
    }
    int limit = 0;
    if (GetSizeLimit(&limit) && writable && (converting || ownFormat)) {
        // Kept for ConfigureLoader, which leaves the loader alone until a limit above zero is
        // stored.
        m_resize = TRUE;
        m_sizeLimit = limit;
        result |= PrepareReencode;
    }
    // Holds only while nothing was chosen beyond needed. A writable PNG that has to go out as JPEG
    // gains PrepareToJpeg, which needed lacks, so asCommitted turns FALSE.
    asCommitted = result == needed ? TRUE : FALSE;
    flags = result;
    return result;
}

void UploadAction::ConfigureLoader(ActionTempItem* tempItem, DWORD flags, ImageLoader& loader, BOOL& ok)
{
    if (!m_resize || m_sizeLimit <= 0)
        return;
    AlbumItem* item = tempItem->GetItem();
    // Fitted as the album shows the photo, so a turned one keeps its shape; a shrunk copy must not
    // replace the item's own file.
    if (ShrinkLoaderToFit(*this, item, item->GetDisplaySize(), flags, m_sizeLimit, loader))
        ok = FALSE;
}

void UploadAction::OnItemsPrepared(DWORD thumbnailIntervalMs, DWORD positionIntervalMs)
{
    Action::OnItemsPrepared(thumbnailIntervalMs, positionIntervalMs);
    UploadItems(GetWorker(), thumbnailIntervalMs, positionIntervalMs);
}

void UploadAction::GatherWork(CmdAlbumItemCreateTempItemThread* thread,
                              CTypedPtrArray<CPtrArray, ActionTempItem*>& work) const
{
    if (IsOutputDone()) {
        work.Copy(m_failed);
        return;
    }
    CreatedTempItemMap tempItems;
    thread->CopyTempItemsTo(tempItems);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        CreatedTempItem* found = nullptr;
        // An item without a temporary one is left out; one of another type goes in as null, which
        // the upload loop skips.
        if (tempItems.Lookup(m_items[i], found))
            work.Add(dynamic_cast<ActionTempItem*>(found));
    }
}

BOOL UploadAction::UploadItems(CmdAlbumItemCreateTempItemThread* thread, DWORD textIntervalMs,
                               DWORD positionIntervalMs)
{
    if (thread == nullptr)
        return FALSE;
    CTypedPtrArray<CPtrArray, ActionTempItem*> work;
    GatherWork(thread, work);
    // Emptied only after GatherWork has copied the failed items, or a second run would find
    // nothing to send. The lists then describe the latest run alone: if 3 failed and the second
    // run sends 2 of them, the counts are 2 and 1.
    m_uploaded.RemoveAll();
    m_failed.RemoveAll();
    const long count = static_cast<long>(work.GetSize());
    thread->SetRange(0, static_cast<int>(count));
    for (long n = 1; n <= count; ++n) {
        // Looked at between items, so a file being sent is finished and recorded before the loop
        // stops. The check after the loop catches a stop during the last item.
        if (thread->IsCancelled())
            return FALSE;
        ActionTempItem* tempItem = work[n - 1];
        // Such an item goes into neither list, so the retry question does not count it.
        if (tempItem == nullptr || !tempItem->IsPrepared())
            continue;
        AlbumItem* item = tempItem->GetItem();
        const AlbumItemStatus* status = item->GetStatus();
        // An empty prepared path means the item's own file is sent. The name told to the service
        // comes from the item in both cases.
        const CString filePath =
            !tempItem->GetPreparedPath().IsEmpty() ? tempItem->GetPreparedPath() : status->GetFileName(TRUE);
        if (UploadFile(filePath, status->GetFileName(FALSE)))
            AddUploaded(tempItem);
        else
            AddFailed(tempItem);
        if (thread->IsBitmapUpdateDue(textIntervalMs))
            if (Kernel::CPtr<Kernel::CBaseBitmap> thumbnail = thread->LoadThumbnail(status->GetFileName(TRUE)))
                thread->SetBitmap(thumbnail);
        // n is the place in the work list, skipped items included, so the text may go from 3 to 5.
        if (thread->IsTextUpdateDue(textIntervalMs)) {
            CString text;
            text.Format(IDS_UPLOADING_PHOTO, n, count);
            thread->SetText(text);
        }
        if (thread->IsPosUpdateDue(positionIntervalMs))
            thread->SetPos(static_cast<int>(n));
        // Lets other ready threads run between two files.
        Sleep(0);
    }
    return thread->IsCancelled() ? FALSE : TRUE;
}

BOOL UploadAction::AskSecondRun(UINT questionId)
{
    if (!IsMainThread() || m_failed.GetSize() == 0)
        return FALSE;
    const long failed = static_cast<long>(m_failed.GetSize());
    CString question;
    // With 2 failed and 5 uploaded the question gets the numbers 2 and 7.
    question.Format(questionId, failed, failed + static_cast<long>(m_uploaded.GetSize()));
    return AfxMessageBox(question, MB_ICONWARNING | MB_YESNO) == IDYES ? TRUE : FALSE;
}

BOOL UploadAction::OpenServicePage(const CString& url, const CString& hostSetting)
{
    if (IsCancelled())
        return FALSE;
    if (GetUploadedCount() > 0)
        ServiceLink::Open(url, hostSetting);
    // TRUE also when nothing was sent or the address was refused; only a stopped run gives FALSE.
    return TRUE;
}
