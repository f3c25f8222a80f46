/*
 * Builds a make-believe backup drive in the temp folder, points the drive picker at it and takes
 * pictures of two modal dialogs. The sets, the mount table and the drive roots must be in place
 * before the restore dialog is constructed. Each dialog runs inside the Shot template, which
 * captures itself and ends its own loop, so DoModal returns without a user. Afterwards the picker
 * gets default roots again and the scratch folder goes.
 */
#include "tools/screenshots/RestoreShot.h"
#include "tools/screenshots/AlbumViewShot.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/FileSystem.h"
#include "platform/core/Guid.h"
#include "platform/uihost/host/QtHost.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/controls/ArchiveDrivePickerListBox.h"
#include "src/dialogs/RestoreDlg.h"
#include "src/dialogs/RestoreErrorReportDlg.h"
#include "src/document/LumivaultDoc.h"

namespace {

// Each dialog is modal only: its picture is taken from inside its own loop.
template <class Dialog>
class Shot : public Dialog {
public:
    // The path is kept for the picture; the remaining arguments go unchanged to the dialog's own
    // constructor.
    template <class... Args>
    Shot(const std::filesystem::path& path, Args&&... args) : Dialog(std::forward<Args>(args)...), m_path(path)
    {
    }
    // Starts at 1, so a dialog that never gets as far as its picture counts as failed.
    int failures = 1;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = Dialog::OnInitDialog();
        // Posted rather than sent: the message waits in the queue until initialisation has
        // returned and the dialog's loop is running.
        this->PostMessage(WM_APP);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return Dialog::WindowProc(message, wParam, lParam);
        // The condition is never true, so this pumps messages for the full 200 ms and lets the
        // dialog finish loading and painting.
        PumpUntil([] { return false; }, std::chrono::milliseconds(200));
        const std::string path = m_path.string();
        failures = SaveWindowImage(this->m_hWnd, path.c_str()) ? 0 : 1;
        std::printf("%s %s\n", failures == 0 ? "wrote" : "FAILED", path.c_str());
        this->EndDialog(IDCANCEL);
        return 0;
    }

private:
    std::filesystem::path m_path;
};

// Writes one archive set: a catalogue with the given number of fresh item ids, a disc file, and a
// final file only when asked. The first set below has 1284 ids and disc 1 with a final file, the
// second 1351 ids and disc 2 without one.
void WriteSet(const std::filesystem::path& folder, const CString& label, const COleDateTime& date, int method,
              int items, DWORD disc, bool final)
{
    std::filesystem::create_directories(folder);
    ArchiveHistory history;
    ArchiveSession session;
    session.SetLabel(label);
    session.SetDate(date);
    session.SetMethod(method);
    session.SetAlbumPath(u"/home/ann/Pictures/Family.lmv");
    for (int i = 0; i < items; ++i)
        session.GetAlbumItemIds().Add(CreateGuid());
    WriteArchiveCatalogue(FileSystem::FromNative((folder / "Archive.dat").string()), history, session);
    ArchiveInfoFile(FileSystem::FromNative((folder / "Disc.dat").string()), FALSE, disc);
    if (final)
        ArchiveInfoFile(FileSystem::FromNative((folder / "Final.dat").string()), FALSE, disc);
    std::ofstream(folder / "Family.lmv") << "album";
}

} // namespace

int SaveRestoreDialogs(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "lumivault-restore-shot";
    std::filesystem::remove_all(scratch, error);
    const std::filesystem::path drive = scratch / "media/BACKUP";
    WriteSet(drive / "Lumivault Sunday, 4 January 2026", u"Family", COleDateTime(2026, 1, 4, 10, 0, 0),
             ArchiveMethodFull, 1284, 1, true);
    WriteSet(drive / "Lumivault Monday, 2 March 2026", u"Family since January", COleDateTime(2026, 3, 2, 18, 30, 0),
             ArchiveMethodIncremental, 1351, 2, false);
    // The second line names the scratch drive as the mount point of /dev/sdb1. Both streams are
    // temporaries, closed at the end of their statements, so the text is on disk before the picker
    // reads it.
    std::ofstream(scratch / "mountinfo") << "1 0 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                         << "30 1 8:17 / " << drive.string() << " rw - ext4 /dev/sdb1 rw\n";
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
        Shot<RestoreDlg> dialog(folder / "restore-dialog.png", nullptr);
        dialog.DoModal();
        failures += dialog.failures;
    }
    {
        CStringArray missing;
        for (const char* path : {"/home/ann/Pictures/2025/Summer/dsc_09827.jpg", "/home/ann/Pictures/2025/Summer/Bush-dog.jpg",
                                 "/home/ann/Pictures/2026/New Year/IMG_0001_BAK_.JPG",
                                 "/media/ann/CAMERA/DCIM/100CANON/IMG_4412 with a long name from the camera.JPG"})
            missing.Add(CString::FromUtf8(path));
        Shot<RestoreErrorReportDlg> report(folder / "restore-missing-photos.png", nullptr, missing);
        report.DoModal();
        failures += report.failures;
    }
    // The roots are static and outlive the dialogs, so they are reset before the folder they point
    // into is removed.
    ArchiveDrivePickerListBox::SetDriveRoots(Drives::DriveRoots());
    std::filesystem::remove_all(scratch, error);
    return failures;
}
