/*
 * Pictures two metadata dialogs: the list of photos waiting to be synchronised, and the progress
 * dialog while it writes. Both work on copies of the fixture photos in a scratch folder, each with
 * a document of its own. The list is opened modeless and saved from outside. The progress dialog
 * runs modally, so ShotDlg watches its own progress bar on a timer and takes the picture from
 * within, while SlowSync holds back the writing long enough for that to happen.
 */
#include "tools/screenshots/SyncDialogsShot.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "outside/2d/O2DLt.h"
#include "platform/core/FileSystem.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/QtHost.h"
#include "src/archive/MetaDataSync.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/archive/SyncItem.h"
#include "src/dialogs/MetaDataSyncDlg.h"
#include "src/dialogs/SyncPhotoDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemTransforms.h"
#include "tests/support/TestFolder.h"
#include "tools/screenshots/AlbumViewShot.h"

namespace {

bool Save(HWND window, const std::filesystem::path& folder, const char* name)
{
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(window, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// Copies of the fixture photos as album items of the document.
std::vector<Kernel::CPtr<AlbumItem>> Photos(LumivaultDoc& document, const std::filesystem::path& scratch, int count)
{
    static const char* const names[] = {"Bush-dog.jpg", "Bloated-Hero.jpg", "dsc_09827.jpg", "DSCN0614_small.jpg"};
    std::vector<Kernel::CPtr<AlbumItem>> photos;
    CPtrArray added;
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path copy = scratch / ("Garden " + std::to_string(2001 + i) + ".jpg");
        std::error_code error;
        std::filesystem::copy_file(FixturePhotoFolder() / names[i % 4], copy, error);
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        if (item->SetFile(FileSystem::FromNative(copy.string())) != 0)
            continue;
        photos.push_back(item);
        added.Add(item.GetPtr());
    }
    document.AppendItems(added);
    return photos;
}

int SaveSyncPhotos(LumivaultDoc& document, const std::filesystem::path& scratch, const std::filesystem::path& folder)
{
    std::vector<Kernel::CPtr<AlbumItem>> photos = Photos(document, scratch, 7);
    // The field table and the fixed indexes below need all seven photos in their places.
    if (photos.size() != 7)
        return 1;
    // Rating; tags; rating and tags; a turn; a title; everything; an author.
    const DWORD fields[] = {MetaDataSyncItem::Rating, MetaDataSyncItem::Tags,
                            MetaDataSyncItem::Rating | MetaDataSyncItem::Tags, 0, MetaDataSyncItem::Title,
                            MetaDataSyncItem::Rating | MetaDataSyncItem::Tags | MetaDataSyncItem::Notes,
                            MetaDataSyncItem::Authors};
    CPtrArray items;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        CDWordArray split;
        // A combined mask is broken up, and each part is then recorded as a change of its own.
        MetaDataSyncItem::SplitMetaDataFields(fields[i], split);
        for (INT_PTR k = 0; k < split.GetSize(); ++k)
            photos[i]->AddMetaDataChange(split[k]);
        items.Add(photos[i].GetPtr());
    }
    O2DLtGeneral quarter;
    RotateTransform(90, quarter);
    photos[3]->SetDisplayTransform(quarter);
    photos[5]->SetDisplayTransform(quarter);
    SyncPhotoDlg dialog(items);
    if (!dialog.Create(SyncPhotoDlg::IDD))
        return 1;
    // The second photo left out, the third and fourth selected.
    dialog.GetSyncItems()[1]->SetMarked(FALSE);
    SyncPhotoListCtrl& list = dialog.GetList();
    for (int row : {2, 3})
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    dialog.ShowWindow(SW_SHOWNOACTIVATE);
    // The mark was changed on the sync item and not through the list, so the list is told to
    // redraw.
    list.Invalidate();
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    const bool saved = Save(dialog.m_hWnd, folder, "sync-photos.png");
    dialog.DestroyWindow();
    return saved ? 0 : 1;
}

// A writer slow enough for the dialog to be seen at work.
class SlowSync : public MetaDataSync {
public:
    using MetaDataSync::MetaDataSync;

protected:
    BOOL WriteRecord(const MetaDataSyncItem& record, ImageMetaData::MetaDataCollection& written, BOOL& retry) override
    {
        // Makes each write last at least 250 ms, so the 50 ms look timer gets several chances per
        // record; the real write follows unchanged.
        Sleep(250);
        return MetaDataSync::WriteRecord(record, written, retry);
    }
};

// Taken once the bar has moved on to the third photo, then stopped. It looks on a timer of its own
// so that the dialog's own ticks still come.
class ShotDlg : public MetaDataSyncDlg {
public:
    ShotDlg(SlowSync& sync, const CArray<GUID>& ids, const CStringArray& paths, const std::filesystem::path& folder)
        : MetaDataSyncDlg(sync, ids, paths, FALSE), m_folder(folder)
    {
    }
    bool saved = false;

protected:
    static constexpr UINT_PTR LookTimer = 77;

    BOOL OnInitDialog() override
    {
        const BOOL result = MetaDataSyncDlg::OnInitDialog();
        // Started after the base class has set up the dialog, because the handler reads its
        // progress bar.
        SetTimer(LookTimer, 50, nullptr);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only the look timer is handled here. Other messages, the dialog's own timers among them,
        // go on to the base class.
        if (message != WM_TIMER || wParam != LookTimer)
            return MetaDataSyncDlg::WindowProc(message, wParam, lParam);
        // Too early while the bar stands at 0 or 1; the next tick looks again.
        if (::SendDlgItemMessage(m_hWnd, IDC_METADATA_SYNC_PROGRESS, PBM_GETPOS, 0, 0) < 2)
            return 0;
        // Stopped first, so that the picture is taken once even if messages are handled while it
        // is saved.
        KillTimer(LookTimer);
        saved = Save(m_hWnd, m_folder, "writing-metadata.png");
        SendMessage(WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), 0);
        return 0;
    }

private:
    std::filesystem::path m_folder;
};

int SaveWritingMetadata(LumivaultDoc& document, const std::filesystem::path& scratch,
                        const std::filesystem::path& folder)
{
    SlowSync sync(&document);
    document.SetMetaDataQueue(&sync);
    std::vector<Kernel::CPtr<AlbumItem>> photos = Photos(document, scratch, 6);
    CPtrArray items;
    CDWordArray masks;
    CArray<GUID> ids;
    CStringArray paths;
    // Fills two pairs of parallel arrays: items with masks for the queue, ids with paths for the
    // dialog. Entries at the same index must belong to the same photo.
    for (const auto& photo : photos) {
        items.Add(photo.GetPtr());
        masks.Add(MetaDataSyncItem::Title);
        ids.Add(photo->GetID());
        paths.Add(photo->GetStatus()->GetFileName(FALSE));
    }
    // The records have to be queued before the dialog starts to work through them.
    sync.Queue(items, masks);
    ShotDlg dialog(sync, ids, paths, folder);
    dialog.DoModal();
    // The document belongs to the caller and outlives sync, so it must not keep a pointer to it.
    document.SetMetaDataQueue(nullptr);
    // Still false if the dialog closed before the bar reached 2, which counts as a failure.
    return dialog.saved ? 0 : 1;
}

} // namespace

int SaveSyncDialogs(const std::filesystem::path& folder)
{
    const TestSupport::TestFolder scratch;
    // Both runs name their copies from Garden 2001.jpg onwards, and copy_file won't replace an
    // existing file, so each needs a folder of its own.
    std::filesystem::create_directories(scratch.Path() / "list");
    std::filesystem::create_directories(scratch.Path() / "run");
    int failures = 0;
    {
        // The block ends this document before the next one is made, so the two never exist
        // together.
        LumivaultDoc document;
        failures += SaveSyncPhotos(document, scratch.Path() / "list", folder);
    }
    {
        LumivaultDoc document;
        failures += SaveWritingMetadata(document, scratch.Path() / "run", folder);
    }
    return failures;
}
