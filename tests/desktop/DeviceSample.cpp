// The device and disc dialogs for the desktop suite, over the folder named on the command line:
//   device_sample usb <card folder>            Get Photo(s) over the folder's photos
//   device_sample cd <disc folder> <target>    CD Import over the folder's photos, copies to target
//   device_sample insertcd <root>              Insert CD(s) for discs A and B, one drive, with the
//                                              mount table <root>/mountinfo watched
// It reports on its standard output:
//   "ready"                                    the photos are shown (usb) or the dialog is up (cd)
//   "control <id> <x> <y> <width> <height>"    a control in the dialog's client area
//   "result ok|cancel"                         how the dialog ended
//   "ticked <path>"                            each photo Get Photo(s) gave
//   "album <path>"                             each item of the one add, once it completed
//   "undo <n>"                                 the undo steps then
//   "scanned <n>"                              Insert CD(s) looked again: n files copied so far
//   "found <path>"                             each temporary copy Insert CD(s) gave
//   "help <file::/topic>window>"               what Help asked the help viewer to show
#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/DriveList.h"
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Threads.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "resources/ResourceIds.h"
#include "platform/ui/DeviceChange.h"
#include "src/base/AppHelpers.h"
#include "src/dialogs/CDImportDlg.h"
#include "src/dialogs/InsertCDDlg.h"
#include "src/dialogs/USBThumbnailDlg.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/CmdItemAddLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/TempAlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/desktop/SampleReport.h"

namespace {

std::string g_mode, g_folder, g_target;

void ReportControl(CWnd& dialog, int id)
{
    CRect rect;
    dialog.GetDlgItem(id)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    Report("control " + std::to_string(id) + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
           std::to_string(rect.Width()) + " " + std::to_string(rect.Height()));
}

CStringArray Photos()
{
    std::vector<std::string> files;
    Drives::ListFilesUnder(g_folder, files);
    CStringArray photos;
    for (const std::string& file : files)
        photos.Add(FileSystem::FromNative(file));
    return photos;
}

// Reports once the refresh has shown every thumbnail.
class ReportingThumbnails : public USBThumbnailDlg {
protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = USBThumbnailDlg::OnInitDialog();
        SetTimer(WatchTimer, 50, nullptr);
        return result;
    }
    void OnTimer(UINT_PTR id)
    {
        Cmd* refresh = GetRefreshCommand();
        if (id != WatchTimer || refresh == nullptr || refresh->IsRunning())
            return;
        KillTimer(WatchTimer);
        for (int control : {int(IDC_GET_PHOTOS), int(IDC_CHECK_ALL), int(IDC_CHECK_NONE)})
            ReportControl(*this, control);
        Report("ready");
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == WatchTimer) {
            OnTimer(wParam);
            return 0;
        }
        return USBThumbnailDlg::WindowProc(message, wParam, lParam);
    }

private:
    static constexpr UINT_PTR WatchTimer = 901;
};

class ReportingCDImport : public CDImportDlg {
public:
    using CDImportDlg::CDImportDlg;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDImportDlg::OnInitDialog();
        for (int control : {int(IDC_CD_COPY), int(IDOK), int(IDC_CD_HELP)})
            ReportControl(*this, control);
        Report("ready");
        return result;
    }
};

class ReportingInsertCD : public InsertCDDlg {
protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = InsertCDDlg::OnInitDialog();
        for (int control : {int(IDOK), int(IDC_INSERT_CD_HELP)})
            ReportControl(*this, control);
        Report("ready");
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = InsertCDDlg::WindowProc(message, wParam, lParam);
        if (message == WM_DEVICECHANGE)
            Report("scanned " + std::to_string(GetUseResultCount()));
        return result;
    }
};

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        SetHelpTopicShower([](const CString& text) { Report("help " + text.ToUtf8()); });
        if (g_mode == "usb")
            RunThumbnails();
        else if (g_mode == "insertcd")
            RunInsertCD();
        else
            RunCDImport();
        return FALSE;
    }

private:
    void RunThumbnails()
    {
        ReportingThumbnails dialog;
        dialog.SetFiles(Photos());
        const INT_PTR result = dialog.DoModal();
        Report(result == IDOK ? "result ok" : "result cancel");
        CStringArray ticked;
        dialog.GetChecked(ticked);
        for (const CString& path : ticked)
            Report("ticked " + path.ToUtf8());
    }
    void RunCDImport()
    {
        // The disc folder stands for a mounted disc, so its folders are kept below the disc root.
        const std::string table = g_target + "/../mountinfo";
        std::FILE* file = std::fopen(table.c_str(), "w");
        if (file != nullptr) {
            std::fprintf(file, "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n30 20 11:0 / %s ro - iso9660 /dev/sr0 ro\n",
                         g_folder.c_str());
            std::fclose(file);
            Drives::SetSources(table, std::string());
        }
        CurrentUser* user = m_document->GetUser();
        user->SetUSBTwainCDImportPath(FileSystem::FromNative(g_target));
        user->SetCDImportLabel(u"Trip");
        user->SetCDImportMaintainDir(TRUE);
        ReportingCDImport dialog(Photos());
        const INT_PTR result = dialog.DoModal();
        Report(result == IDOK ? "result ok" : "result cancel");
        FinishAddAndReport(*m_document);
    }

    void RunInsertCD()
    {
        Drives::DriveRoots roots;
        roots.mountInfoFile = g_folder + "/mountinfo";
        roots.blockFolder = g_folder + "/block";
        roots.labelLinkFolder = g_folder + "/by-label";
        roots.askLabelService = false;
        InsertCDDlg::SetDriveRoots(roots);
        StartDeviceChangeNotices(roots.mountInfoFile, 50);
        CPtrArray use, copy, useResults, copyResults;
        std::vector<Kernel::CPtr<AlbumItem>> items;
        for (const char* label : {"A", "B"}) {
            Kernel::CPtr<AlbumItem> item = new AlbumItem;
            item->CreateStatus();
            item->SetFilePath(FileSystem::FromNative(g_folder + "/mnt/" + label + "/photo.jpg"));
            item->GetStatus()->SetCDLabel(CString::FromUtf8(label));
            use.Add(item.GetPtr());
            items.push_back(item);
        }
        ReportingInsertCD dialog;
        const INT_PTR result = dialog.ResolveItems(use, copy, useResults, copyResults);
        StopDeviceChangeNotices();
        Report(result == IDOK ? "result ok" : "result cancel");
        for (void* record : useResults) {
            Report("found " + static_cast<TempAlbumItem*>(record)->GetPath().ToUtf8());
            static_cast<TempAlbumItem*>(record)->Release();
        }
    }

    std::unique_ptr<LumivaultDoc> m_document;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        g_mode = argv[1];
        g_folder = argv[2];
    }
    if (argc > 3)
        g_target = argv[3];
    SampleApp app;
    return AfxWinMain(argc, argv);
}
