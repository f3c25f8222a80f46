// The Restore dialog for the desktop suite, over a set that the Archive dialog wrote of an album
// of the photos in <root>/photos, on <root>/backup as the one fixed drive; the album and its
// photos are gone before the dialog shows:
//   restore_sample <root> [partial] [stopped] [gap] [moved] [browsed]
// "partial" adds the first disc of a set on two discs, in a disc drive mounted inside the backup
// drive, so that the set's final part is missing; "stopped" takes the set's final info file away,
// as a backup stopped before its end leaves it; "gap" takes the last photo out of the set;
// "moved" puts a file where the first photo's folder was, so the photos go under <root>/elsewhere,
// which the folder browser answers; "browsed" moves the set from the drive into <root>/elsewhere.
// It reports on its standard output:
//   "control <id> <x> <y> <width> <height>"   a control in the dialog's client area
//   "row <n> <x> <y> <width> <height>"        a row of the list in the dialog's client area
//   "ready"                                   the dialog is up
//   "state <ok enabled 0|1> <description>"    after each change of the chosen row
//   "location <rows>"                         after each change of the location, the sets listed
//   "report-control <id> <x> <y> <w> <h>"     a control of the missing photos' dialog
//   "report-ready <n>"                        that dialog is up with n photos listed
//   "browse <title>"                          each folder the browser was asked for
//   "help <text>"                             the help topic asked for
//   "result ok|cancel"                        how the dialog ended
//   "album <path>" and "history <n>"          the open album then, its item files, its backups
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FileSystem.h"
#include "platform/core/DriveList.h"
#include "platform/core/Drives.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "resources/ResourceIds.h"
#include "src/archive/ArchiveHistory.h"
#include "src/base/AppHelpers.h"
#include "src/controls/ArchiveDrivePickerListBox.h"
#include "src/dialogs/ArchiveDlg.h"
#include "src/dialogs/RestoreDlg.h"
#include "src/dialogs/RestoreErrorReportDlg.h"
#include "src/document/DocManager.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "tests/desktop/SampleReport.h"
#include "tests/support/BackupDrive.h"

namespace {

namespace fs = std::filesystem;

std::string g_root;
bool g_partial = false, g_stopped = false, g_gap = false, g_moved = false, g_browsed = false;

// Backs the album up at once: the set the restore reads is written by the real backup.
class ImmediateArchive : public ArchiveDlg {
public:
    using ArchiveDlg::ArchiveDlg;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = ArchiveDlg::OnInitDialog();
        PostMessage(WM_COMMAND, IDOK, 0);
        return result;
    }
};

class ReportingErrorReport : public RestoreErrorReportDlg {
public:
    using RestoreErrorReportDlg::RestoreErrorReportDlg;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = RestoreErrorReportDlg::OnInitDialog();
        for (int id : {int(IDC_RESTORE_REPORT_LIST), int(IDOK), int(IDCANCEL)})
            Report("report-control " + std::to_string(id) + " " + ClientRectText(*this, GetDlgItem(id)));
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_RESTORE_REPORT_LIST));
        Report("report-ready " + std::to_string(list->GetCount()));
        return result;
    }
};

class ReportingRestore : public RestoreDlg {
public:
    using RestoreDlg::RestoreDlg;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = RestoreDlg::OnInitDialog();
        for (int id : {int(IDC_RESTORE_LOCATION), int(IDC_RESTORE_LIST), int(IDOK), int(IDCANCEL), int(IDC_RESTORE_HELP)})
            Report("control " + std::to_string(id) + " " + ClientRectText(*this, GetDlgItem(id)));
        CRect listRect;
        GetList().GetWindowRect(&listRect);
        for (int row = 0; row < GetList().GetItemCount(); ++row) {
            CRect rect;
            GetList().GetItemRect(row, &rect, LVIR_BOUNDS);
            GetList().ClientToScreen(&rect);
            ScreenToClient(&rect);
            Report("row " + std::to_string(row) + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
                   std::to_string(rect.Width()) + " " + std::to_string(rect.Height()));
        }
        ReportState();
        Report("ready");
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = RestoreDlg::WindowProc(message, wParam, lParam);
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->idFrom == IDC_RESTORE_LIST &&
            reinterpret_cast<NMHDR*>(lParam)->code == LVN_ITEMCHANGED)
            ReportState();
        if (message == WM_DRIVEPICKER_SELCHANGE)
            Report("location " + std::to_string(GetList().GetItemCount()));
        return result;
    }
    INT_PTR ReportMissing(const CStringArray& paths) override
    {
        ReportingErrorReport report(this, paths);
        return report.DoModal();
    }

private:
    void ReportState()
    {
        CWnd* ok = GetDlgItem(IDOK);
        Report("state " + std::string(ok != nullptr && ok->IsWindowEnabled() ? "1 " : "0 ") + GetDescription().ToUtf8());
    }
};

class NoDialogs : public FileDialogSeam {
public:
    BOOL Run(const FileDialogRequest&, CString&) override { return FALSE; }
};

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        const fs::path root = g_root;
        m_document = std::make_unique<LumivaultDoc>();
        m_document->SetSettings(nullptr, &m_user);
        m_document->OnNewDocument();
        m_documents = std::make_unique<LumivaultDocManager>(*m_document, m_user, &m_dialogs, nullptr);
        fs::create_directories(root / "backup");
        fs::create_directories(root / "album");
        TestSupport::InstallBackupDrive(root, root / "backup");
        SetMessageBoxAnswer([](const CString& text, const CString&, UINT) {
            Report("message " + text.ToUtf8());
            return IDOK;
        });
        SetHelpTopicShower([](const CString& text) { Report("help " + text.ToUtf8()); });
        const fs::path elsewhere = root / "elsewhere";
        SetCommonDialogAnswer([elsewhere](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
            Report("browse " + request.title.ToUtf8());
            CommonDialogAnswer answer;
            answer.ok = request.kind == CommonDialogRequest::BrowseFolder;
            answer.paths.push_back(FileSystem::FromNative(elsewhere.string()));
            return answer;
        });

        std::vector<std::string> photos;
        Drives::ListFilesUnder((root / "photos").string(), photos);
        std::sort(photos.begin(), photos.end());
        CPtrArray items;
        for (const std::string& photo : photos) {
            auto* item = new AlbumItem;
            item->CreateStatus()->SetPath(FileSystem::FromNative(photo));
            item->GetStatus()->SetLocalDate(AlbumItemDateFileModified, COleDateTime(2020, 1, 1, 0, 0, 0));
            item->GetStatus()->ApplyFileTimes(FileSystem::FromNative(photo), 3);
            items.Add(item);
        }
        m_document->AppendItems(items);
        m_document->SetPathName(FileSystem::FromNative((root / "album" / "Trip.lmv").string()));
        m_document->OnSaveDocument(m_document->GetPathName());
        {
            ImmediateArchive backup(items);
            backup.DoModal();
        }
        LoseTheAlbum(root, photos);
        {
            ReportingRestore dialog(m_documents.get());
            Report(dialog.DoModal() == IDOK ? "result ok" : "result cancel");
        }
        for (int i = 0; i < m_document->GetItemCount(); ++i)
            Report("album " + m_document->GetItemAt(i)->GetStatus()->GetFileName(FALSE).ToUtf8());
        Report("history " + std::to_string(m_document->GetArchiveHistory()->GetCount()));
        return FALSE;
    }

private:
    void LoseTheAlbum(const fs::path& root, const std::vector<std::string>& photos)
    {
        for (const std::string& photo : photos)
            fs::remove(photo);
        fs::remove(root / "album" / "Trip.lmv");
        m_document->OnNewDocument();
        fs::path set;
        for (const auto& entry : fs::directory_iterator(root / "backup"))
            set = entry.path();
        if (g_gap && !photos.empty())
            for (const auto& entry : fs::recursive_directory_iterator(set))
                if (entry.path().filename() == fs::path(photos.back()).filename())
                    fs::remove(entry.path());
        if (g_stopped)
            fs::remove(set / "Final.dat");
        if (g_moved && !photos.empty()) {
            const fs::path folder = fs::path(photos.front()).parent_path();
            fs::remove_all(folder);
            std::ofstream(folder) << "a file where the folder was";
            fs::create_directories(root / "elsewhere");
        }
        if (g_browsed) {
            fs::create_directories(root / "elsewhere");
            fs::rename(set, root / "elsewhere" / set.filename());
        }
        if (g_partial) {
            const fs::path disc = root / "backup" / "first-disc";
            fs::create_directories(disc);
            for (const char* name : {"Archive.dat", "Disc.dat"})
                fs::copy_file(set / name, disc / name);
            std::ofstream(root / "mounts") << "30 1 8:17 / " << (root / "backup").string() << " rw - ext4 /dev/sdb1 rw\n"
                                           << "31 30 11:0 / " << disc.string() << " ro - iso9660 /dev/sr0 ro\n";
            Drives::SetSources((root / "mounts").string(), (root / "block").string());
        }
    }

    CurrentUser m_user;
    NoDialogs m_dialogs;
    std::unique_ptr<LumivaultDoc> m_document;
    std::unique_ptr<LumivaultDocManager> m_documents;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_root = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        g_partial = g_partial || option == "partial";
        g_stopped = g_stopped || option == "stopped";
        g_gap = g_gap || option == "gap";
        g_moved = g_moved || option == "moved";
        g_browsed = g_browsed || option == "browsed";
    }
    SampleApp app;
    return AfxWinMain(argc, argv);
}
