/*
 * Runs a file-open dialog whose selection may hold folders as well as files, and hands the choice
 * to an import when it ends with OK. Selection and folder notifications rebuild m_chosenPaths,
 * which in turn sets the buttons, while a one-shot timer refreshes the preview. DoModal reads
 * these members after the dialog has closed, stores the settings and calls the virtual
 * StartImport, which picks a route by the kind of drive. The subclasses override StartImport to do
 * nothing, so the choice simply stays in the dialog object.
 */
#include "src/dialogs/HDImportDlg.h"

#include <set>
#include <utility>

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/archive/PathHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/FolderImport.h"
#include "src/import/ImportPreview.h"
#include "src/import/ImportSessionInfo.h"
#include "src/import/MediaPreview.h"
#include "src/import/MediaFileFilter.h"
#include "src/items/FileType.h"
#include "src/settings/CurrentUser.h"

namespace {

// Read when a dialog first needs its preview, so a factory set later has no effect on a dialog
// that already made one.
HDImportPreviewFactory g_previewFactory = nullptr;

using FolderIdentities = std::set<std::pair<ULONGLONG, ULONGLONG>>;

// Null while no album is open, so callers test the result and fall back to defaults or skip
// saving.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

BOOL IsFolder(const CString& path)
{
    const DWORD attributes = GetFileAttributesNormalised(path);
    // The invalid value has every bit set, the directory bit included, so without the first test a
    // missing path would count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// False for a folder already searched: a bind mount or a card's own loop ends there.
bool FirstVisit(const CString& folder, FolderIdentities& visited)
{
    ULONGLONG device = 0, inode = 0;
    // The device and inode pair names the folder itself, whatever path led to it. A folder whose
    // identity cannot be read also gives false and is left unsearched, since nothing could then
    // stop a loop through it.
    return GetFileIdentity(folder, device, inode) && visited.insert({device, inode}).second;
}

// The entries of a folder, "." and ".." left out, and linked folders too: a walk never leaves
// the tree through a link.
void ListEntries(const CString& folder, CStringArray& out)
{
    CFileFind find;
    BOOL more = find.FindFile(AddTrailingBackslash(folder) + u"*");
    while (more) {
        more = find.FindNextFile();
        // Only linked folders are dropped; a linked file is still listed.
        if (find.IsDots() || (find.IsDirectory() && find.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT)))
            continue;
        out.Add(find.GetFilePath());
    }
    find.Close();
}

// Walks depth first, adding files in the order the folders list them. The visited set must be the
// same one through the whole recursion, as it is what ends a loop. Without includeSubFolders even
// the starting folder yields nothing, while a plain file is added either way.
void CollectFiles(const CString& path, CStringArray& out, BOOL includeSubFolders, FolderIdentities& visited)
{
    const DWORD attributes = GetFileAttributesNormalised(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        out.Add(path);
        return;
    }
    if (!includeSubFolders || !FirstVisit(path, visited))
        return;
    CStringArray entries;
    ListEntries(RemoveTrailingBackslash(path), entries);
    for (const CString& entry : entries)
        CollectFiles(entry, out, includeSubFolders, visited);
}

// The program's own preview: the file under the cursor, upright, as the media previews show it.
class MediaFilePreview : public HDImportPreview {
public:
    BOOL Show(CWnd* parent, const CString& path, const CRect& rect) override
    {
        return m_preview.Show(parent, path, rect, O2DLtGeneral()) != 0 ? TRUE : FALSE;
    }
    CWnd* GetWindow() const override { return m_preview.GetPreviewWindow(); }
    CRect GetPreviewRect(const CRect& frame) const override { return m_preview.GetPreviewRect(frame); }

private:
    MediaPreview m_preview;
};

} // namespace

void SetHDImportPreviewFactory(HDImportPreviewFactory factory)
{
    g_previewFactory = factory;
}

HDImportDlg::HDImportDlg()
    : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, BuildMediaFileDialogFilter(), nullptr)
{
    const CurrentUser* user = User();
    InitDialogOptions(user != nullptr ? user->GetImportDir() : CString(), user != nullptr ? user->GetImportSubDirs() : TRUE);
}

HDImportDlg::HDImportDlg(const CString& folder, BOOL includeSubFolders)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, BuildMediaFileDialogFilter(), nullptr)
{
    InitDialogOptions(folder, includeSubFolders);
}

HDImportDlg::~HDImportDlg() = default;

// Shared by both constructors; the subclasses adjust the flags and filter only after it has run.
void HDImportDlg::InitDialogOptions(const CString& folder, BOOL includeSubFolders)
{
    m_previewTimer = 0;
    m_previewDelay = HDImportPreviewDelayMs;
    m_nothingSelected = TRUE;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLESIZING | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_HD_IMPORT);
    m_initialFolder = RemoveTrailingBackslash(folder);
    // The structure keeps a bare pointer into m_initialFolder, which is why the folder is a
    // member: it must stay alive and unchanged until the dialog has opened.
    m_ofn.lpstrInitialDir = m_initialFolder.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_initialFolder);
    const CurrentUser* user = User();
    // Filter indexes count from 1, so the first filter is the default when there is no user.
    m_ofn.nFilterIndex = static_cast<DWORD>(user != nullptr ? user->GetImportFilter() : 1);
    m_includeSubFolders = includeSubFolders;
}

void HDImportDlg::DoDataExchange(CDataExchange* pDX)
{
    CFileDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SUB_DIRECTORIES, m_includeSubFolders);
}

BOOL HDImportDlg::OnInitDialog()
{
    {
        // The templates, strings and icons of a localised program come from its library.
        ResourceHandleScope scope;
        CFileDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    // With an Explorer-style template this object is a child of the real dialog window, so the
    // title belongs to the parent.
    if (CWnd* frame = GetParent())
        frame->SetWindowText(LoadResString(IDS_ADD_PHOTOS));
    UpdatePreview();
    return TRUE;
}

// The list outlives the window, so it can be read after DoModal. When nothing was highlighted it
// holds the entries of the current folder instead of being empty.
int HDImportDlg::GetSelectedPaths(CStringArray& out) const
{
    out.Copy(m_chosenPaths);
    return static_cast<int>(out.GetSize());
}

// The dialog tells no folder change for the folder it opens in.
void HDImportDlg::OnInitDone()
{
    OnFolderChange();
}

void HDImportDlg::OnFileNameChange()
{
    CollectSelection();
    UpdateButtons();
    // A running timer is not restarted, so a burst of changes costs one refresh. With the 1000 ms
    // delay, changes at 0, 300 and 900 ms give a single preview at about 1000 ms, of the file that
    // is current by then.
    if (m_previewTimer == 0)
        m_previewTimer = SetTimer(HDImportPreviewTimer, m_previewDelay, nullptr);
}

void HDImportDlg::OnFolderChange()
{
    // Must be set before the selection is collected, because an empty selection is filled from
    // this folder.
    m_currentFolder = RemoveTrailingBackslash(GetFolderPath());
    CollectSelection();
    UpdateButtons();
}

void HDImportDlg::CollectSelection()
{
    m_chosenPaths.RemoveAll();
    POSITION pos = GetStartPosition();
    // Remembered separately because the list may be filled below even though the user picked
    // nothing; the button text depends on the difference.
    m_nothingSelected = pos == nullptr ? TRUE : FALSE;
    // Without a current folder the list stays empty, which disables the import button.
    if (m_currentFolder.IsEmpty())
        return;
    while (pos != nullptr) {
        const CString path = GetNextPathName(pos);
        if (!path.IsEmpty())
            m_chosenPaths.Add(path);
    }
    // Takes one level only: sub-folders enter the list as paths of their own and are searched
    // later, if the check box allows it.
    if (m_nothingSelected)
        ListEntries(m_currentFolder, m_chosenPaths);
}

void HDImportDlg::UpdateButtons()
{
    const BOOL any = m_chosenPaths.IsEmpty() ? FALSE : TRUE;
    BOOL anyFolder = FALSE;
    for (const CString& path : m_chosenPaths)
        anyFolder = anyFolder || IsFolder(path);
    if (CWnd* get = GetDlgItem(IDC_GET_PHOTOS)) {
        get->EnableWindow(any);
        // The wording for everything needs both conditions: an empty folder has nothing selected
        // but also nothing to take, so it shows the plain text on a disabled button.
        const CString text = LoadResString(m_nothingSelected && any ? IDS_GET_ALL_PHOTOS : IDS_GET_PHOTOS);
        CString shown;
        get->GetWindowText(shown);
        // Setting the same text again would repaint the button on each selection change.
        if (shown != text)
            get->SetWindowText(text);
    }
    if (CWnd* sub = GetDlgItem(IDC_SUB_DIRECTORIES))
        sub->EnableWindow(anyFolder);
}

void HDImportDlg::UpdatePreview()
{
    // Made on first use and kept for the life of the dialog object. An installed factory may
    // return null, which the check below treats as having no preview.
    if (!m_preview)
        m_preview = g_previewFactory != nullptr ? g_previewFactory() : std::make_unique<MediaFilePreview>();
    CWnd* frame = GetDlgItem(IDC_IMPORT_PREVIEW);
    if (!m_preview || frame == nullptr)
        return;
    CRect rect;
    frame->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The rectangle is repainted only when the preview reports something new, so an unchanged file
    // causes no redraw.
    if (m_preview->Show(this, GetPathName(), rect))
        InvalidateRect(&rect, TRUE);
}

BOOL HDImportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_GET_PHOTOS) {
        // Takes the chosen folders and whole selections, which the dialog's own OK refuses.
        if (auto* frame = dynamic_cast<CDialog*>(GetParent()))
            frame->EndDialog(IDOK);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SUB_DIRECTORIES) {
        // Copies the check box into m_includeSubFolders at once, because the import reads the
        // member after the window has gone and ending the dialog through its frame does no data
        // exchange.
        UpdateData(TRUE);
        return TRUE;
    }
    return CFileDialog::OnCommand(wParam, lParam);
}

LRESULT HDImportDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == HDImportPreviewTimer) {
        // Windows timers repeat until killed. Clearing the member as well lets the next selection
        // change start a new one.
        KillTimer(HDImportPreviewTimer);
        m_previewTimer = 0;
        UpdatePreview();
        return 0;
    }
    if (message == WM_ERASEBKGND && m_preview)
        if (CWnd* window = m_preview->GetWindow(); window != nullptr && ::IsWindow(window->GetSafeHwnd()) &&
                                                   window->IsWindowVisible()) {
            // The preview paints itself; erasing under it would only make it flicker.
            CRect rect;
            window->GetWindowRect(&rect);
            ScreenToClient(&rect);
            ::ExcludeClipRect(reinterpret_cast<HDC>(wParam), rect.left, rect.top, rect.right, rect.bottom);
        }
    // The clipping above has to precede this call, which does the erasing, and the resizing below
    // has to follow it, so that the preview frame is measured after the base class has handled the
    // new size.
    const LRESULT result = CFileDialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE && m_preview)
        if (CWnd* window = m_preview->GetWindow(); window != nullptr && window->GetSafeHwnd() != nullptr)
            if (CWnd* frame = GetDlgItem(IDC_IMPORT_PREVIEW)) {
                // The preview follows its frame as the dialog is resized.
                CRect rect;
                frame->GetWindowRect(&rect);
                ScreenToClient(&rect);
                window->MoveWindow(m_preview->GetPreviewRect(rect));
            }
    return result;
}

// Returns the dialog's result, not the outcome of the import. Settings are saved before the import
// starts, so they are kept even if nothing gets added.
INT_PTR HDImportDlg::DoModal()
{
    // Room for a long multi-selection.
    SetFileBuffer(HDImportPathBufferLength);
    INT_PTR result = CFileDialog::DoModal();
    // The timer ended with its window; a stale value here would keep a second run of the same
    // object from starting one.
    m_previewTimer = 0;
    // A choice too long for even that buffer is still the user's choice: the dialog's own list
    // holds every chosen path, so the import takes it rather than ending as if cancelled.
    if (result == IDCANCEL && CommDlgExtendedError() == FNERR_BUFFERTOOSMALL && !m_chosenPaths.IsEmpty())
        result = IDOK;
    if (result == IDOK) {
        SaveImportSettings();
        // Falls back to the dialog's own path when the notifications left the list empty.
        if (m_chosenPaths.IsEmpty()) {
            const CString path = GetPathName();
            if (!path.IsEmpty())
                m_chosenPaths.Add(path);
        }
        StartImport();
    }
    return result;
}

void HDImportDlg::StartImport()
{
    if (m_chosenPaths.IsEmpty())
        return;
    // The first path's mount decides for the whole list.
    TCHAR mountPoint[4096] = {};
    // When the volume cannot be found the kind is unknown, and the files take the ordinary add
    // below.
    const UINT kind = GetVolumePathName(m_chosenPaths[0], mountPoint, static_cast<DWORD>(std::size(mountPoint)))
                          ? GetPathDriveType(mountPoint)
                          : DRIVE_UNKNOWN;
    if (kind == DRIVE_CDROM) {
        ImportFromCD();
        return;
    }
    if (kind == DRIVE_REMOVABLE) {
        ImportFromRemovableDrive();
        return;
    }
    CString common, image, audio, video, raw;
    BuildMediaFileFilter(common, image, audio, video, raw, MediaExtensionsReadable);
    // Turns the filter the user left selected into the pattern that limits which files the add
    // takes from the chosen paths.
    const CString pattern = SelectFilterPattern(static_cast<int>(m_ofn.nFilterIndex), common, image, audio, video, raw);
    ImportSessionInfo info;
    const BOOL oneFolder = m_chosenPaths.GetSize() == 1 && IsFolder(m_chosenPaths[0]);
    // A single chosen folder is named as the source itself; one file, or several paths, name the
    // folder the dialog was showing.
    info.SetSource(oneFolder ? m_chosenPaths[0] : m_currentFolder, ImportSourceCopied);
    if (g_pAlbumDoc == nullptr)
        return;
    CmdStack* undo = g_pAlbumDoc->GetUndoStack(FALSE);
    CmdStack* redo = g_pAlbumDoc->GetUndoStack(TRUE);
    if (undo == nullptr || redo == nullptr)
        return;
    auto* add = new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, m_chosenPaths, m_includeSubFolders, pattern, FALSE, FALSE, TRUE,
                               info, TRUE);
    // Holds a reference of our own across the execution, so the command stays valid until the
    // matching Release whatever the stacks do with it.
    add->AddRef();
    ExecuteCommand(add, *undo, *redo);
    add->Release();
}

void HDImportDlg::ImportFromCD()
{
    CStringArray files;
    for (const CString& path : m_chosenPaths)
        CollectPathFiles(path, files, m_includeSubFolders);
    if (!files.IsEmpty())
        RunCDImport(files);
}

void HDImportDlg::ImportFromRemovableDrive()
{
    CStringArray files;
    // Folders are expanded first because the volume and the grouping below are worked out from
    // files.
    ExpandFolders(m_chosenPaths, files);
    if (files.IsEmpty())
        return;
    TCHAR volume[4096] = {};
    if (!GetVolumePathName(files[0], volume, static_cast<DWORD>(std::size(volume))))
        return;
    const CString mountPoint = PathWithTrailingSeparator(CString(volume));
    // The user's setting keeps the mount point without its final separator, while the import is
    // given the form with it: "/media/card" against "/media/card/".
    if (CurrentUser* user = User())
        user->SetUSBTwainImportSource(PathWithoutTrailingSeparator(mountPoint));
    CStringArray folders;
    std::vector<StringArray> groups;
    GroupPathsByFolder(files, folders, groups);
    if (groups.size() == 1)
        RunRemovableImport(mountPoint, folders[0], files, CString());
}

// Walks breadth first: each round adds the files of one level and gathers the folder entries for
// the next. For the paths A and b.jpg, where A holds c.jpg and a folder D with d.jpg, the result
// is b.jpg, c.jpg, d.jpg. One visited set serves all paths, so a folder both chosen and found
// inside another is listed once. With the sub-folder flag off, chosen folders add nothing.
void HDImportDlg::ExpandFolders(const CStringArray& paths, CStringArray& files) const
{
    FolderIdentities visited;
    CStringArray level;
    level.Copy(paths);
    while (!level.IsEmpty()) {
        CStringArray next;
        for (const CString& path : level) {
            const DWORD attributes = GetFileAttributesNormalised(path);
            if (attributes == INVALID_FILE_ATTRIBUTES)
                continue;
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                files.Add(path);
            else if (m_includeSubFolders && FirstVisit(path, visited))
                ListEntries(path, next);
        }
        level.Copy(next);
    }
}

void HDImportDlg::CollectPathFiles(const CString& path, CStringArray& out, BOOL includeSubFolders)
{
    // The set lasts for this one call, so folders are remembered within a path but not from one
    // call to the next.
    FolderIdentities visited;
    CollectFiles(path, out, includeSubFolders, visited);
}

void HDImportDlg::SaveImportSettings()
{
    CurrentUser* user = User();
    if (user == nullptr)
        return;
    // An empty folder would overwrite the stored one and lose the place where the next dialog
    // opens.
    if (!m_currentFolder.IsEmpty())
        user->SetImportDir(m_currentFolder);
    user->SetImportSubDirs(m_includeSubFolders);
    user->SetImportFilter(static_cast<int>(m_ofn.nFilterIndex));
}

void HDImportDlg::HideImportControls()
{
    for (UINT id : {IDC_GET_PHOTOS, IDC_SUB_DIRECTORIES})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
}

// ---- The choosers that do not import ----

HDAudioDlg::HDAudioDlg()
{
    // Replaces the media filter that the base constructor installed.
    SetFilter(LoadResString(IDS_MUSIC_FILTER));
}

BOOL HDAudioDlg::OnInitDialog()
{
    HDImportDlg::OnInitDialog();
    // The controls come from the dialog template, so they can be hidden only after the base class
    // has set the dialog up.
    HideImportControls();
    return TRUE;
}

TagImportDlg::TagImportDlg()
{
    SetFilter(BuildFilter());
    // The base constructor has already switched multiple selection on, so it is cleared here.
    m_ofn.Flags &= ~static_cast<DWORD>(OFN_ALLOWMULTISELECT);
}

CString TagImportDlg::BuildFilter()
{
    CStringArray image, video, project, raw;
    // The null in the audio place asks for no audio list.
    FileType::GetCommonExtensionLists(&image, nullptr, &video, &project, &raw);
    CString common = JoinExtensionPattern(image);
    AppendPatternPart(common, JoinExtensionPattern(project));
    AppendPatternPart(common, JoinExtensionPattern(video));
    AppendPatternPart(common, JoinExtensionPattern(raw));
    CStringArray openImage, openVideo, openProject, openRaw;
    FileType::GetOpenExtensionLists(&openImage, nullptr, &openVideo, &openProject, &openRaw);
    CString images = JoinExtensionPattern(openImage);
    // Project files are listed with the images, having no entry of their own in the filter.
    AppendPatternPart(images, JoinExtensionPattern(openProject));
    CString filter;
    // The argument order must match the placeholders of the string: common, images, RAW, video.
    filter.Format(IDS_MEDIA_FILTER, common, images, JoinExtensionPattern(openRaw), JoinExtensionPattern(openVideo));
    return filter;
}

BOOL TagImportDlg::OnInitDialog()
{
    HDImportDlg::OnInitDialog();
    HideImportControls();
    return TRUE;
}

UserRepairDlg::UserRepairDlg()
{
    m_ofn.Flags &= ~static_cast<DWORD>(OFN_ALLOWMULTISELECT);
}

// Opens in the given folder rather than the one stored for the user.
UserRepairDlg::UserRepairDlg(const CString& initialPath, BOOL includeSubFolders)
    : HDImportDlg(initialPath, includeSubFolders)
{
    m_ofn.Flags &= ~static_cast<DWORD>(OFN_ALLOWMULTISELECT);
}

BOOL UserRepairDlg::OnInitDialog()
{
    HDImportDlg::OnInitDialog();
    HideImportControls();
    return TRUE;
}

BOOL RunHDImportDialog()
{
    HDImportDlg dialog;
    // TRUE means the dialog ended with OK; StartImport may still have returned without adding
    // anything, for example when no album is open.
    return dialog.DoModal() == IDOK;
}
