/*
 * Lays out a scratch tree under the temporary folder with a card of photos, an empty disc drive
 * and folders to watch, and photographs the device and disc dialogs over it. Most dialogs are
 * created, passed to Shoot and destroyed one after another; Insert CD(s) calls Shoot on itself
 * from its modal loop. Each picture adds its own failure to the sum, so one that fails does not
 * stop the others. The tree is removed at the end.
 */
#include "tools/screenshots/DevicesShot.h"
#include "tools/screenshots/AlbumViewShot.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/core/DriveList.h"
#include "platform/core/FileSystem.h"
#include "platform/uihost/host/QtHost.h"
#include "src/dialogs/CDImportDlg.h"
#include "src/dialogs/InsertCDDlg.h"
#include "src/dialogs/USBThumbnailDlg.h"
#include "src/dialogs/WatchFoldersDlg.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

namespace {

int Shoot(CWnd& window, const std::filesystem::path& folder, const char* name)
{
    window.ShowWindow(SW_SHOWNOACTIVATE);
    // Pumps messages for 200 ms, so that work posted while the window was being shown is done
    // before the picture.
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    window.UpdateWindow();
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(window.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved ? 0 : 1;
}

// Insert CD(s) is modal only: its picture is taken from inside its own loop.
class InsertCDShot : public InsertCDDlg {
public:
    explicit InsertCDShot(const std::filesystem::path& folder) : m_folder(folder) {}
    // Starts as failed, so a dialog that never gets as far as its picture still counts.
    int failures = 1;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = InsertCDDlg::OnInitDialog();
        // Posted and not sent: the message waits in the queue until the dialog's loop runs, when
        // initialisation is over. Sending it would take the picture from inside OnInitDialog.
        PostMessage(WM_APP);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return InsertCDDlg::WindowProc(message, wParam, lParam);
        failures = Shoot(*this, m_folder, "insert-cd-dialog.png");
        // Ends the modal loop, so that the ResolveItems call that opened the dialog can return.
        EndDialog(IDCANCEL);
        return 0;
    }

private:
    std::filesystem::path m_folder;
};

} // namespace

int SaveDeviceDialogs(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "lumivault-devices-shot";
    // Clears what an interrupted run may have left, since copy_file does not overwrite a file that
    // is already there.
    std::filesystem::remove_all(scratch, error);
    std::filesystem::create_directories(scratch / "card" / "DCIM" / "100ABC", error);
    CStringArray card;
    int number = 1;
    // Two rounds over four photos give eight files, IMG_1001.JPG to IMG_1008.JPG; the running
    // number keeps the second round from meeting the names of the first.
    for (int round = 0; round < 2; ++round)
        for (const char* name : {"Bush-dog.jpg", "Bloated-Hero.jpg", "dsc_09827.jpg", "DSCN0614_small.jpg"}) {
            const std::filesystem::path copy =
                scratch / "card" / "DCIM" / "100ABC" / ("IMG_" + std::to_string(1000 + number++) + ".JPG");
            std::filesystem::copy_file(FixturePhotoFolder() / name, copy, error);
            card.Add(FileSystem::FromNative(copy.string()));
        }

    int failures = 0;
    LumivaultDoc document;
    {
        USBThumbnailDlg dialog;
        dialog.SetFiles(card);
        if (dialog.Create(USBThumbnailDlg::IDD)) {
            dialog.ShowWindow(SW_SHOWNOACTIVATE);
            // Done when the refresh command exists and has stopped and no status is left in the
            // queue. After ten seconds the picture is taken anyway.
            PumpUntil(
                [&] {
                    Cmd* refresh = dialog.GetRefreshCommand();
                    return refresh != nullptr && !refresh->IsRunning() && dialog.GetQueuedStatusCount() == 0;
                },
                std::chrono::seconds(10));
            failures += Shoot(dialog, folder, "usb-thumbnail-dialog.png");
            dialog.DestroyWindow();
        } else {
            ++failures;
        }
    }
    {
        // Constructed with files, the dialog takes its file-list form; the default constructor in
        // the next block gives the options-only form.
        CDImportDlg dialog(card);
        dialog.m_label = u"Holiday 2026";
        failures += dialog.Create(CDImportDlg::IDD) ? Shoot(dialog, folder, "cd-import-dialog.png") : 1;
        dialog.DestroyWindow();
    }
    {
        CDImportDlg options;
        options.m_rename = TRUE;
        failures += options.Create(CDImportDlg::IDD) ? Shoot(options, folder, "cd-import-options-dialog.png") : 1;
        options.DestroyWindow();
    }
    {
        // One drive, empty, and two discs wanted.
        std::filesystem::create_directories(scratch / "block" / "sr0", error);
        // These roots replace the machine's own drives with the scratch tree. Only block/sr0
        // exists there; the mount file and the label folder are never created, so the drive shows
        // up with no disc in it.
        Drives::DriveRoots roots;
        roots.mountInfoFile = (scratch / "mountinfo").string();
        roots.blockFolder = (scratch / "block").string();
        roots.labelLinkFolder = (scratch / "by-label").string();
        roots.askLabelService = false;
        InsertCDDlg::SetDriveRoots(roots);
        CPtrArray use, copy, useResults, copyResults;
        std::vector<AlbumItem*> items;
        // Three items but two labels: both "Holiday 2026" photos are on the same disc, so the
        // dialog waits for that one and "Wedding".
        const std::pair<const char16_t*, const char16_t*> discs[] = {
            {u"Holiday 2026", u"/media/cd/DCIM/100ABC/IMG_1001.JPG"},
            {u"Holiday 2026", u"/media/cd/DCIM/100ABC/IMG_1002.JPG"},
            {u"Wedding", u"/media/cd/Photos/ceremony.jpg"}};
        for (const auto& [label, path] : discs) {
            auto* item = new AlbumItem;
            // The arrays hold bare pointers, so this reference keeps the item alive until the
            // Release after ResolveItems.
            item->AddRef();
            // The status has to exist before the disc label is set on it below.
            item->CreateStatus();
            item->SetFilePath(path);
            item->GetStatus()->SetCDLabel(label);
            items.push_back(item);
            use.Add(item);
        }
        InsertCDShot dialog(folder);
        dialog.ResolveItems(use, copy, useResults, copyResults);
        // ResolveItems has returned by now, so the field holds the outcome of the picture, or
        // still 1 if none was taken.
        failures += dialog.failures;
        for (AlbumItem* item : items)
            item->Release();
        // The roots are a static setting that outlasts the dialog, so the default ones are put
        // back.
        InsertCDDlg::SetDriveRoots(Drives::DriveRoots());
    }
    {
        // Three watched folders, sub-folders included, new pictures added at once.
        document.OnNewDocument();
        CStringArray watched;
        for (const char* name : {"Pictures", "Pictures from the camera", "Shared photos of the whole family"}) {
            std::filesystem::create_directories(scratch / "home" / name, error);
            watched.Add(FileSystem::FromNative((scratch / "home" / name).string()));
        }
        document.GetWatchedFolders()->SetFolders(0, TRUE, watched);
        WatchFoldersDlg dialog;
        failures += dialog.Create(WatchFoldersDlg::IDD) ? Shoot(dialog, folder, "watch-folders-dialog.png") : 1;
        dialog.DestroyWindow();
    }
    // The dialogs have all gone out of scope by now, so none of them still works on these files.
    std::filesystem::remove_all(scratch, error);
    return failures;
}
