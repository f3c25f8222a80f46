/*
 * Brings the outcome of the write-back to the UI. A message makes the window take what its owner
 * has gathered, lower the change counters of the written items, broadcast a hint with their
 * metadata, and last show one message box for the files given up.
 */
#include "src/archive/MetaDataSyncNotify.h"

#include "platform/core/ErrorLog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/archive/MetaDataSync.h"
#include "src/archive/MetaDataSyncHint.h"
#include "src/items/AlbumItem.h"
#include "src/metadata/MetaDataCollection.h"

#include <map>

namespace {

// A long list would not fit on the screen; the rest are counted.
constexpr INT_PTR kListedPaths = 10;

} // namespace

BEGIN_MESSAGE_MAP(MetaDataSyncNotify, NotifyWnd)
ON_MESSAGE(WM_METADATASYNC_NOTIFY, OnMetaDataWritten)
END_MESSAGE_MAP()

void MetaDataSyncNotify::ReportUnwritten(const CStringArray& paths)
{
    if (paths.IsEmpty())
        return;
    CString list;
    for (INT_PTR i = 0; i < paths.GetSize() && i < kListedPaths; ++i)
        list += paths[i] + u"\n";
    // With 13 paths the first 10 are listed and the extra line counts 3.
    if (paths.GetSize() > kListedPaths) {
        CString more;
        more.Format(LoadResString(IDS_PHOTOS_NOT_WRITTEN_MORE), static_cast<long>(paths.GetSize() - kListedPaths));
        list += more;
    }
    list.TrimRight();
    CString text;
    text.Format(LoadResString(IDS_PHOTOS_NOT_WRITTEN), static_cast<LPCTSTR>(list));
    LogErrorMessage(text, MB_ICONWARNING);
    CWnd* frame = AfxGetMainWnd();
    ::MessageBox(frame != nullptr ? frame->GetSafeHwnd() : nullptr, text, LoadResString(IDS_PRODUCT_NAME),
                 MB_OK | MB_ICONWARNING);
}

LRESULT MetaDataSyncNotify::OnMetaDataWritten(WPARAM, LPARAM)
{
    CStringArray unwritten;
    m_owner->TakeUnwritten(unwritten);
    // A report of files given up alone has nothing written to tell the views.
    if (unwritten.IsEmpty() || m_owner->GetResultCount() > 0)
        ReportWritten();
    // This comes last because the message box blocks until the user closes it, and the counters
    // and views should be up to date by then.
    ReportUnwritten(unwritten);
    return 0;
}

void MetaDataSyncNotify::ReportWritten()
{
    CArray<GUID> ids;
    MetaDataSync::Results data;
    CDWordArray fields;
    m_owner->TakeResults(ids, data, fields);
    LumivaultDoc* doc = m_owner->GetDocument();
    if (doc == nullptr)
        return;
    // An item written twice since the last report counts with its first write.
    std::map<GUID, DWORD> written;
    for (INT_PTR i = 0; i < ids.GetSize() && i < fields.GetSize(); ++i)
        written.emplace(ids[i], fields[i]);
    CPtrArray items;
    doc->FindItemsByGuid(ids, items);
    CArray<unsigned long, unsigned long> masks;
    // The found items need not line up with ids, so each mask is looked up by the item's GUID and
    // not by position.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        masks.Add(written[static_cast<AlbumItem*>(items[i])->GetID()]);
    MetaDataSync::MarkItems(items, masks, FALSE);
    MetaDataSyncHint hint(HintMetaDataSync, HintStepDo, HintReceiverAll, 0);
    // SetItems moves the metadata out of data, so data holds nothing usable afterwards.
    hint.SetItems(ids, data);
    doc->BroadcastHint(HintBroadcastCode, &hint);
}
