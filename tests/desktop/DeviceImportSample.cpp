// Add Photo(s) over the "Directory Browse" camera serving the folder named first on the command
// line, importing into the folder named second, for the desktop suite; it reports on its
// standard output:
//   "source <x> <y> <width> <height>"  the source list in the dialog's client area
//   "ok <x> <y> <width> <height>"      its "&OK"
//   "select|deselect|get <x> <y> <width> <height>"  the camera list's buttons in its client area
//   "result ok|cancel"                 how the dialog ended
//   "album <path>"                     each item of the one add, once it completed
//   "undo <n>"                         the undo steps then
#include <memory>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "src/dialogs/CameraPicturesDlg.h"
#include "src/dialogs/USBTwainImportDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "tests/desktop/SampleReport.h"

namespace {

CString g_camera;
CString g_destination;

class ReportingPictures : public CameraPicturesDlg {
public:
    using CameraPicturesDlg::CameraPicturesDlg;
    BOOL OnInitDialog() override
    {
        const BOOL result = CameraPicturesDlg::OnInitDialog();
        Report("select " + ClientRectText(*this, GetDlgItem(IDC_SELECT_ALL)));
        Report("deselect " + ClientRectText(*this, GetDlgItem(IDC_DESELECT_ALL)));
        Report("get " + ClientRectText(*this, GetDlgItem(IDOK)));
        return result;
    }
};

BOOL ChoosePictures(const std::vector<CameraPicture>& pictures, std::vector<int>& chosen)
{
    ReportingPictures dialog(pictures);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    chosen = dialog.GetChosen();
    return TRUE;
}

class ReportingDialog : public USBTwainImportDlg {
public:
    using USBTwainImportDlg::USBTwainImportDlg;
    BOOL OnInitDialog() override
    {
        const BOOL result = USBTwainImportDlg::OnInitDialog();
        Report("source " + ClientRectText(*this, GetDlgItem(IDC_DEVICE_SOURCE)));
        Report("ok " + ClientRectText(*this, GetDlgItem(IDOK)));
        return result;
    }
};

std::vector<RemovableDrive> NoDrives()
{
    return {};
}

class NoScanners : public ScannerService {
public:
    BOOL Init() override { return TRUE; }
    void Exit() override {}
    std::vector<ScannerEntry> ListScanners() override { return {}; }
    BOOL Acquire(const CString&, std::vector<ScannedPage>&) override { return FALSE; }
};

std::unique_ptr<ScannerService> MakeNoScanners()
{
    return std::make_unique<NoScanners>();
}

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        CurrentUser* user = m_document->GetUser();
        user->SetImportCameraPorts(u"Directory Browse|disk:" + g_camera);
        user->SetUSBTwainCDImportPath(g_destination);
        user->SetUSBTwainImportSource(CString());
        SetDeviceImportSources(NoDrives, nullptr, MakeNoScanners);
        SetCameraPictureChooser(ChoosePictures);
        ReportingDialog dialog;
        const INT_PTR result = dialog.DoModal();
        Report(result == IDOK ? "result ok" : "result cancel");
        FinishAddAndReport(*m_document);
        return FALSE;
    }

private:
    std::unique_ptr<LumivaultDoc> m_document;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        g_camera = CString::FromUtf8(argv[1]);
        g_destination = CString::FromUtf8(argv[2]);
    }
    SampleApp app;
    return AfxWinMain(argc, argv);
}
