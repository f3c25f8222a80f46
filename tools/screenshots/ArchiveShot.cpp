#include "tools/screenshots/ArchiveShot.h"
#include "tools/screenshots/AlbumViewShot.h"
#include "tools/screenshots/SharedControlsShot.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/DriveList.h"
#include "platform/core/FileSystem.h"
#include "platform/uihost/controls/ComboDropDown.h"
#include "platform/uihost/dialogs/ShellProgressDlg.h"
#include "platform/uihost/host/QtHost.h"
#include "src/controls/ArchiveDrivePickerListBox.h"
#include "src/dialogs/ArchiveDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

namespace {

// The dialog is modal only: its picture is taken from inside its own loop.
class ArchiveShot : public ArchiveDlg {
public:
    ArchiveShot(const CPtrArray& items, const std::filesystem::path& folder) : ArchiveDlg(items), m_folder(folder) {}
    // Starts at 1, so a dialog that never gets as far as its picture still counts as a failure.
    int failures = 1;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = ArchiveDlg::OnInitDialog();
        // Posted and not sent: the handler must run from the modal loop, after this method has
        // returned and the dialog is set up.
        PostMessage(WM_APP);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return ArchiveDlg::WindowProc(message, wParam, lParam);
        GetLocation().ShowDropDown(TRUE);
        // The condition is never true, so messages run for the full 200 ms and the dropped list
        // has time to appear and paint.
        PumpUntil([] { return false; }, std::chrono::milliseconds(200));
        HWND dropDown = GetComboDropDown(GetLocation().m_hWnd);
        const std::filesystem::path path = m_folder / "archive-dialog.png";
        // The null test comes first, so no picture is tried without a list window to lay over the
        // dialog.
        failures = dropDown != nullptr && SaveWithPopups(m_hWnd, {dropDown}, path) ? 0 : 1;
        if (dropDown == nullptr)
            std::printf("FAILED %s (the list did not drop down)\n", path.string().c_str());
        GetLocation().ShowDropDown(FALSE);
        // Ends the modal loop; without it DoModal in SaveArchiveDialogs would not return.
        EndDialog(IDCANCEL);
        return 0;
    }

private:
    std::filesystem::path m_folder;
};

} // namespace

int SaveArchiveDialogs(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "lumivault-archive-shot";
    std::filesystem::remove_all(scratch, error);
    // sr0 holds no mounted disc: the list offers the recorder by its device.
    for (const char* name : {"media/BACKUP", "mnt/photos", "block/sr0"})
        std::filesystem::create_directories(scratch / name, error);
    // Written in the layout of Linux's mountinfo: the fifth field is the mount point, and the file
    // system type and source follow the dash. The stream is a temporary, so the file is closed and
    // complete once this statement ends.
    std::ofstream(scratch / "mountinfo") << "1 0 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                         << "30 1 8:17 / " << (scratch / "media/BACKUP").string()
                                         << " rw - ext4 /dev/sdb1 rw\n"
                                         << "40 1 0:50 / " << (scratch / "mnt/photos").string()
                                         << " rw - nfs nas:/photos rw\n";
    Drives::DriveRoots roots;
    roots.mountInfoFile = (scratch / "mountinfo").string();
    roots.blockFolder = (scratch / "block").string();
    roots.labelLinkFolder = (scratch / "by-label").string();
    roots.askLabelService = false;
    ArchiveDrivePickerListBox::SetDriveRoots(roots);

    int failures = 0;
    {
        LumivaultDoc document;
        document.OnNewDocument();
        document.SetPathName(u"/home/ann/Pictures/Family.lmv");
        CPtrArray items;
        // The pointer array does not own its items; these counted pointers keep them alive until
        // the dialog is done.
        std::vector<Kernel::CPtr<AlbumItem>> held;
        for (const char* name : {"Bush-dog.jpg", "Bloated-Hero.jpg", "dsc_09827.jpg", "DSCN0614_small.jpg"}) {
            Kernel::CPtr<AlbumItem> item(new AlbumItem);
            item->CreateStatus()->SetPath(FileSystem::FromNative((FixturePhotoFolder() / name).string()));
            held.push_back(item);
            items.Add(item.GetPtr());
        }
        ArchiveShot dialog(items, folder);
        dialog.DoModal();
        failures += dialog.failures;
    }
    {
        ShellProgressDlg progress(nullptr, FO_COPY, 4);
        progress.Step(2, 4, u"/home/ann/Pictures/2026/dsc_09827.jpg");
        PumpUntil([] { return false; }, std::chrono::milliseconds(200));
        const std::string path = (folder / "copy-progress.png").string();
        const bool saved = SaveWindowImage(progress.m_hWnd, path.c_str()) != FALSE;
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
        failures += saved ? 0 : 1;
    }
    // Otherwise later drive lists in this process would read the scratch folder deleted on the
    // next line.
    ArchiveDrivePickerListBox::SetDriveRoots(Drives::DriveRoots());
    std::filesystem::remove_all(scratch, error);
    return failures;
}
