/*
 * Gathers the import sources while the dialog is constructed, then brings in the photos of the one
 * chosen. LoadSources flattens three device lists into m_sources, and OnInitDialog shows them in
 * that order, so m_selected is both a list row and an index into m_sources. OnOK copies the
 * controls into members while the window still exists; DoModal starts the import after it has
 * closed. ImportSelected branches by kind, and each branch collects its photos, stores the
 * settings and hands over to DeviceImporter. The device managers stay alive with the dialog object
 * for that.
 */
#include "src/dialogs/USBTwainImportDlg.h"

#include <algorithm>

#include "platform/core/DriveList.h"
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/core/ShellFolders.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/ListBox.h"
#include "src/base/StatusInfo.h"
#include "src/controls/BrowseForFolder.h"
#include "src/dialogs/CameraPicturesDlg.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/FolderImport.h"
#include "src/settings/CurrentUser.h"

namespace {

// Null in any of these three means the real source. LoadSources reads them during construction, so
// a change reaches only dialogs constructed afterwards.
RemovableDriveLister g_driveLister = nullptr;
CameraManagerFactory g_cameraFactory = nullptr;
ScannerServiceFactory g_scannerFactory = nullptr;
CameraPictureChooser g_pictureChooser = nullptr;

// Twice the smallest buffer a camera is asked to fill.
constexpr LONG CameraBandSize = 2 * 65536;

CString Lower(const CString& text)
{
    CString lower = text;
    lower.MakeLower();
    return lower;
}

CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

HWND MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

// Gives each display text that repeats the detail that tells the entries apart.
template <class Entry, class Display, class Detail>
std::vector<CString> DisplayNames(const std::vector<Entry>& entries, Display display, Detail detail)
{
    // The plain names stay untouched for counting, so the first of several equal entries gets its
    // detail too: two cameras "Cam" on ports p1 and p2 become "Cam (p1)" and "Cam (p2)".
    std::vector<CString> names;
    for (const Entry& entry : entries)
        names.push_back(display(entry));
    std::vector<CString> result = names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::count(names.begin(), names.end(), names[i]) > 1)
            result[i] = names[i] + u" (" + detail(entries[i]) + u")";
    return result;
}

// Whether a file's extension is one of the pattern's ("*.jpg;*.png"); an empty pattern takes all.
BOOL MatchesPattern(const CString& path, const CString& pattern)
{
    if (pattern.IsEmpty())
        return TRUE;
    const CString extension = Lower(PathExtension(path));
    if (extension.IsEmpty())
        return FALSE;
    // Semicolons at both ends make each entry a delimited token: for "a.JPG" the text ";*.jpg;" is
    // found in ";*.jpg;*.png;", while ".jp" is not taken for ".jpg". The pattern is compared as
    // text, without expanding wildcards.
    const CString lowerPattern = u";" + Lower(pattern) + u";";
    return lowerPattern.Find(u";*" + extension + u";") >= 0 ? TRUE : FALSE;
}

// Every file below a drive's folder; linked folders are not followed.
void ListDriveFiles(const CString& root, CStringArray& out)
{
    std::vector<std::string> files;
    Drives::ListFilesUnder(FileSystem::NativePath(root), files);
    for (const std::string& file : files)
        out.Add(FileSystem::FromNative(file));
}

} // namespace

BEGIN_MESSAGE_MAP(USBTwainImportDlg, OUIDialog)
ON_BN_CLICKED(IDC_DEVICE_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_DEVICE_RENAME, OnRenameClicked)
ON_LBN_SELCHANGE(IDC_DEVICE_SOURCE, OnSourceChanged)
END_MESSAGE_MAP()

void SetDeviceImportSources(RemovableDriveLister drives, CameraManagerFactory cameras, ScannerServiceFactory scanners)
{
    g_driveLister = drives;
    g_cameraFactory = cameras;
    g_scannerFactory = scanners;
}

void SetCameraPictureChooser(CameraPictureChooser chooser)
{
    g_pictureChooser = chooser;
}

std::vector<RemovableDrive> ListRemovableDrives()
{
    std::vector<RemovableDrive> drives;
    for (const Drives::Drive& drive : Drives::ListDrives()) {
        if (drive.kind != DRIVE_REMOVABLE)
            continue;
        const CString root = FileSystem::FromNative(drive.mountPoint);
        const CString name = FileSystem::FromNative(drive.displayName);
        drives.push_back({root, name.IsEmpty() ? root : name});
    }
    return drives;
}

void RemoveDuplicateScanners(std::vector<ScannerEntry>& scanners, const std::vector<CameraEntry>& cameras)
{
    // Backwards, so that an erase moves only entries that were already checked.
    for (std::size_t i = scanners.size(); i-- > 0;) {
        if (Lower(scanners[i].name).Find(u"gphoto2") == 0)
            scanners.erase(scanners.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const CameraEntry& camera : cameras) {
        const CString model = Lower(camera.model);
        // An empty model would count as contained in each scanner's model and clear the list.
        if (model.IsEmpty())
            continue;
        // A camera "cam 20" removes a scanner "Maker Cam 20 Pro", but a camera "Cam 20 Pro" leaves
        // a scanner "Cam 20": the test goes one way.
        for (std::size_t i = scanners.size(); i-- > 0;)
            if (Lower(scanners[i].model).Find(model) >= 0)
                scanners.erase(scanners.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The sources are loaded here rather than in OnInitDialog, because DoModal has to know whether
// there are any before it opens a window.
USBTwainImportDlg::USBTwainImportDlg(CWnd* parent) : OUIDialog(IDD, parent), m_folderEdit(FileSystem::FromNative(ShellFolders::HomeFolder()))
{
    LoadSources();
}

// Loads the full source list like the general form; the given root only decides which row
// OnInitDialog selects, and the given files replace the search of the drive in ImportFromDrive.
USBTwainImportDlg::USBTwainImportDlg(const CString& driveRoot, const CString& sourceText, const CStringArray& files,
                                     CWnd* parent)
    : OUIDialog(IDD, parent), m_folderEdit(FileSystem::FromNative(ShellFolders::HomeFolder()))
{
    (void)sourceText;
    LoadSources();
    m_driveForm = TRUE;
    m_givenRoot = driveRoot;
    m_givenFiles.Copy(files);
}

// Close and Exit also run when no camera was opened or Init failed, so both have to accept that.
USBTwainImportDlg::~USBTwainImportDlg()
{
    if (m_cameraManager)
        m_cameraManager->Close();
    if (m_scannerService)
        m_scannerService->Exit();
}

// Runs once, from the constructors, and needs no window. The order matters: settings first, since
// they hold the ports for ListCameras, then the devices, the duplicate rule, and last m_sources.
void USBTwainImportDlg::LoadSources()
{
    m_user = User();
    if (m_user != nullptr) {
        m_name = m_user->GetUSBTwainCDImportName();
        m_rename = m_user->GetUSBTwainCDImportRename() != 0 ? 1 : 0;
        m_lastSource = m_user->GetUSBTwainImportSource();
        m_folder = PathWithoutTrailingSeparator(m_user->GetUSBTwainCDImportPath());
    } else {
        // Without a user only the base name gets a default; the folder stays empty until OnOK
        // reads the edit field, and ImportSelected refuses an empty one.
        m_name = LoadResString(IDS_PHOTO);
    }
    m_selected = -1;
    m_drives = g_driveLister != nullptr ? g_driveLister() : ListRemovableDrives();
    m_cameraManager = g_cameraFactory != nullptr ? g_cameraFactory() : CreateGphotoCameraManager();
    if (m_cameraManager)
        m_cameras = m_cameraManager->ListCameras(m_user != nullptr ? m_user->GetImportCameraPorts() : CString());
    m_scannerService = g_scannerFactory != nullptr ? g_scannerFactory() : CreateSaneScannerService();
    if (m_scannerService && m_scannerService->Init())
        m_scanners = m_scannerService->ListScanners();
    // Has to come before the loops below: Source::index points into m_scanners, and an erase
    // afterwards would shift the entries.
    RemoveDuplicateScanners(m_scanners, m_cameras);

    std::vector<Source> drives, cameras, scanners;
    for (int i = 0; i < static_cast<int>(m_drives.size()); ++i)
        drives.push_back({SourceKind::Drive, i, m_drives[i].displayName, m_drives[i].root});
    const std::vector<CString> cameraNames =
        DisplayNames(m_cameras, [](const CameraEntry& c) { return c.model; }, [](const CameraEntry& c) { return c.port; });
    // The key equals the display text, port included where names repeat, because ImportFromCamera
    // stores that text as the last source.
    for (int i = 0; i < static_cast<int>(m_cameras.size()); ++i)
        cameras.push_back({SourceKind::Camera, i, cameraNames[i], cameraNames[i]});
    const std::vector<CString> scannerNames = DisplayNames(
        m_scanners,
        [](const ScannerEntry& s) {
            CString text = s.vendor;
            if (!s.model.IsEmpty())
                text += (text.IsEmpty() ? CString() : CString(u" ")) + s.model;
            return text.IsEmpty() ? s.name : text;
        },
        [](const ScannerEntry& s) { return s.name; });
    for (int i = 0; i < static_cast<int>(m_scanners.size()); ++i)
        scanners.push_back({SourceKind::Scanner, i, scannerNames[i], scannerNames[i]});
    // Only the Source entries are sorted, not the device lists. Cameras found as "Zed", "Alpha"
    // are listed as "Alpha" with index 1, then "Zed" with index 0.
    const auto byDisplay = [](const Source& a, const Source& b) { return a.display.Compare(b.display) < 0; };
    std::stable_sort(drives.begin(), drives.end(), byDisplay);
    std::stable_sort(cameras.begin(), cameras.end(), byDisplay);
    std::stable_sort(scanners.begin(), scanners.end(), byDisplay);
    // Drives go first; OnInitDialog counts on it when it falls back to m_sources[0] as a drive.
    m_sources = drives;
    m_sources.insert(m_sources.end(), cameras.begin(), cameras.end());
    m_sources.insert(m_sources.end(), scanners.begin(), scanners.end());
}

void USBTwainImportDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DEVICE_BASE_NAME, m_name);
    DDX_Check(pDX, IDC_DEVICE_RENAME, m_rename);
}

BOOL USBTwainImportDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    if (CWnd* edit = GetDlgItem(IDC_DEVICE_FOLDER))
        m_folderEdit.SubclassWindow(edit->GetSafeHwnd());
    m_folderEdit.SetPath(m_folder);
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_DEVICE_SOURCE));
    CString text = m_driveForm ? m_givenRoot : m_lastSource;
    int found = -1;
    for (int i = 0; i < static_cast<int>(m_sources.size()); ++i) {
        // ImportSelected later uses the row as an index into m_sources, so the list box must keep
        // the order in which the texts are added.
        const int row = list != nullptr ? list->AddString(m_sources[i].display) : i;
        const Source& source = m_sources[i];
        // Drive roots are compared without a trailing separator, so "/media/usb/" finds
        // "/media/usb"; an empty text never selects a drive here. Camera and scanner keys have to
        // match exactly, and the last match wins.
        const BOOL match = source.kind == SourceKind::Drive
                               ? PathWithoutTrailingSeparator(source.key) == PathWithoutTrailingSeparator(text) &&
                                     !text.IsEmpty()
                               : source.key == text;
        if (match)
            found = row;
    }
    if (found < 0 && list != nullptr) {
        if (!m_scanners.empty())
            found = list->FindString(-1, text);
        // Nothing matched: the first drive is preselected. Without drives the list stays
        // unselected, and DoModal ends in IDCANCEL unless the user picks a row.
        if (found < 0 && !m_drives.empty()) {
            text = m_sources[0].display;
            found = list->FindString(-1, text);
        }
    }
    if (found >= 0) {
        m_lastSource = text;
        m_selected = found;
        if (list != nullptr)
            list->SetCurSel(found);
    }
    // Members go to the controls first, since UpdateControls begins by reading the controls back
    // into the members.
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

void USBTwainImportDlg::UpdateControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_DEVICE_SOURCE))) {
        m_selected = list->GetCurSel();
        list->EnableWindow(!m_driveForm);
    }
    const BOOL drive = m_selected >= 0 && m_selected < static_cast<int>(m_sources.size()) &&
                       m_sources[m_selected].kind == SourceKind::Drive;
    if (CWnd* rename = GetDlgItem(IDC_DEVICE_RENAME))
        rename->EnableWindow(drive);
    // A camera's and a scanner's files always take the base name, so it stays editable for them.
    if (CWnd* name = GetDlgItem(IDC_DEVICE_BASE_NAME))
        name->EnableWindow(m_rename != 0 || !drive);
}

void USBTwainImportDlg::OnRenameClicked()
{
    UpdateControls();
}

void USBTwainImportDlg::OnSourceChanged()
{
    UpdateControls();
}

void USBTwainImportDlg::OnBrowse()
{
    BrowseForFolder picker(IDS_SELECT_DESTINATION_FOLDER);
    const CString initial = m_folderEdit.GetPath();
    if (picker.Browse(this, initial))
        m_folderEdit.SetPath(PathWithoutTrailingSeparator(picker.GetPath()));
}

void USBTwainImportDlg::OnOK()
{
    UpdateControls();
    m_folder = PathWithoutTrailingSeparator(m_folderEdit.GetPath());
    OUIDialog::OnOK();
}

OverwriteAsker& USBTwainImportDlg::Asker()
{
    return m_asker != nullptr ? *m_asker : m_messageBox;
}

INT_PTR USBTwainImportDlg::DoModal()
{
    if (m_sources.empty()) {
        ::MessageBox(MainWindow(), LoadResString(IDS_NO_ACQUIRE_DEVICES), LoadResString(IDS_ACQUIRE_PHOTOS),
                   MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    if (OUIDialog::DoModal() != IDOK || m_selected < 0)
        return IDCANCEL;
    return ImportSelected() ? IDOK : IDCANCEL;
}

BOOL USBTwainImportDlg::ImportSelected()
{
    if (m_selected < 0 || m_selected >= static_cast<int>(m_sources.size()))
        return FALSE;
    // Every destination is built inside this folder, so it has to be a whole path.
    if (m_folder.IsEmpty() || m_folder[0] != PathSeparator)
        return FALSE;
    const Source& source = m_sources[m_selected];
    switch (source.kind) {
    case SourceKind::Drive:
        return ImportFromDrive(source.index);
    case SourceKind::Camera:
        return ImportFromCamera(source.index);
    default:
        return ImportFromScanner(source.index);
    }
}

// storeRename is FALSE for cameras and scanners, so an import from them leaves the stored drive
// setting alone.
void USBTwainImportDlg::StoreSettings(const CString& source, BOOL storeRename)
{
    if (m_user == nullptr)
        return;
    m_user->SetUSBTwainCDImportName(m_name);
    m_user->SetUSBTwainCDImportPath(m_folder);
    m_user->SetUSBTwainImportSource(source);
    if (storeRename)
        m_user->SetUSBTwainCDImportRename(m_rename);
}

BOOL USBTwainImportDlg::ImportFromDrive(int drive)
{
    const RemovableDrive& entry = m_drives[static_cast<std::size_t>(drive)];
    CStringArray files;
    if (m_driveForm && !m_givenFiles.IsEmpty())
        files.Copy(m_givenFiles);
    else
        ListDriveFiles(entry.root, files);
    if (files.IsEmpty())
        return FALSE;
    CStringArray ticked;
    // A cancelled choice counts as nothing ticked: the settings are still stored, the importer
    // gets an empty list, and the result is TRUE.
    if (!RunThumbnailChoice(files, ticked))
        ticked.RemoveAll();
    DeviceImporter importer(m_folder, m_name, Asker());
    StoreSettings(PathWithoutTrailingSeparator(entry.root), TRUE);
    importer.ImportDriveFiles(entry.displayName, ticked, m_rename != 0);
    return TRUE;
}

// Opens the camera, lets the user choose, fetches the pictures into memory and closes the camera
// before the importer runs. Each exit after a successful Open passes through Close.
BOOL USBTwainImportDlg::ImportFromCamera(int camera)
{
    const CameraEntry& entry = m_cameras[static_cast<std::size_t>(camera)];
    CString deviceName;
    // m_sources is sorted, so the entry is found by its index field and not by position; its
    // display text names the device both for the settings and for the importer.
    for (const Source& source : m_sources)
        if (source.kind == SourceKind::Camera && source.index == camera)
            deviceName = source.display;
    const CameraOpenResult opened = m_cameraManager->Open(entry);
    if (opened == CameraOpenResult::Busy) {
        ::MessageBox(MainWindow(), LoadResString(IDS_CAMERA_BUSY), LoadResString(IDS_ACQUIRE_PHOTOS),
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (opened != CameraOpenResult::Opened)
        return FALSE;
    std::vector<CameraPicture> pictures;
    std::vector<int> chosen;
    if (!m_cameraManager->ListPictures(pictures) || pictures.empty() ||
        !(g_pictureChooser != nullptr ? g_pictureChooser : ChooseCameraPictures)(pictures, chosen) || chosen.empty()) {
        m_cameraManager->Close();
        return FALSE;
    }
    LONG count = 0;
    WIAPictureStreamArray streams;
    // The callback keeps the addresses of count and streams and adds a stream for each finished
    // picture, so both locals have to outlive the transfers.
    auto* callback = new WIACallback(&count, &streams, static_cast<LONG>(chosen.size()));
    callback->AddRef();
    CStringArray extensions;
    BOOL failed = FALSE;
    for (int index : chosen) {
        // Skipped before the extension is added, so that extensions and streams stay in step.
        if (index < 0 || index >= static_cast<int>(pictures.size()))
            continue;
        const CameraPicture& picture = pictures[static_cast<std::size_t>(index)];
        extensions.Add(DeviceNames::SafeExtension(PathExtension(picture.name)));
        // One failure gives up the whole import: pictures fetched before it are dropped with the
        // streams.
        if (FAILED(m_cameraManager->Transfer(picture, *callback, CameraBandSize))) {
            failed = TRUE;
            break;
        }
    }
    // Takes the progress away from the status bar.
    if (g_pAlbumDoc != nullptr)
        g_pAlbumDoc->ReportStatus(StatusInfo(callback));
    callback->Release();
    m_cameraManager->Close();
    // Checked only now, so that the callback and the camera are released after a failure as well.
    if (failed)
        return FALSE;
    DeviceImporter importer(m_folder, m_name, Asker());
    StoreSettings(deviceName, FALSE);
    importer.ImportPictures(deviceName, streams, extensions);
    return TRUE;
}

BOOL USBTwainImportDlg::ImportFromScanner(int scanner)
{
    const ScannerEntry& entry = m_scanners[static_cast<std::size_t>(scanner)];
    CString deviceName;
    for (const Source& source : m_sources)
        if (source.kind == SourceKind::Scanner && source.index == scanner)
            deviceName = source.display;
    std::vector<ScannedPage> pages;
    CWnd* main = AfxGetMainWnd();
    // The main window takes no input while pages are acquired; it is enabled again before the
    // failure message, which it owns.
    if (main != nullptr)
        main->EnableWindow(FALSE);
    const BOOL acquired = m_scannerService->Acquire(entry.name, pages);
    if (main != nullptr)
        main->EnableWindow(TRUE);
    if (!acquired || pages.empty()) {
        ::MessageBox(MainWindow(), LoadResString(IDS_SCANNER_FAILED), LoadResString(IDS_ACQUIRE_PHOTOS),
                   MB_OK | MB_ICONERROR);
        return FALSE;
    }
    DeviceImporter importer(m_folder, m_name, Asker());
    StoreSettings(deviceName, FALSE);
    importer.ImportPages(deviceName, pages);
    return TRUE;
}

BOOL RunDeviceImportDialog()
{
    USBTwainImportDlg dialog(AfxGetMainWnd());
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}

// With files given, they are offered unfiltered and the pattern is ignored. With none, the drive
// is searched, and the dialog does not appear if nothing matches.
void RunRemovableDriveImport(const CString& mountPoint, const CString& commonFolder, const CStringArray& files,
                             const CString& pattern)
{
    (void)commonFolder;
    CStringArray offered;
    if (files.IsEmpty()) {
        // A search of the whole drive: its media files, no linked folder followed.
        CStringArray all;
        ListDriveFiles(mountPoint, all);
        for (const CString& file : all)
            if (MatchesPattern(file, pattern))
                offered.Add(file);
        if (offered.IsEmpty())
            return;
    } else {
        offered.Copy(files);
    }
    USBTwainImportDlg dialog(mountPoint, commonFolder, offered, AfxGetMainWnd());
    dialog.DoModal();
}

void InstallDeviceImportDialog()
{
    SetRemovableImportDialog(RunRemovableDriveImport);
}
