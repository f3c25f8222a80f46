/*
 * Photographs the import dialog over made-up devices, then the camera's check list over made-up
 * pictures, so that neither needs real hardware. The sample sources reach the dialog as functions
 * passed to SetDeviceImportSources, which must run before the dialog is created and is reset after
 * it is gone. The check list takes its pictures directly and does not use those sources.
 */
#include "tools/screenshots/DeviceImportShot.h"

#include <cstdio>

#include "platform/uihost/controls/ListBox.h"
#include "platform/uihost/host/QtHost.h"
#include "src/dialogs/CameraPicturesDlg.h"
#include "src/dialogs/USBTwainImportDlg.h"

namespace {

// Lists one camera but reports failure for opening, listing pictures and transfer, so no caller is
// told that it has picture data.
class SampleCameras : public CameraDeviceManager {
public:
    std::vector<CameraEntry> ListCameras(const CString&) override { return {{u"Kestrel K70", u"usb:001,004"}}; }
    CameraOpenResult Open(const CameraEntry&) override { return CameraOpenResult::Failed; }
    BOOL ListPictures(std::vector<CameraPicture>&) override { return FALSE; }
    HRESULT Transfer(const CameraPicture&, IWiaDataCallback&, LONG) override { return E_FAIL; }
    void Close() override {}
};

// Starts up successfully and lists one scanner; a scan itself fails and leaves the page list
// untouched.
class SampleScanners : public ScannerService {
public:
    BOOL Init() override { return TRUE; }
    void Exit() override {}
    std::vector<ScannerEntry> ListScanners() override
    {
        return {{u"genesys:libusb:001:005", u"Kestrel", u"Scan 220", u"flatbed scanner"}};
    }
    BOOL Acquire(const CString&, std::vector<ScannedPage>&) override { return FALSE; }
};

std::vector<RemovableDrive> SampleDrives()
{
    return {{u"/media/user/EOS_DIGITAL", u"EOS_DIGITAL"}, {u"/media/user/SD_CARD", u"SD_CARD"}};
}

std::unique_ptr<CameraDeviceManager> MakeCameras()
{
    return std::make_unique<SampleCameras>();
}

std::unique_ptr<ScannerService> MakeScanners()
{
    return std::make_unique<SampleScanners>();
}

bool Save(CWnd& dialog, const std::filesystem::path& folder, const char* name)
{
    if (!dialog.IsWindowVisible())
        dialog.ShowWindow(SW_SHOWNOACTIVATE);
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(dialog.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    // Destroyed whether or not the save worked, so the callers only have to let the object go out
    // of scope.
    dialog.DestroyWindow();
    return saved;
}

} // namespace

int SaveDeviceImportDialogs(const std::filesystem::path& folder)
{
    int failures = 0;
    SetDeviceImportSources(SampleDrives, MakeCameras, MakeScanners);
    {
        USBTwainImportDlg dialog;
        dialog.Create(USBTwainImportDlg::IDD);
        if (auto* list = static_cast<CListBox*>(dialog.GetDlgItem(IDC_DEVICE_SOURCE))) {
            // The two sample drives take rows 0 and 1, which puts the camera at row 2; another
            // entry in SampleDrives would move it.
            list->SetCurSel(2);
            // SetCurSel does not notify the parent, so the message a click would cause is sent by
            // hand.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEVICE_SOURCE, LBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
        }
        // A fixed folder keeps the picture the same whoever runs it.
        if (CWnd* edit = dialog.GetDlgItem(IDC_DEVICE_FOLDER))
            edit->SetWindowText(u"/home/user/Pictures/Imported");
        failures += Save(dialog, folder, "device-import-dialog.png") ? 0 : 1;
    }
    SetDeviceImportSources(nullptr, nullptr, nullptr);

    const std::vector<CameraPicture> pictures = {
        {u"/store_00010001/DCIM/100KSTRL", u"IMG_0001.JPG", 1843200},
        {u"/store_00010001/DCIM/100KSTRL", u"IMG_0002.JPG", 1702400},
        {u"/store_00010001/DCIM/100KSTRL", u"IMG_0003.JPG", 1910784},
        {u"/store_00010001/DCIM/100KSTRL", u"MVI_0004.AVI", 10485760},
        {u"/store_00010001/DCIM/101KSTRL", u"IMG_0005.JPG", 1777664},
    };
    CameraPicturesDlg pictureList(pictures);
    pictureList.Create(CameraPicturesDlg::IDD);
    // Index 3 is the AVI file, so the list shows a row without its check mark.
    pictureList.GetList().SetCheck(3, FALSE);
    failures += Save(pictureList, folder, "camera-pictures-dialog.png") ? 0 : 1;
    return failures;
}
