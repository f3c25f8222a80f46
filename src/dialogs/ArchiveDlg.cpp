/*
 * Backs up a list of album items, together with a catalogue, into an archive set. The constructor
 * splits the items into those read from where they lie and those first copied off a network drive,
 * then locks them for reading; both lists feed the later write. OnOK passes control to
 * WriteToFolder or WriteToDisc, which share one sequence: collect the selected items, save the
 * album, write the info files and the catalogue, map files to bucket folders, copy. The new
 * session joins the album's history after the copy has succeeded, so a failed write leaves the
 * history as it was.
 */
#include "src/dialogs/ArchiveDlg.h"

#include "outside/common/FileName.h"
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/core/Trash.h"
#include "platform/ui/DeviceChange.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/WaitCursor.h"
#include "src/archive/ArchiveFile.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/archive/PathHelpers.h"
#include "src/archive/RestoreSet.h"
#include "src/base/AppHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/commands/CommandDocumentHost.h"
#include "src/controls/ProgramIcon.h"
#include "src/dialogs/AlbumHelpTopic.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/TempAlbumItem.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TempFolder.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(ArchiveDlg, OUIDialog)
ON_WM_DEVICECHANGE()
ON_BN_CLICKED(IDC_ARCHIVE_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// Multiple targets, no questions, folders made as needed, no security attributes.
constexpr FILEOP_FLAGS CopyFlags = FOF_MULTIDESTFILES | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOCOPYSECURITYATTRIBS;
constexpr DWORD LocalCopyValue = 1;
constexpr DWORD FolderSetNumber = 1;
// The disc code defines the same three names for itself, so a change here has to be made there
// too, to keep folder sets and disc sets alike.
constexpr const char16_t* CatalogueName = u"Archive.dat";
constexpr const char16_t* DiscInfoName = u"Disc.dat";
constexpr const char16_t* FinalInfoName = u"Final.dat";
constexpr const char16_t* ItemsFolder = u"/items/";
// Names taken meanwhile by another backup into the same place are skipped this many times.
constexpr int SetFolderAttempts = 100;

// An empty result stands for an item without a usable file: a null item, a missing status or an
// empty name. MethodAll and GetArchiveFiles both leave such items out.
CString FilePathOf(const AlbumItem* item)
{
    return item != nullptr && item->GetStatus() != nullptr ? item->GetStatus()->GetFileName(FALSE) : CString();
}

// Items with a CD label get no local copy and add no files to the set. CollectSelectedItems does
// not filter on the label, so they can still be part of the session.
BOOL HasCDLabel(const AlbumItem* item)
{
    return item != nullptr && item->GetStatus() != nullptr && !item->GetStatus()->GetCDLabel().IsEmpty();
}

// A folder counts as missing here, and so does a path whose attributes cannot be read.
BOOL FileExists(const CString& path)
{
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A long date of some locales holds "/", which would make folders of the name.
CString OneComponent(CString text)
{
    // "3/4" becomes "3-4". An embedded null character is replaced too, since it would end the name
    // early wherever the text is used as a C string.
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == u'/' || text[i] == u'\0')
            text.SetAt(i, u'-');
    return text;
}

// No owner window is passed, so a message can be shown even when the dialog has no window.
int ShowMessage(const CString& text, UINT type)
{
    return MessageBox(nullptr, text, LoadResString(IDS_ARCHIVE), type);
}

// A folder named in a message: the text's format with the path in it.
CString FolderMessage(UINT formatId, const CString& folder)
{
    CString text;
    text.Format(LoadResString(formatId), static_cast<LPCTSTR>(folder));
    return text;
}

} // namespace

ArchiveDlg::ArchiveDlg(const CPtrArray& items, CWnd* parent) : OUIDialog(IDD, parent)
{
    CWaitCursor wait;
    if (!items.IsEmpty())
        PrepareItems(items);
    if (g_pAlbumDoc != nullptr)
        m_label = OCFileName(g_pAlbumDoc->GetPathName()).GetName();
    // An empty path is not reported here; both write methods check for it before they rely on the
    // work files.
    m_workFolder = TempFolder::Instance().CreateSubFolder(TRUE);
    m_itemLock = LockItemsForRead(items);
}

ArchiveDlg::~ArchiveDlg()
{
    m_items.clear();
    m_tempItems.clear();
    // There may be no lock to give back. Undo has to come before Release, which gives up the
    // dialog's hold on the command.
    if (m_itemLock != nullptr) {
        m_itemLock->Undo();
        m_itemLock->Release();
    }
    if (!m_localCopyFolder.IsEmpty())
        TempFolder::DeleteFolder(m_localCopyFolder);
    if (!m_workFolder.IsEmpty())
        TempFolder::DeleteFolder(m_workFolder);
}

// Null without an open album. IsNewOrChanged then treats items as new, and both write methods
// refuse to run.
ArchiveHistory* ArchiveDlg::History() const
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetArchiveHistory() : nullptr;
}

// Fills m_items with the items to read directly and m_tempItems with those that get local copies.
// One shell operation at the end makes all the copies, so a failure counts for the whole backup:
// both lists are emptied, and the dialog shows a count of zero instead of offering an incomplete
// set.
void ArchiveDlg::PrepareItems(const CPtrArray& items)
{
    {
        ItemLoopProgress progress(this, static_cast<int>(items.GetSize()), IDS_CHECKING_ITEM);
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            progress.Step(static_cast<int>(i));
            auto* item = static_cast<AlbumItem*>(items[i]);
            if (item == nullptr)
                continue;
            // A null result means that the item needs no local copy or cannot have one; it is then
            // archived from its own path.
            if (Kernel::CPtr<TempAlbumItem> copy = MakeLocalCopyItem(item))
                m_tempItems.push_back(copy);
            else
                m_items.emplace_back(item);
        }
    }
    // FindTempItem does a binary search by item address, so the list must stay in this order.
    // std::less orders even pointers to unrelated objects, which the built-in comparison does not
    // promise.
    std::sort(m_tempItems.begin(), m_tempItems.end(),
              [](const Kernel::CPtr<TempAlbumItem>& a, const Kernel::CPtr<TempAlbumItem>& b) {
                  return std::less<const AlbumItem*>()(a->GetItem(), b->GetItem());
              });
    // The two arrays run in step: targets[i] is the destination of sources[i], as
    // FOF_MULTIDESTFILES expects.
    CStringArray sources, targets;
    for (const Kernel::CPtr<TempAlbumItem>& copy : m_tempItems) {
        if (!copy->GetPath().IsEmpty()) {
            sources.Add(FilePathOf(copy->GetItem()));
            targets.Add(copy->GetPath());
        }
        for (int i = 0; i < copy->GetPairCount(); ++i) {
            const auto [source, target] = copy->GetPair(i);
            if (!source.IsEmpty() && !target.IsEmpty()) {
                sources.Add(source);
                targets.Add(target);
            }
        }
    }
    if (sources.IsEmpty())
        return;
    CWnd* owner = AfxGetMainWnd();
    if (!ShellCopyFiles(owner != nullptr ? owner->GetSafeHwnd() : nullptr, sources, targets, CopyFlags, TRUE, FALSE)) {
        m_items.clear();
        m_tempItems.clear();
        return;
    }
    for (const Kernel::CPtr<TempAlbumItem>& copy : m_tempItems)
        copy->ApplyFileTimes();
}

// Copies nothing itself: it chooses the paths, makes their folders and records the pairs, and
// PrepareItems copies the files later. The item's main file decides. If that one gets no local
// copy, the revert files are not looked at and the item stays in the direct list.
Kernel::CPtr<TempAlbumItem> ArchiveDlg::MakeLocalCopyItem(AlbumItem* item)
{
    if (HasCDLabel(item))
        return nullptr;
    CString copyPath;
    if (!GetLocalCopyPath(FilePathOf(item), copyPath))
        return nullptr;
    EnsureFolderOfFile(copyPath);
    std::vector<std::pair<CString, CString>> pairs;
    for (const CString& revertPath : ArchiveSession::ExistingRevertPaths(item)) {
        CString revertCopy;
        if (GetLocalCopyPath(revertPath, revertCopy)) {
            EnsureFolderOfFile(revertCopy);
            pairs.emplace_back(revertPath, revertCopy);
        }
    }
    Kernel::CPtr<TempAlbumItem> copy(new TempAlbumItem);
    if (!copy->Init(item, copyPath, pairs, LocalCopyValue, FALSE))
        return nullptr;
    return copy;
}

// Not a plain query: a file that qualifies is entered in m_localCopyBuckets, and the first one
// creates the local copy folder. The checks come first so that other files leave no trace.
BOOL ArchiveDlg::GetLocalCopyPath(const CString& path, CString& copyPath)
{
    if (path.IsEmpty())
        return FALSE;
    // The drive kind of the file's folder: a file path itself reads as one with no mount.
    const UINT kind = GetPathDriveType(PathFolder(path));
    // A folder without a recognised mount (DRIVE_NO_ROOT_DIR) is treated like one on a network
    // drive.
    if (kind != DRIVE_NO_ROOT_DIR && kind != DRIVE_REMOTE)
        return FALSE;
    // A file that is gone has no copy to make, and its failed copy would empty the whole backup.
    if (!FileExists(path))
        return FALSE;
    if (m_localCopyFolder.IsEmpty())
        m_localCopyFolder = TempFolder::Instance().CreateSubFolder(TRUE);
    if (m_localCopyFolder.IsEmpty())
        return FALSE;
    int bucket = 0;
    CString name;
    m_localCopyBuckets.Add(path, bucket, name);
    // The copy keeps the file's name, which is the name the set's file map stores it under.
    CString number;
    number.Format(u"%li", static_cast<long>(bucket));
    // Bucket 2 and the name beach.jpg give 2/beach.jpg inside the local copy folder.
    copyPath = AddTrailingBackslash(m_localCopyFolder) + number + u"/" + name;
    return TRUE;
}

INT_PTR ArchiveDlg::DoModal()
{
    // The count texts must be ready before the window is set up, because DoDataExchange moves them
    // into the controls.
    UpdateCounts();
    return OUIDialog::DoModal();
}

BOOL ArchiveDlg::IsNewOrChanged(const AlbumItem* item) const
{
    ArchiveHistory* history = History();
    return history != nullptr ? history->IsNewOrChanged(item) : TRUE;
}

// The pointers are borrowed, so the lists passed in must outlive the result.
std::vector<AlbumItem*> ArchiveDlg::ItemsOf(const Items& items, const TempItems& tempItems)
{
    std::vector<AlbumItem*> all;
    for (const Kernel::CPtr<AlbumItem>& item : items)
        all.push_back(item);
    for (const Kernel::CPtr<TempAlbumItem>& copy : tempItems)
        all.push_back(copy->GetItem());
    return all;
}

void ArchiveDlg::UpdateCounts()
{
    const std::vector<AlbumItem*> all = ItemsOf(m_items, m_tempItems);
    const long changed = static_cast<long>(
        std::count_if(all.begin(), all.end(), [this](const AlbumItem* item) { return IsNewOrChanged(item) != FALSE; }));
    const CString format = LoadResString(IDS_PHOTO_COUNT);
    m_changedCountText.Format(format, changed);
    m_allCountText.Format(format, static_cast<long>(all.size()));
}

BOOL ArchiveDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        m_location.SubclassDlgItem(IDC_ARCHIVE_LOCATION, this);
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    EnableIncrementalChoice();
    return TRUE;
}

// An incremental backup needs a full one to build on. Without a history, without a session at
// index 0, or when that session is not a full one, the method falls back to MethodAll and the
// choice of changed items is disabled.
void ArchiveDlg::EnableIncrementalChoice()
{
    ArchiveHistory* history = History();
    ArchiveSession* oldest = history != nullptr ? history->GetSession(0) : nullptr;
    if (oldest != nullptr && oldest->GetMethod() == ArchiveMethodFull)
        return;
    m_method = MethodAll;
    UpdateData(FALSE);
    for (int id : {int(IDC_ARCHIVE_CHANGED), int(IDC_ARCHIVE_CHANGED_COUNT)})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(FALSE);
}

void ArchiveDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    // DDX_Radio exchanges the index of the chosen button within its group. Index 0 is
    // MethodChanged and index 1 is MethodAll, so the enum values and the order of the buttons must
    // agree.
    DDX_Radio(pDX, IDC_ARCHIVE_CHANGED, m_method);
    DDX_Text(pDX, IDC_ARCHIVE_CHANGED_COUNT, m_changedCountText);
    DDX_Text(pDX, IDC_ARCHIVE_ALL_COUNT, m_allCountText);
    DDX_Text(pDX, IDC_ARCHIVE_LABEL, m_label);
}

void ArchiveDlg::OnHelp()
{
    ShowAlbumHelpTopic(HelpTopic);
}

// A disc write ends the dialog either way, with IDOK on success and IDCANCEL otherwise.
void ArchiveDlg::OnOK()
{
    CString location;
    m_location.GetSelectedPath(location);
    // Either sign of an optical drive is enough: the drive type of the selected path or the kind
    // the picker reports.
    const BOOL toDisc = GetPathDriveType(location) == DRIVE_CDROM || m_location.GetSelectedKind() == DRIVE_CDROM;
    const BOOL written = toDisc ? WriteToDisc() : WriteToFolder();
    // A folder that refused the set leaves the dialog for another location.
    if (written || toDisc)
        EndDialog(written ? IDOK : IDCANCEL);
}

BOOL ArchiveDlg::OnDeviceChange(UINT event, DWORD_PTR)
{
    Default();
    if (!m_discWriting && !m_folderWriting && (event == DBT_DEVICEARRIVAL || event == DBT_DEVICEREMOVECOMPLETE))
        m_location.RefreshDrives();
    return TRUE;
}

// Without a window the current member values decide, so the method also works before the dialog is
// shown. Both output lists are emptied first.
void ArchiveDlg::CollectSelectedItems(Items& items, TempItems& tempItems)
{
    if (m_hWnd != nullptr)
        UpdateData(TRUE);
    items.clear();
    tempItems.clear();
    // MethodChanged asks the history, while MethodAll takes whatever has a file path.
    const auto takes = [this](const AlbumItem* item) {
        return m_method == MethodChanged ? IsNewOrChanged(item) != FALSE : !FilePathOf(item).IsEmpty();
    };
    for (const Kernel::CPtr<AlbumItem>& item : m_items)
        if (takes(item))
            items.push_back(item);
    for (const Kernel::CPtr<TempAlbumItem>& copy : m_tempItems)
        if (takes(copy->GetItem()))
            tempItems.push_back(copy);
}

// The session belongs to no history until a write succeeds. It must be built from the same lists
// that the caller later passes item by item to GetArchiveFiles, because the file map taken from it
// supplies their buckets.
std::unique_ptr<ArchiveSession> ArchiveDlg::BuildSession(const Items& items, const TempItems& tempItems) const
{
    auto session = std::make_unique<ArchiveSession>();
    session->SetAlbumPath(g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetPathName() : CString());
    session->SetMethod(m_method == MethodChanged ? ArchiveMethodIncremental : ArchiveMethodFull);
    session->SetLabel(m_label);
    for (AlbumItem* item : ItemsOf(items, tempItems))
        session->AddItem(item);
    if (g_pAlbumDoc != nullptr)
        session->TakeAlbumSnapshot(g_pAlbumDoc->GetItemData(), g_pAlbumDoc->GetItemCount());
    return session;
}

// Searches with the same comparison that PrepareItems sorted by; the two must change together.
// Null means that the item is archived directly.
const TempAlbumItem* ArchiveDlg::FindTempItem(const AlbumItem* item) const
{
    const auto at = std::lower_bound(m_tempItems.begin(), m_tempItems.end(), item,
                                     [](const Kernel::CPtr<TempAlbumItem>& copy, const AlbumItem* wanted) {
                                         return std::less<const AlbumItem*>()(copy->GetItem(), wanted);
                                     });
    return at != m_tempItems.end() && (*at)->GetItem() == item ? at->GetPtr() : nullptr;
}

// Works in two passes: first the buckets of all sources are looked up, then the files are added.
// If the map lacks one of the originals, the item adds nothing at all, whereas a source that is
// gone from the disk is skipped on its own.
void ArchiveDlg::GetArchiveFiles(const CString& setName, const AlbumItem* item, const ArchiveFileMap& fileMap,
                                 Files& out) const
{
    const CString path = FilePathOf(item);
    if (path.IsEmpty() || HasCDLabel(item))
        return;
    // Each source with the original whose bucket it takes.
    std::vector<std::pair<CString, CString>> sources;
    if (const TempAlbumItem* copy = FindTempItem(item)) {
        // The data is read from the local copy, but the file map is keyed by the original path, so
        // both are kept.
        sources.emplace_back(copy->GetPath(), path);
        for (int i = 0; i < copy->GetPairCount(); ++i) {
            const auto [original, copyPath] = copy->GetPair(i);
            if (!copyPath.IsEmpty())
                sources.emplace_back(copyPath, original);
        }
    } else {
        sources.emplace_back(path, path);
        for (const CString& revertPath : ArchiveSession::ExistingRevertPaths(item))
            sources.emplace_back(revertPath, revertPath);
    }
    std::vector<int> buckets;
    for (const auto& [source, original] : sources) {
        const auto stored = fileMap.find(original);
        if (stored == fileMap.end())
            return;
        buckets.push_back(stored->second.first);
    }
    for (size_t k = 0; k < sources.size(); ++k) {
        if (!FileExists(sources[k].first))
            continue;
        CString folder;
        // A set named S and bucket 2 give the folder S/items/2. Both vectors were filled in the
        // same order, so buckets[k] belongs to sources[k].
        folder.Format(u"%s%s%li", static_cast<LPCTSTR>(setName), ItemsFolder, static_cast<long>(buckets[k]));
        out.emplace_back(new ArchiveFile(sources[k].first, folder));
    }
}

CString ArchiveDlg::GetDatedFolderName()
{
    return OneComponent(LoadResString(IDS_PRODUCT_NAME) + u" " + COleDateTime::GetCurrentTime().Format(u"%#x"));
}

// The name is free at the time of the call but not reserved; WriteToFolder claims it by making the
// folder. The last path component alone is returned, so a slash left in the dated name would cut
// it short: "Set 3/4" would come back as "4".
CString ArchiveDlg::GetSetFolderName(const CString& location)
{
    const CString text = GetDatedFolderName();
    const CString path = TempFolder::Instance().GetFreeFileName(AddTrailingBackslash(location) + text, TRUE);
    return PathFileName(path);
}

// Gives back FALSE so that a caller can report the problem and leave in one statement.
BOOL ArchiveDlg::Fail(UINT messageId) const
{
    ShowMessage(LoadResString(messageId), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

// Has to run before the new set folder is made, so that this run's own folder cannot be among
// those offered. Answering no keeps a folder and moves on to the next.
void ArchiveDlg::OfferToRemoveUnfinished(const CString& location)
{
    for (const CString& folder : RestoreSet::FindUnfinished(location)) {
        if (ShowMessage(FolderMessage(IDS_REMOVE_UNFINISHED_BACKUP, folder), MB_YESNO | MB_ICONQUESTION) != IDYES)
            continue;
        if (!Trash::MoveToTrash(folder))
            ShowMessage(FolderMessage(IDS_UNFINISHED_BACKUP_KEPT, folder), MB_OK | MB_ICONEXCLAMATION);
    }
}

// The set folder is made after the album has been saved and the catalogue and info files lie ready
// in the work folder. A failure up to that point therefore leaves no half-made set in the
// location.
BOOL ArchiveDlg::WriteToFolder()
{
    const WritingFlag writing(m_folderWriting);

    CString location;
    m_location.GetSelectedPath(location);
    Items items;
    TempItems tempItems;
    CollectSelectedItems(items, tempItems);

    // A relative place would put the set wherever the program happens to run.
    if (location.IsEmpty() || location[0] != PathSeparator || !EnsureFolderOfFile(AddTrailingBackslash(location) + u"empty.txt"))
        return Fail(IDS_ENTER_VALID_FOLDER);
    OfferToRemoveUnfinished(location);
    ArchiveHistory* history = History();
    // The album file itself is copied into the set, so it must be saved and have a path before
    // anything is written.
    if (g_pAlbumDoc == nullptr || history == nullptr || !g_pAlbumDoc->SaveModified() || g_pAlbumDoc->GetPathName().IsEmpty())
        return Fail(IDS_COULD_NOT_SAVE_DOCUMENT);

    const CString work = AddTrailingBackslash(m_workFolder);
    const CString catalogue = work + CatalogueName, discInfo = work + DiscInfoName, finalInfo = work + FinalInfoName;
    struct WorkFiles {
        CStringArray paths;
        ~WorkFiles()
        {
            for (const CString& path : paths)
                DeleteFile(path);
        }
    } workFiles;
    // The paths are registered before the files are written, so that any later return deletes
    // those that exist. The destructor runs after ShellCopyFiles, which still reads them.
    workFiles.paths.Add(catalogue);
    workFiles.paths.Add(discInfo);
    workFiles.paths.Add(finalInfo);
    DWORD number = FolderSetNumber;
    if (m_workFolder.IsEmpty() || !ArchiveInfoFile(discInfo, FALSE, number) || !ArchiveInfoFile(finalInfo, FALSE, number))
        return Fail(IDS_COULD_NOT_CREATE_ARCHIVE_INFO);

    std::unique_ptr<ArchiveSession> session = BuildSession(items, tempItems);
    // The new session is passed separately because the history does not hold it yet.
    if (!WriteArchiveCatalogue(catalogue, *history, *session))
        return Fail(IDS_COULD_NOT_CREATE_ARCHIVE_INFO);

    // The folder is made exclusively: a name another backup took meanwhile gives the next one.
    CString setName, setFolder;
    BOOL made = FALSE;
    for (int attempt = 0; attempt < SetFolderAttempts && !made; ++attempt) {
        setName = GetSetFolderName(location);
        setFolder = AddTrailingBackslash(location) + setName;
        made = CreateDirectory(setFolder, nullptr);
        // Another name helps only if this one is taken; other errors end the loop. GetLastError is
        // read straight after CreateDirectory, before another call can change it.
        if (!made && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    if (!made)
        return Fail(IDS_COULD_NOT_CREATE_DIRECTORY);

    CStringArray sources, targets;
    const auto add = [&](const CString& source, const CString& name) {
        sources.Add(source);
        targets.Add(setFolder + u"/" + name);
    };
    add(catalogue, CatalogueName);
    add(discInfo, DiscInfoName);
    ArchiveFileMap fileMap;
    session->GetFileMap(fileMap, FALSE, FALSE);
    for (AlbumItem* item : ItemsOf(items, tempItems)) {
        Files files;
        // The stored paths are built on setName, which is final only now that the folder has been
        // made.
        GetArchiveFiles(setName, item, fileMap, files);
        for (const Kernel::CPtr<ArchiveFile>& file : files) {
            int bucket = 0;
            CString name;
            if (!ParseStoredFilePath(file->GetStoredPath(), bucket, name))
                continue;
            CString stored;
            // The path is rebuilt without the set name, because add already puts the set folder in
            // front. Bucket 2 and beach.jpg give items/2/beach.jpg; ItemsFolder + 1 drops the
            // leading slash.
            stored.Format(u"%s%li/%s", ItemsFolder + 1, static_cast<long>(bucket), static_cast<LPCTSTR>(name));
            add(file->GetSourcePath(), stored);
        }
    }
    const CString albumPath = g_pAlbumDoc->GetPathName();
    add(albumPath, PathFileName(albumPath));
    // Stays last in the list, behind the items' files and the album.
    add(finalInfo, FinalInfoName);

    if (!ShellCopyFiles(m_hWnd, sources, targets, CopyFlags, TRUE, FALSE)) {
        // Nothing of a failed set stays: the folder was made by this run alone.
        TempFolder::DeleteFolder(setFolder);
        return Fail(IDS_COULD_NOT_CREATE_DIRECTORY);
    }
    // Until here the unique_ptr frees the session on an early return; now the history takes it
    // over. The album file in the set was copied before this, so it does not contain the change,
    // and the open document is marked modified.
    history->AddSession(session.release());
    g_pAlbumDoc->SetModifiedFlag(TRUE);
    ShowMessage(LoadResString(IDS_WRITE_SUCCEEDED), MB_OK);
    return TRUE;
}
