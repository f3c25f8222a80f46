#pragma once
// USBTwainImportDlg: "Add Photo(s)", the one place photos come in from devices. It lists the
// removable drives, the cameras (libgphoto2) and the scanners (SANE), takes a base name and a
// folder, and on OK brings the chosen source's photos into the folder under numbered names as
// one add (DeviceImporter). A drive's files are shown as thumbnails to tick first, a camera's
// pictures in its check list, and a scanner's pages are saved as JPEG files. "&Rename" (numbered
// names for a drive's files) applies to drives only and is enabled only while one is selected.
// The drive form comes from the disk import with a drive's files; its list cannot change.
#include <memory>
#include <vector>

#include "outside/ui/Dialog.h"
#include "platform/acquire/Cameras.h"
#include "platform/acquire/Scanners.h"
#include "platform/core/Collections.h"
#include "resources/ResourceIds.h"
#include "src/controls/CUEdit.h"
#include "src/dialogs/DeviceImport.h"

class CurrentUser;

struct RemovableDrive {
    CString root; // the mount point, as the mount table has it
    CString displayName;
};

// Where the dialog's sources come from; tests install fakes, null puts back the real ones
// (the mounted removable drives, libgphoto2, SANE).
using RemovableDriveLister = std::vector<RemovableDrive> (*)();
using CameraManagerFactory = std::unique_ptr<CameraDeviceManager> (*)();
using ScannerServiceFactory = std::unique_ptr<ScannerService> (*)();
void SetDeviceImportSources(RemovableDriveLister drives, CameraManagerFactory cameras, ScannerServiceFactory scanners);
// The camera's check list; the default runs CameraPicturesDlg.
using CameraPictureChooser = BOOL (*)(const std::vector<CameraPicture>& pictures, std::vector<int>& chosen);
void SetCameraPictureChooser(CameraPictureChooser chooser);

// The drives the dialog offers: removable mounts, their display name the mount point's last part.
std::vector<RemovableDrive> ListRemovableDrives();
// The duplicate rule: SANE's own camera backend stands for cameras listed already, and a
// scanner whose model contains a camera's model is that camera.
void RemoveDuplicateScanners(std::vector<ScannerEntry>& scanners, const std::vector<CameraEntry>& cameras);

class USBTwainImportDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_DEVICE_IMPORT;
    enum class SourceKind { Drive, Camera, Scanner };
    struct Source {
        SourceKind kind;
        int index; // into the drives, cameras or scanners
        CString display;
        CString key; // a drive's root, a camera's or scanner's name
    };

    // The general form.
    explicit USBTwainImportDlg(CWnd* parent = nullptr);
    // The drive form: the drive's root and the files to offer (the source text is not used).
    USBTwainImportDlg(const CString& driveRoot, const CString& sourceText, const CStringArray& files,
                      CWnd* parent = nullptr);
    ~USBTwainImportDlg() override;

    // No source at all: string 557 and IDCANCEL at once. Otherwise the dialog, then the import of
    // the chosen source: IDCANCEL when cancelled, nothing was selected or the import failed.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    const std::vector<Source>& GetSources() const { return m_sources; }
    int GetSelectedIndex() const { return m_selected; }
    // Runs the import of the selected source as OK does after the dialog; for tests and DoModal.
    BOOL ImportSelected();
    // The overwrite question; the message box when none is given.
    void SetOverwriteAsker(OverwriteAsker* asker) { m_asker = asker; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBrowse();
    void OnRenameClicked();
    void OnSourceChanged();
    DECLARE_MESSAGE_MAP()

private:
    void LoadSources();
    void UpdateControls();
    void StoreSettings(const CString& source, BOOL storeRename);
    BOOL ImportFromDrive(int drive);
    BOOL ImportFromCamera(int camera);
    BOOL ImportFromScanner(int scanner);
    OverwriteAsker& Asker();

    CurrentUser* m_user = nullptr;
    CString m_name;
    int m_rename = 1;
    int m_selected = -1;
    CString m_folder;
    CString m_lastSource;
    CUEdit m_folderEdit;
    BOOL m_driveForm = FALSE;
    CString m_givenRoot;
    CStringArray m_givenFiles;
    std::vector<RemovableDrive> m_drives;
    std::vector<CameraEntry> m_cameras;
    std::vector<ScannerEntry> m_scanners;
    std::vector<Source> m_sources;
    std::unique_ptr<CameraDeviceManager> m_cameraManager;
    std::unique_ptr<ScannerService> m_scannerService;
    OverwriteAsker* m_asker = nullptr;
    OverwriteMessageBox m_messageBox;
};

// Command 1274 "Acquire photos": the general form; TRUE when photos were brought in.
BOOL RunDeviceImportDialog();
// The removable-drive runner of the disk import and the start-up search.
void RunRemovableDriveImport(const CString& mountPoint, const CString& commonFolder, const CStringArray& files,
                             const CString& pattern);
// Installs the runner; called once at start-up.
void InstallDeviceImportDialog();
