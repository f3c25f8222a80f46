/*
 * Lists the backups found at a location and restores the album of the selected one. ScanLocation
 * loads the sets into m_sessions and gives each list row a raw pointer to its set, so a scan makes
 * earlier pointers, m_chosen among them, stale. RestoreChosen drives the run: it copies the album
 * under a temporary name, then alternates between RestorePart, which copies the files of one part,
 * and a request for the next, from the last disc back to the first and on to earlier archives.
 * Once nothing is missing, or the user accepts the report, the album takes its place and is
 * opened.
 */
#include "src/dialogs/RestoreDlg.h"

#include "platform/core/ConfinedCopy.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/core/ShellFileOperation.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/ui/DeviceChange.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/archive/PathHelpers.h"
#include "src/archive/RestoreFileList.h"
#include "src/archive/RestoredAlbum.h"
#include "src/base/AppHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/base/ShortDatePartOrder.h"
#include "src/controls/BrowseForFolder.h"
#include "src/controls/ProgramIcon.h"
#include "src/dialogs/AlbumHelpTopic.h"
#include "src/dialogs/RestoreErrorReportDlg.h"
#include "src/document/DocManager.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(RestoreDlg, OUIDialog)
ON_BN_CLICKED(IDC_RESTORE_HELP, OnHelp)
ON_WM_DEVICECHANGE()
ON_NOTIFY(LVN_ITEMCHANGED, IDC_RESTORE_LIST, OnSelectionChanged)
ON_MESSAGE(WM_DRIVEPICKER_SELCHANGE, OnLocationChanged)
END_MESSAGE_MAP()

namespace {

constexpr const char16_t* CatalogueName = u"archive.dat";
constexpr const char16_t* FinalInfoName = u"final.dat";
constexpr const char16_t* DiscInfoName = u"disc.dat";
constexpr const char16_t* DefaultAlbumExtension = u".lmv";
constexpr DWORD SelectionOnly = LVIS_SELECTED | LVIS_FOCUSED;
constexpr DWORD SaveDialogFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;

struct Column {
    UINT headingId;
    int width;
};
// The order matters: ScanLocation fills the cells by index, with the label at 0, the date at 1,
// the item count at 2 and the final mark at 3.
constexpr Column Columns[] = {
    {IDS_RESTORE_LABEL_COLUMN, 120},
    {IDS_DATE, 75},
    {IDS_RESTORE_ITEMS_COLUMN, 50},
    {IDS_RESTORE_FINAL_COLUMN, 50},
};

CString DateText(const COleDateTime& date)
{
    // The parts are stored by kind and read in the order ShortDatePartOrder gives: 9 March 2007
    // becomes "03/09/2007" where the month comes first and "09/03/2007" where the day does.
    CString parts[3];
    parts[DatePartDay].Format(u"%.2li", static_cast<long>(date.GetDay()));
    parts[DatePartMonth].Format(u"%.2li", static_cast<long>(date.GetMonth()));
    parts[DatePartYear].Format(u"%li", static_cast<long>(date.GetYear()));
    const DatePartOrder& order = ShortDatePartOrder();
    return parts[order[0]] + u"/" + parts[order[1]] + u"/" + parts[order[2]];
}

BOOL IsFolder(const CString& path)
{
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL Exists(const CString& path)
{
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// A place for the album the set names: an absolute path without "." or ".." parts, ending in the
// album extension.
BOOL IsPlainAlbumPath(const CString& path, const CString& extension)
{
    if (path.IsEmpty() || path[0] != PathSeparator || path.Find(u'\0') >= 0)
        return FALSE;
    // The added separator lets a trailing ".." match as well; whole parts are compared, so
    // "/albums/a..b.lmv" passes and "/albums/../b.lmv" does not.
    for (const char16_t* part : {u"/./", u"/../"})
        if ((path + u"/").Find(part) >= 0)
            return FALSE;
    return path.GetLength() > extension.GetLength() &&
                   path.Right(extension.GetLength()).CompareNoCase(extension) == 0
               ? TRUE
               : FALSE;
}

// The album copy waits beside its target under a name of its own until the restore has gone
// well; only then does it take the target's place, so a failed restore leaves what was there.
class PendingAlbum {
public:
    PendingAlbum(const CString& albumFile, const CString& target) : m_target(target)
    {
        // For "/albums/Trip.lmv" this is "/albums/.Trip.lmv.", a new GUID and ".restoring".
        // Staying in the target's folder lets Commit finish with a rename there, and the GUID
        // keeps two runs from using one name.
        m_pending = PathJoin(PathFolder(target), u"." + PathFileName(target) + u"." + GuidToString(CreateGuid()) + u".restoring");
        m_copied = !albumFile.IsEmpty() && EnsureFolderOfFile(target) &&
                   ConfinedCopy::Copy(albumFile, u"/", m_pending) == ConfinedCopy::Result::Copied;
        if (m_copied)
            ClearReadOnly(m_pending);
    }
    ~PendingAlbum()
    {
        // Covers each early return of RestoreChosen; after a Commit that worked m_copied is FALSE
        // and the album stays.
        if (m_copied)
            DeleteFile(m_pending);
    }
    PendingAlbum(const PendingAlbum&) = delete;
    PendingAlbum& operator=(const PendingAlbum&) = delete;

    BOOL IsCopied() const { return m_copied; }
    BOOL Commit()
    {
        // If the move fails m_copied stays set, and the destructor removes the waiting copy.
        if (!m_copied || !MoveFileEx(m_pending, m_target, MOVEFILE_REPLACE_EXISTING))
            return FALSE;
        m_copied = FALSE;
        return TRUE;
    }

private:
    CString m_target;
    CString m_pending;
    BOOL m_copied = FALSE;
};

} // namespace

// What one restore run carries from part to part.
struct RestoreDlg::RunState {
    // Original paths still to be restored; the run goes on until this is empty or no further part
    // can be had.
    std::set<CString> expected;
    std::set<CString> done;
    // Two lists in step, filled for files that went elsewhere: oldPaths[i] is now at newPaths[i].
    CStringArray oldPaths, newPaths;
    CString newBase;
    // Set once the user has named a folder, so later parts reuse newBase without asking again.
    BOOL asked = FALSE;
    BOOL cancelled = FALSE;
};

RestoreDlg::RestoreDlg(LumivaultDocManager* documents, CWnd* parent)
    : OUIDialog(IDD, parent), m_description(LoadResString(IDS_LOCATE_ARCHIVE_TO_RESTORE)), m_documents(documents)
{
}

RestoreDlg::~RestoreDlg()
{
    FreeSessions();
}

void RestoreDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RESTORE_DESCRIPTION, m_description);
}

BOOL RestoreDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        m_location.SubclassDlgItem(IDC_RESTORE_LOCATION, this);
        m_list.SubclassDlgItem(IDC_RESTORE_LIST, this);
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    for (int i = 0; i < static_cast<int>(std::size(Columns)); ++i)
        m_list.InsertColumn(i, LoadResString(Columns[i].headingId), LVCFMT_LEFT, Columns[i].width);
    ScanCurrentLocation();
    UpdateControls();
    UpdateDescription();
    return TRUE;
}

void RestoreDlg::OnHelp()
{
    ShowAlbumHelpTopic(HelpTopic);
}

void RestoreDlg::OnOK()
{
    const int row = GetSelectedRow();
    if (row < 0) {
        OUIDialog::OnOK();
        return;
    }
    if (m_chosen == nullptr)
        m_chosen = reinterpret_cast<RestoreSet*>(m_list.GetItemData(row));
    if (RestoreChosen())
        OUIDialog::OnOK();
    m_chosen = nullptr;
    EndDialog(IDCANCEL);
}

BOOL RestoreDlg::OnDeviceChange(UINT event, DWORD_PTR)
{
    Default();
    // A restore shows message boxes and dialogs, during which device messages still arrive; a
    // rescan then would free the set m_chosen points to.
    if (!m_busy && (event == DBT_DEVICEARRIVAL || event == DBT_DEVICEREMOVECOMPLETE)) {
        m_location.RefreshDrives();
        ScanCurrentLocation();
        UpdateControls();
        UpdateDescription();
    }
    return TRUE;
}

void RestoreDlg::OnSelectionChanged(NMHDR*, LRESULT* result)
{
    UpdateControls();
    UpdateDescription();
    *result = 0;
}

LRESULT RestoreDlg::OnLocationChanged(WPARAM, LPARAM)
{
    ScanCurrentLocation();
    UpdateControls();
    UpdateDescription();
    return 0;
}

void RestoreDlg::FreeSessions()
{
    m_sessions.clear();
}

CString RestoreDlg::AlbumExtension() const
{
    const CString extension =
        m_documents != nullptr ? m_documents->GetTemplate().GetDocString(DocTemplate::filterExt) : CString();
    return extension.IsEmpty() ? CString(DefaultAlbumExtension) : extension;
}

CString RestoreDlg::OpenAlbumPath() const
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetPathName() : CString();
}

void RestoreDlg::ScanCurrentLocation()
{
    CString path;
    m_location.GetSelectedPath(path);
    ScanLocation(path);
}

void RestoreDlg::ScanLocation(const CString& folder)
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    const int selected = GetSelectedRow();
    const CString remembered =
        selected >= 0 ? reinterpret_cast<RestoreSet*>(m_list.GetItemData(selected))->catalogPath : CString();
    // Rows go before their sets, so no row is left pointing at a freed one.
    m_list.DeleteAllItems();
    FreeSessions();
    CStringArray catalogues;
    RestoreSet::FindFiles(folder, 1, CatalogueName, catalogues);
    const CString extension = AlbumExtension();
    for (const CString& catalogue : catalogues)
        if (std::unique_ptr<RestoreSet> set = RestoreSet::Load(catalogue, extension))
            m_sessions.push_back(std::move(set));
    std::stable_sort(m_sessions.begin(), m_sessions.end(), [](const auto& a, const auto& b) {
        return a->session->GetDate() > b->session->GetDate();
    });
    // The newest set is selected unless the one selected before is found again.
    int reselect = m_sessions.empty() ? -1 : 0;
    for (int i = 0; i < GetSessionCount(); ++i) {
        RestoreSet* set = GetSession(i);
        const int row = m_list.InsertItem(i, set->session->GetLabel());
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(set));
        m_list.SetItemText(row, 1, DateText(set->session->GetDate()));
        CString count;
        count.Format(u"%li", static_cast<long>(set->session->GetAlbumItemIds().GetSize()));
        m_list.SetItemText(row, 2, count);
        m_list.SetItemText(row, 3, LoadResString(set->isFinal ? IDS_YES : IDS_NO));
        if (!remembered.IsEmpty() && set->catalogPath == remembered)
            reselect = row;
    }
    if (reselect >= 0)
        m_list.SetItemState(reselect, LVIS_SELECTED, SelectionOnly);
}

int RestoreDlg::GetSelectedRow() const
{
    if (m_list.GetSafeHwnd() == nullptr)
        return -1;
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

void RestoreDlg::UpdateControls()
{
    const int row = GetSelectedRow();
    const auto* set = row >= 0 ? reinterpret_cast<const RestoreSet*>(m_list.GetItemData(row)) : nullptr;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(set != nullptr && set->isFinal && !m_busy);
    for (int id : {int(IDC_RESTORE_ARCHIVE_LABEL), int(IDC_RESTORE_LIST)})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(!m_busy);
}

void RestoreDlg::UpdateDescription()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    const int row = GetSelectedRow();
    const auto* set = row >= 0 ? reinterpret_cast<const RestoreSet*>(m_list.GetItemData(row)) : nullptr;
    // This text stays when no row is selected. For a final set whose album is the one now open the
    // text warns, but OK stays enabled, since ChooseTarget then asks for another name.
    UINT text = IDS_LOCATE_ARCHIVE_TO_RESTORE;
    if (set != nullptr && !set->isFinal)
        text = set->IsUnfinished() ? IDS_UNFINISHED_BACKUP : IDS_NOT_FINAL_DISC;
    else if (set != nullptr)
        text = set->session->GetAlbumPath() == OpenAlbumPath() ? IDS_CANNOT_WRITE_OVER_DOCUMENT : IDS_RESTORE_TO_THIS_DATE;
    m_description = LoadResString(text);
    UpdateData(FALSE);
    if (CWnd* hint = GetDlgItem(IDC_RESTORE_DESCRIPTION)) {
        hint->Invalidate(TRUE);
        hint->UpdateWindow();
    }
}

BOOL RestoreDlg::ChooseTarget(const CString& albumPath, CString& target)
{
    const CString open = OpenAlbumPath();
    // The recorded place is taken when it is not the open album, is a plain path and holds nothing
    // yet. EnsureFolderOfFile may create folders, so it runs after the path has been checked.
    if (albumPath != open && IsPlainAlbumPath(albumPath, AlbumExtension()) && EnsureFolderOfFile(albumPath) &&
        !Exists(albumPath)) {
        target = albumPath;
        return TRUE;
    }
    // Reached when the recorded place will not do, so that same path is refused below too. A
    // refusal ends the restore instead of asking again.
    CString chosen;
    if (m_documents == nullptr || !m_documents->DoPromptFileName(chosen, AFX_IDS_SAVEFILE, SaveDialogFlags, FALSE))
        return FALSE;
    // The open album is never written over, whatever name the user gives.
    if (chosen == albumPath || chosen == open || chosen.IsEmpty() || chosen[0] != PathSeparator)
        return FALSE;
    target = chosen;
    return TRUE;
}

BOOL RestoreDlg::AskNewLocation(CString& newBase)
{
    BrowseForFolder browse(IDS_CHOOSE_RESTORE_LOCATION);
    // newBase is the folder the browser starts from and, on success, the one chosen.
    if (!browse.Browse(AfxGetMainWnd(), newBase))
        return FALSE;
    newBase = RemoveTrailingBackslash(browse.GetPath());
    return !newBase.IsEmpty() && IsFolder(newBase);
}

BOOL RestoreDlg::ChooseWantedPart(BOOL guidFolderPrompts, WantedPart& wanted)
{
    if (m_chosen == nullptr)
        return FALSE;
    // Parts are asked for from last to first: after disc 3 of 3 comes disc 2, then disc 1.
    if (m_chosen->discNumber >= 2) {
        wanted.sessionId = m_chosen->session->GetSessionId();
        wanted.discNumber = m_chosen->discNumber - 1;
        const DWORD count = m_chosen->discCount != 0 ? m_chosen->discCount : m_finalDiscCount;
        wanted.prompt.Format(LoadResString(IDS_ENTER_ARCHIVE_DISC), static_cast<long>(wanted.discNumber),
                             static_cast<long>(count), static_cast<LPCTSTR>(m_chosen->session->GetLabel()));
        return TRUE;
    }
    if (m_chosen->session->GetMethod() == ArchiveMethodFull) {
        m_chosen = nullptr;
        return FALSE;
    }
    // An archive that is not full builds on earlier ones, so the newest session in its own history
    // comes next.
    ArchiveSession* newest = m_chosen->history ? m_chosen->history->GetSession(m_chosen->history->GetCount() - 1) : nullptr;
    if (newest == nullptr)
        return FALSE;
    const BOOL full = newest->GetMethod() == ArchiveMethodFull;
    wanted.sessionId = newest->GetSessionId();
    wanted.earlierArchive = TRUE;
    const UINT prompt = guidFolderPrompts ? (full ? IDS_INSERT_LAST_FULL_DISC : IDS_INSERT_LAST_INCREMENTAL_DISC)
                                          : (full ? IDS_LOCATE_FULL_ARCHIVE : IDS_LOCATE_INCREMENTAL_ARCHIVE);
    wanted.prompt.Format(LoadResString(prompt), static_cast<LPCTSTR>(newest->GetLabel()));
    return TRUE;
}

RestoreSet* RestoreDlg::FindPart(const WantedPart& wanted) const
{
    for (const std::unique_ptr<RestoreSet>& set : m_sessions) {
        if (set->session->GetSessionId() != wanted.sessionId)
            continue;
        // The number of discs in an earlier archive is not known yet, so its final part is sought
        // and the countdown starts again from there.
        if (wanted.earlierArchive ? set->isFinal != FALSE : set->discNumber == wanted.discNumber)
            return set.get();
    }
    return nullptr;
}

BOOL RestoreDlg::AskForNextPart()
{
    WantedPart wanted;
    if (!ChooseWantedPart(FALSE, wanted))
        return FALSE;
    // Read before m_chosen is cleared, as it starts the folder browser below. The scans free the
    // sets, so m_chosen must not outlive this point.
    CString lastFolder = m_chosen->GetFolder();
    m_chosen = nullptr;
    const CString caption = LoadResString(IDS_RESTORE);
    for (;;) {
        // Sets already listed are tried first, so parts that lie in one location are taken without
        // a question. The loop ends when the part is found or the user cancels.
        if ((m_chosen = FindPart(wanted)) != nullptr)
            return TRUE;
        if (!wanted.earlierArchive) {
            if (MessageBox(m_hWnd, wanted.prompt, caption, MB_OKCANCEL) != IDOK)
                return FALSE;
            ScanCurrentLocation();
            continue;
        }
        BrowseForFolder browse(wanted.prompt);
        if (!browse.Browse(this, lastFolder))
            return FALSE;
        lastFolder = browse.GetPath();
        ScanLocation(lastFolder);
    }
}

BOOL RestoreDlg::AskForNextGuidFolderPart()
{
    WantedPart wanted;
    if (!ChooseWantedPart(TRUE, wanted))
        return FALSE;
    m_chosen = nullptr;
    const CString caption = LoadResString(IDS_RESTORE);
    for (;;) {
        CString location;
        m_location.GetSelectedPath(location);
        const CString base = RemoveTrailingBackslash(location);
        // In this layout a disc holds a folder named after its session, so the right one can be
        // recognised before the whole location is scanned.
        const CString probe = base + u"/" + GuidToString(wanted.sessionId);
        DWORD disc = 0;
        const CString discInfo = RestoreSet::FindFileNoCase(probe, DiscInfoName);
        // Discs of one session share that folder name, so the number in disc.dat decides; for an
        // earlier archive final.dat must be there instead.
        const BOOL present = IsFolder(probe) && (wanted.earlierArchive
                                                     ? !RestoreSet::FindFileNoCase(probe, FinalInfoName).IsEmpty()
                                                     : !discInfo.IsEmpty() && ArchiveInfoFile(discInfo, TRUE, disc) &&
                                                           disc == wanted.discNumber);
        if (present) {
            ScanLocation(base);
            m_chosen = FindPart(wanted);
            return m_chosen != nullptr;
        }
        if (MessageBox(m_hWnd, wanted.prompt, caption, MB_OKCANCEL) != IDOK)
            return FALSE;
    }
}

BOOL RestoreDlg::RestorePart(RunState& run)
{
    RestoreFileList files;
    files.Collect(*m_chosen);
    std::vector<RestoreFileList::Entry>& entries = files.Entries();
    std::vector<CString> alreadyThere;
    // Drops what an earlier part has supplied or the album does not ask for. A file already
    // restored in its place is not copied, but is noted so that it counts as done.
    std::erase_if(entries, [&](const RestoreFileList::Entry& entry) {
        if (run.done.count(entry.destination) != 0 || run.expected.count(entry.destination) == 0)
            return true;
        const BOOL inPlace = files.RestoresInPlace(entry);
        if (inPlace && RestoreFileList::IsAlreadyRestored(entry.source, entry.destination)) {
            alreadyThere.push_back(entry.destination);
            return true;
        }
        // A place the set names that is no plain media path, or lies through a link, stays
        // missing, for the report.
        return RestoreFileList::LayoutOf(*m_chosen) == RestoreFileList::BucketLayout &&
               (!inPlace || ConfinedCopy::LeadsThroughLink(u"/", entry.destination));
    });
    // The first inPlace entries go to their original paths and the rest are relocated, so
    // CountCreatableFolders must leave them in that order. Other layouts give 0, which relocates
    // everything.
    const int inPlace = RestoreFileList::LayoutOf(*m_chosen) == RestoreFileList::BucketLayout
                            ? RestoreFileList::CountCreatableFolders(entries)
                            : 0;
    // Goes with entries by index: with 10 entries and inPlace 7, 0 to 6 keep "/" and 7 to 9 get
    // newBase.
    std::vector<CString> roots(entries.size(), CString(u"/"));
    if (inPlace < static_cast<int>(entries.size())) {
        if (!run.asked && !AskNewLocation(run.newBase))
            return FALSE;
        run.asked = TRUE;
        for (size_t i = static_cast<size_t>(inPlace); i < entries.size(); ++i) {
            // An entry that cannot be relocated gets an empty target, is skipped by the copy loop
            // and stays in expected.
            if (files.Relocate(entries[i], run.newBase))
                roots[i] = run.newBase;
            else
                entries[i].target.Empty();
        }
    }
    CStringArray targets;
    for (const RestoreFileList::Entry& entry : entries)
        if (!entry.target.IsEmpty())
            targets.Add(entry.target);
    {
        SuspendedFileWatch suspended(targets);
        std::unique_ptr<ShellFileProgress> progress(MakeShellFileProgress(m_hWnd, FO_COPY, entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            const RestoreFileList::Entry& entry = entries[i];
            if (progress && !progress->Step(i, entries.size(), entry.source)) {
                run.cancelled = TRUE;
                break;
            }
            // A failed copy does not stop the run: the path stays in expected, for an earlier part
            // to supply or for the report.
            if (entry.target.IsEmpty() ||
                ConfinedCopy::Copy(entry.source, roots[i], entry.target) != ConfinedCopy::Result::Copied)
                continue;
            ClearReadOnly(entry.target);
            // Noted by its original path, even if it was relocated, because expected holds
            // original paths.
            run.done.insert(entry.destination);
            if (entry.target != entry.destination) {
                run.oldPaths.Add(entry.destination);
                run.newPaths.Add(entry.target);
            }
        }
    }
    run.done.insert(alreadyThere.begin(), alreadyThere.end());
    for (const CString& path : run.done)
        run.expected.erase(path);
    return !run.cancelled;
}

INT_PTR RestoreDlg::ReportMissing(const CStringArray& paths)
{
    RestoreErrorReportDlg report(AfxGetMainWnd(), paths);
    return report.DoModal();
}

BOOL RestoreDlg::RestoreChosen()
{
    m_busy = TRUE;
    UpdateControls();
    if (m_location.GetSelectedIndex() < 0 || m_chosen == nullptr || !m_chosen->session)
        return FALSE;
    // Scans for further parts free the set, so the session is copied now for the target path, the
    // file list and the history entry at the end.
    ArchiveSession sessionCopy;
    sessionCopy.CopyFrom(*m_chosen->session);
    m_finalDiscCount = m_chosen->discCount;
    CString target;
    if (!ChooseTarget(sessionCopy.GetAlbumPath(), target))
        return FALSE;
    // The album is fetched before the media, so a set without a usable one stops here with no
    // media copied.
    PendingAlbum album(m_chosen->albumFile, target);
    if (!album.IsCopied())
        return FALSE;

    RunState run;
    // Items and revert files go into one set, so a path named twice is restored and reported once.
    for (const CString& path : sessionCopy.GetAlbumItemPaths())
        if (!path.IsEmpty())
            run.expected.insert(path);
    for (const CString& path : sessionCopy.GetAlbumRevertPaths())
        if (!path.IsEmpty())
            run.expected.insert(path);
    const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    run.newBase = user != nullptr ? user->GetPicturesFolder() : CString();
    BOOL ok = TRUE;
    while (ok && !run.expected.empty()) {
        if (!RestorePart(run)) {
            ok = FALSE;
            break;
        }
        if (run.expected.empty())
            break;
        // Nothing comes before disc 1 of a full archive, so what is left cannot be supplied by
        // another part.
        if (m_chosen->discNumber < 2 && m_chosen->session->GetMethod() == ArchiveMethodFull) {
            ok = FALSE;
            break;
        }
        const BOOL next = RestoreFileList::LayoutOf(*m_chosen) == RestoreFileList::BucketLayout
                              ? AskForNextPart()
                              : AskForNextGuidFolderPart();
        if (!next)
            ok = FALSE;
    }
    if (!run.expected.empty()) {
        CStringArray missing;
        for (const CString& path : run.expected)
            missing.Add(path);
        // OK in the report accepts the album without these files, even after the user has
        // cancelled a part.
        if (ReportMissing(missing) == IDOK)
            ok = TRUE;
    }
    m_busy = FALSE;
    UpdateControls();
    // On failure the waiting album copy is removed by its destructor, while the media already
    // copied stay.
    if (!ok || !album.Commit())
        return FALSE;
    // A cache left by an earlier album at this path must be gone before the document opens.
    DeleteFile(LumivaultDoc::GetAlbumCachePath(target));
    LumivaultDoc* document = m_documents != nullptr ? m_documents->OpenDocumentFile(target) : nullptr;
    if (document != nullptr) {
        ApplyStoredFileTimes(*document);
        if (ArchiveHistory* history = document->GetArchiveHistory()) {
            auto* restored = new ArchiveSession;
            restored->CopyFrom(sessionCopy);
            history->AddSession(restored);
        }
        // Marked as changed so that the added session gets saved.
        document->SetModifiedFlag(TRUE);
        RemapRestoredPaths(*document, run.oldPaths, run.newPaths);
    }
    return TRUE;
}
