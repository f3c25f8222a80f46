// The Archive dialog for the desktop suite, over an album of the photos in the folder named on
// the command line, with <root>/backup as the one fixed drive:
//   archive_sample <root> [history] [slow] [recorder]
// "history" gives the album a full backup of its first photo first; "slow" makes each file of the
// set's copy take a moment, so that the copy's progress window can be used; "recorder" adds the
// optical drive sr0 with no disc mounted (the test switches on the recorder of disc images).
// It reports on its standard output:
//   "control <id> <x> <y> <width> <height>"   a control in the dialog's client area
//   "ready"                                   the dialog is up
//   "progress <x> <y> <width> <height>"       the Cancel of the copy's progress window
//   "message <text>"                          each message box, as it is shown
//   "help <text>"                             the help topic asked for
//   "result ok|cancel"                        how the dialog ended
//   "sets <n>" and "set <name>"               the archive sets in the backup folder then
//   "history <n>" and "session-items <n>"     the album's backups, and what the newest holds
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/DriveList.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFileOperation.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/ShellProgressDlg.h"
#include "platform/uihost/host/Application.h"
#include "resources/ResourceIds.h"
#include "src/archive/ArchiveHistory.h"
#include "src/base/AppHelpers.h"
#include "src/controls/ArchiveDrivePickerListBox.h"
#include "src/dialogs/ArchiveDlg.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/desktop/SampleReport.h"

namespace {

namespace fs = std::filesystem;

std::string g_root;
bool g_history = false;
bool g_slow = false;
bool g_recorder = false;

class ReportingArchive : public ArchiveDlg {
public:
    using ArchiveDlg::ArchiveDlg;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = ArchiveDlg::OnInitDialog();
        for (int id : {int(IDC_ARCHIVE_LOCATION), int(IDC_ARCHIVE_LABEL), int(IDC_ARCHIVE_CHANGED), int(IDC_ARCHIVE_ALL),
                       int(IDOK), int(IDCANCEL), int(IDC_ARCHIVE_HELP)})
            Report("control " + std::to_string(id) + " " + ClientRectText(*this, GetDlgItem(id)));
        Report("ready");
        return result;
    }
};

// The layer's progress window, each file taking a moment longer, its Cancel reported once shown.
class SlowProgress : public ShellProgressDlg {
public:
    using ShellProgressDlg::ShellProgressDlg;
    static ShellFileProgress* Make(HWND owner, UINT operation, size_t count)
    {
        auto* progress = new SlowProgress(owner, operation, count);
        Report("progress " + ClientRectText(*progress, progress->GetDlgItem(IDCANCEL)));
        return progress;
    }
    BOOL Step(size_t index, size_t count, LPCTSTR from) override
    {
        for (int i = 0; i < 20 && !IsCancelled(); ++i) {
            ShellProgressDlg::Step(index, count, from);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return ShellProgressDlg::Step(index, count, from);
    }
};

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        m_document->OnNewDocument();
        const fs::path root = g_root;
        fs::create_directories(root / "backup");
        if (g_recorder)
            fs::create_directories(root / "block" / "sr0");
        std::ofstream(root / "mountinfo") << "30 1 8:17 / " << (root / "backup").string() << " rw - ext4 /dev/sdb1 rw\n";
        Drives::DriveRoots roots;
        roots.mountInfoFile = (root / "mountinfo").string();
        roots.blockFolder = (root / "block").string();
        roots.labelLinkFolder = (root / "by-label").string();
        roots.askLabelService = false;
        ArchiveDrivePickerListBox::SetDriveRoots(roots);
        std::ofstream(root / "album.lmv") << "album";
        m_document->SetPathName(FileSystem::FromNative((root / "album.lmv").string()));
        SetMessageBoxAnswer([](const CString& text, const CString&, UINT) {
            Report("message " + text.ToUtf8());
            return 0;
        });
        SetHelpTopicShower([](const CString& text) { Report("help " + text.ToUtf8()); });
        if (g_slow)
            SetShellFileProgressMaker(&SlowProgress::Make);

        CPtrArray items;
        std::vector<std::string> photos;
        Drives::ListFilesUnder((root / "photos").string(), photos);
        for (const std::string& photo : photos) {
            auto* item = new AlbumItem;
            item->CreateStatus()->SetPath(FileSystem::FromNative(photo));
            item->GetStatus()->SetLocalDate(AlbumItemDateFileModified, COleDateTime(2020, 1, 1, 0, 0, 0));
            items.Add(item);
        }
        m_document->AppendItems(items);
        if (g_history && !items.IsEmpty()) {
            auto* full = new ArchiveSession;
            full->SetMethod(ArchiveMethodFull);
            full->AddItem(static_cast<AlbumItem*>(items[0]));
            m_document->GetArchiveHistory()->AddSession(full);
        }
        m_document->SetModifiedFlag(FALSE);
        {
            ReportingArchive dialog(items);
            Report(dialog.DoModal() == IDOK ? "result ok" : "result cancel");
        }
        std::vector<std::string> sets;
        for (const auto& entry : fs::directory_iterator(root / "backup"))
            sets.push_back(entry.path().filename().string());
        Report("sets " + std::to_string(sets.size()));
        for (const std::string& set : sets)
            Report("set " + set);
        ArchiveHistory* history = m_document->GetArchiveHistory();
        Report("history " + std::to_string(history->GetCount()));
        if (history->GetCount() > 0)
            Report("session-items " + std::to_string(history->GetSession(history->GetCount() - 1)->GetItemCount()));
        return FALSE;
    }

private:
    std::unique_ptr<LumivaultDoc> m_document;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_root = argv[1];
    for (int i = 2; i < argc; ++i) {
        g_history = g_history || std::string(argv[i]) == "history";
        g_slow = g_slow || std::string(argv[i]) == "slow";
        g_recorder = g_recorder || std::string(argv[i]) == "recorder";
    }
    SampleApp app;
    return AfxWinMain(argc, argv);
}
