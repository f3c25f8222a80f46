/*
 * Serves two debug commands: one exports the selected photos as a Deep Zoom collection, the other
 * computes viewports for fixed positions. The export narrows the selection to photos, locks them
 * for reading, asks for a folder and hands both to DZC::Export. The lock is held from before the
 * dialog until the export has ended.
 */
#include "src/output/DZCExportCommand.h"

#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/commandtargets/PhotowellScopeSource.h"
#include "src/controls/BrowseForFolder.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/items/AlbumItem.h"
#include "src/output/DZC.h"
#include "src/output/DZCLayout.h"
#include "src/views/AlbumViews.h"

namespace {

// The viewport area the collection is laid out for.
const CRect kLayoutRect(0, 0, 798, 598);

// The photos among the selection that no one writes, in display order.
void CollectPhotos(CPtrArray& photos)
{
    PhotowellScopeSource source(GetActivePhotowellMode());
    CPtrArray selected, unlocked;
    source.GetSelectedItems(selected);
    CmdAlbumDocument::GetNotWriteLockedItems(selected, unlocked);
    for (INT_PTR i = 0; i < unlocked.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(unlocked[i]);
        const AlbumItemStatus* status = item->GetStatus();
        // The kind is a set of bits, so the photo bit is tested instead of comparing the whole
        // value.
        if (status && (status->GetKind() & AlbumItemKind::Photo))
            photos.Add(unlocked[i]);
    }
}

} // namespace

void DZCExportCommand::Run(UINT command, CWnd* owner)
{
    if (command == ID_DEBUG_DZC_OUTPUT)
        ExportSelection(owner);
    else if (command == ID_DEBUG_DZC_VIEWPORT)
        ComputeFixedViewports();
}

void DZCExportCommand::ExportSelection(CWnd* owner)
{
    CPtrArray photos;
    CollectPhotos(photos);
    if (photos.GetSize() == 0)
        return;
    // Without a lock the command ends quietly, before any dialog appears.
    CmdItemLock* lock = LockItemsForRead(photos);
    if (lock == nullptr)
        return;
    // Only the photos the lock covers take part; the selection's order stays.
    CPtrArray locked, exported;
    lock->GetLockedItems(locked);
    for (INT_PTR i = 0; i < photos.GetSize(); ++i)
        for (INT_PTR j = 0; j < locked.GetSize(); ++j)
            if (locked[j] == photos[i]) {
                exported.Add(photos[i]);
                break;
            }
    BrowseForFolder picker(CString(u"Pick Dir"));
    if (exported.GetSize() > 0 && picker.Browse(owner, nullptr)) {
        CString folder = picker.GetPath();
        // DZC adds its own slash after the folder, so "D:/out/" becomes "D:/out". The length test
        // keeps a lone "/" from becoming empty.
        if (folder.GetLength() > 1 && (folder.Right(1) == u"/" || folder.Right(1) == u"\\"))
            folder = folder.Left(folder.GetLength() - 1);
        CString failure;
        if (!DZC::Export(exported, kLayoutRect, DZCLayout::Rows, folder, DZC::kFormatJpeg, &failure)) {
            CString message;
            message.Format(IDS_DZC_EXPORT_FAILED, static_cast<LPCTSTR>(failure));
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    // A cancelled dialog and a failed export come through here too, so the lock does not outlast
    // the command. Release is last because the pointer is not to be used after it.
    lock->Undo();
    lock->Release();
}

void DZCExportCommand::ComputeFixedViewports()
{
    const CRect rect(0, 0, 1200, 800);
    const CSize size(600, 400);
    const CPoint positions[] = {{0, 400}, {0, 600}, {900, 200}, {-300, 200}};
    for (const CPoint& position : positions) {
        double width = 0.0, x = 0.0, y = 0.0;
        DZC::ComputeViewport(rect, position, 600, size, width, x, y);
    }
}
