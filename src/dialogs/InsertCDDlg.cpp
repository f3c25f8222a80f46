/*
 * Finds the files of album items that lie on removable discs, either to use them or to copy them
 * into the album's folders. ResolveItems collects the missing items and scans the loaded drives
 * without a window; the dialog opens only if something is still missing, and each disc arrival or
 * removal then scans again. Finished copies become TempAlbumItem records, kept in two vectors
 * sorted by item address, which later scans consult to skip work already done. After OK the
 * records pass to the caller and the items they cover leave the caller's arrays.
 */
#include "src/dialogs/InsertCDDlg.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DeviceChange.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ListControls.h"
#include "src/base/AppHelpers.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/dialogs/AlbumHelpTopic.h"
#include "src/dialogs/CDImportDlg.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CDImport.h"
#include "src/import/ImportDestinations.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/TempAlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

#include <algorithm>
#include <mutex>

BEGIN_MESSAGE_MAP(InsertCDDlg, OUIDialog)
ON_WM_DEVICECHANGE()
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_INSERT_CD_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

constexpr const char16_t* HelpTopic = u"::/Lumivault/File_Management.htm>ContextWindow";
constexpr DWORD TempCopyValue = 1;

// Guards g_roots; readers take a copy through Roots and work on it after the lock is released.
std::mutex g_rootsLock;
Drives::DriveRoots g_roots;
InsertCDDlg::CopyOptionsQuestion g_copyOptions = nullptr;

Drives::DriveRoots Roots()
{
    std::lock_guard guard(g_rootsLock);
    return g_roots;
}

INT_PTR AskCopyOptions(CWnd* owner, const CString& label)
{
    // An installed question replaces the dialog entirely, and its answer is compared with IDOK in
    // the same way.
    if (g_copyOptions != nullptr)
        return g_copyOptions(owner, label);
    CDImportDlg options(owner);
    options.m_label = label;
    options.m_name = LoadResString(IDS_PHOTO);
    return options.DoModal();
}

const AlbumItemStatus* StatusOf(const void* item)
{
    return item != nullptr ? static_cast<const AlbumItem*>(item)->GetStatus() : nullptr;
}

CString LabelOf(const void* item)
{
    const AlbumItemStatus* status = StatusOf(item);
    return status != nullptr ? status->GetCDLabel() : CString();
}

CString PathOf(const void* item)
{
    const AlbumItemStatus* status = StatusOf(item);
    return status != nullptr ? status->GetFileName(FALSE) : CString();
}

BOOL FileExists(const CString& path)
{
    return !path.IsEmpty() && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// Missing here means that the item names a disc and has no link path. An item without a disc label
// is left out, as there would be no disc to ask for.
BOOL IsMissing(const AlbumItem* item)
{
    return item != nullptr && !LabelOf(item).IsEmpty() && item->GetLinkPath().IsEmpty();
}

// Keeps the array sorted and free of duplicates: adding B to A, C puts it at index 1, and adding A
// again changes nothing.
void AddSorted(CStringArray& labels, const CString& label)
{
    for (const CString& each : labels)
        if (each == label)
            return;
    INT_PTR at = 0;
    while (at < labels.GetSize() && labels[at].Compare(label) < 0)
        ++at;
    labels.InsertAt(at, label);
}

// Gives back the references taken in ResolveItems. The array is emptied as well, so a second call
// cannot release an item twice.
void ReleaseAll(CPtrArray& items)
{
    for (void* item : items)
        static_cast<AlbumItem*>(item)->Release();
    items.RemoveAll();
}

} // namespace

// A dialog counts its drives once, in its constructor, but lists the loaded ones at each scan. New
// roots therefore reach the count only in dialogs made afterwards.
void InsertCDDlg::SetDriveRoots(const Drives::DriveRoots& roots)
{
    std::lock_guard guard(g_rootsLock);
    g_roots = roots;
}

void InsertCDDlg::SetCopyOptionsQuestion(CopyOptionsQuestion question)
{
    g_copyOptions = question;
}

InsertCDDlg::InsertCDDlg(CWnd* parent) : OUIDialog(IDD, parent)
{
    // An empty drive has no mount, so the drives are counted from the block devices.
    m_driveCount = Drives::CountOpticalDrives(Roots().blockFolder);
    FindLoadedDrives();
}

InsertCDDlg::~InsertCDDlg()
{
    ReleaseAll(m_missingUse);
    ReleaseAll(m_missingCopy);
}

void InsertCDDlg::FindLoadedDrives()
{
    m_loadedDrives.RemoveAll();
    for (const Drives::Drive& drive : Drives::ListDrives(Roots()))
        if (drive.kind == DRIVE_CDROM)
            m_loadedDrives.Add(FileSystem::FromNative(drive.mountPoint));
}

// A disc is recognised by the file being there under its mount point; the label is not compared.
// An empty result means that the file cannot be read now.
CString InsertCDDlg::LoadedRootOf(const CString& path) const
{
    for (const CString& root : m_loadedDrives)
        if (IsInsideFolder(root, path) && FileExists(path))
            return root;
    return CString();
}

const TempAlbumItem* InsertCDDlg::Find(const Results& results, const AlbumItem* item)
{
    // The binary search relies on Insert keeping the records ordered by item address.
    const auto found = std::lower_bound(results.begin(), results.end(), item,
                                        [](const Kernel::CPtr<TempAlbumItem>& r, const AlbumItem* i) {
                                            return r->GetItem() < i;
                                        });
    return found != results.end() && (*found)->GetItem() == item ? found->GetPtr() : nullptr;
}

// Callers skip items that already have a record, so there is at most one for each item in a
// vector.
void InsertCDDlg::Insert(Results& results, TempAlbumItem* record)
{
    const auto at = std::lower_bound(results.begin(), results.end(), record->GetItem(),
                                     [](const Kernel::CPtr<TempAlbumItem>& r, const AlbumItem* i) {
                                         return r->GetItem() < i;
                                     });
    results.insert(at, Kernel::CPtr<TempAlbumItem>(record));
}

const TempAlbumItem* InsertCDDlg::FindUseResult(const AlbumItem* item) const
{
    return Find(m_useResults, item);
}

const TempAlbumItem* InsertCDDlg::FindCopyResult(const AlbumItem* item) const
{
    return Find(m_copyResults, item);
}

// Both item arrays are input and output: after OK they hold the items for which no copy was made.
// On any other answer all four arrays are left as they were.
INT_PTR InsertCDDlg::ResolveItems(CPtrArray& useItems, CPtrArray& copyItems, CPtrArray& useResults,
                                  CPtrArray& copyResults)
{
    // With no optical drive no disc can be asked for, so the call succeeds and changes nothing.
    if (m_driveCount == 0)
        return IDOK;
    // One entry an item: one in both arrays is handled once, as a use item.
    std::vector<std::pair<AlbumItem*, bool>> pairs;
    for (void* item : useItems)
        pairs.emplace_back(static_cast<AlbumItem*>(item), true);
    for (void* item : copyItems)
        pairs.emplace_back(static_cast<AlbumItem*>(item), false);
    // The use entries were added first and the sort is stable, so for an item in both arrays (A,
    // true) precedes (A, false), and unique keeps the first.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                pairs.end());
    // Drops what an earlier call on the same dialog may have left.
    ReleaseAll(m_missingUse);
    ReleaseAll(m_missingCopy);
    for (const auto& [item, use] : pairs)
        if (IsMissing(item)) {
            // Each entry in the missing arrays owns a reference, so the items outlive the modal
            // loop.
            item->AddRef();
            (use ? m_missingUse : m_missingCopy).Add(item);
        }
    // These are the distinct discs needed by use and copy items together. ResolveUseItems compares
    // their number with the drives, so the list must be ready before Scan.
    m_neededLabels.RemoveAll();
    for (const CPtrArray* list : {&m_missingUse, &m_missingCopy})
        for (void* item : *list)
            AddSorted(m_neededLabels, LabelOf(item));

    // No window exists during this scan, so the list boxes are skipped and only the answer counts.
    const INT_PTR result = Scan(TRUE) ? IDOK : DoModal();
    // OK can also be pressed while items are still missing; those simply get no record.
    if (result != IDOK)
        return result;
    for (const auto& [results, out] : {std::pair{&m_useResults, &useResults}, std::pair{&m_copyResults, &copyResults}})
        for (const Kernel::CPtr<TempAlbumItem>& record : *results) {
            // The output arrays hold plain pointers, so the caller receives a reference for each
            // record, which outlives the dialog's own.
            record->AddRef();
            out->Add(record.GetPtr());
        }
    // Running backwards keeps RemoveAt from shifting entries not yet visited. A use item that can
    // be read from its disc has no record and stays in the array.
    for (INT_PTR i = useItems.GetSize() - 1; i >= 0; --i)
        if (Find(m_useResults, static_cast<AlbumItem*>(useItems[i])))
            useItems.RemoveAt(i);
    for (INT_PTR i = copyItems.GetSize() - 1; i >= 0; --i)
        if (Find(m_copyResults, static_cast<AlbumItem*>(copyItems[i])))
            copyItems.RemoveAt(i);
    return result;
}

// Refreshes the drives and lists what is still missing, first making copies when resolve is set.
// Returns TRUE when nothing is missing.
BOOL InsertCDDlg::Scan(BOOL resolve)
{
    // LoadedRootOf looks only at this list, so it has to be current before anything below runs.
    FindLoadedDrives();
    for (int id : {IDC_INSERT_CD_LIST, IDC_UNAVAILABLE_LIST})
        if (m_hWnd != nullptr)
            if (CWnd* list = GetDlgItem(id))
                list->SendMessage(LB_RESETCONTENT, 0, 0);
    // Cleared together with the list boxes, as it records which labels they already show.
    m_shownLabels.RemoveAll();
    if (resolve) {
        ResolveCopyItems();
        ResolveUseItems();
    }
    CStringArray labels;
    ListMissing(m_missingCopy, m_copyResults, FALSE, labels);
    ListMissing(m_missingUse, m_useResults, TRUE, labels);
    return m_shownLabels.IsEmpty() && labels.IsEmpty() ? TRUE : FALSE;
}

void InsertCDDlg::ResolveCopyItems()
{
    CStringArray sources, targets;
    std::vector<AlbumItem*> copied;
    std::unique_ptr<CDImportTargets> destinations;
    for (void* entry : m_missingCopy) {
        auto* item = static_cast<AlbumItem*>(entry);
        const CString path = PathOf(item);
        const CString root = LoadedRootOf(path);
        if (root.IsEmpty() || Find(m_copyResults, item))
            continue;
        // Reached at the first item whose file is on a loaded disc, so a scan that finds none asks
        // nothing.
        if (!destinations) {
            // Asked once a scan; the dialog steps aside meanwhile.
            if (m_hWnd != nullptr)
                ShowWindow(SW_HIDE);
            const INT_PTR answer = AskCopyOptions(m_hWnd != nullptr ? this : nullptr, LabelOf(item));
            if (m_hWnd != nullptr)
                ShowWindow(SW_SHOWNA);
            const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
            // Nothing has been gathered at this point, so returning copies no file and leaves the
            // items missing. A later scan asks again.
            if (answer != IDOK || user == nullptr)
                return;
            // The choices are read from the user's settings, not from the dialog object.
            CDImportOptions options;
            options.folder = PathWithoutTrailingSeparator(user->GetUSBTwainCDImportPath());
            options.label = user->GetCDImportLabel();
            options.name = user->GetUSBTwainCDImportName();
            options.keepFolders = user->GetCDImportMaintainDir();
            options.rename = user->GetCDImportRename();
            destinations = std::make_unique<CDImportTargets>(options);
        }
        const CString target = destinations->Add(path, root);
        // An item without a target is skipped and stays on the missing list.
        if (target.IsEmpty())
            continue;
        // The three lists run in parallel: entry i of each belongs to the same item.
        sources.Add(path);
        targets.Add(target);
        copied.push_back(item);
    }
    // The copies take the items' stored times; only the modification time can be set here.
    CopyAndRecord(sources, targets, copied, 0, TRUE, m_copyResults);
}

// Copies the whole batch first and makes records only if that succeeds. After a failure none of
// its items counts as resolved, so the next resolving scan tries them again.
void InsertCDDlg::CopyAndRecord(const CStringArray& sources, const CStringArray& targets,
                                const std::vector<AlbumItem*>& items, DWORD value, BOOL applyTimes, Results& results)
{
    if (items.empty() || !CopyFilesReplacing(sources, targets))
        return;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* record = new TempAlbumItem;
        record->Init(items[i], targets[static_cast<INT_PTR>(i)], {}, value, applyTimes);
        Insert(results, record);
    }
}

// Makes temporary copies when the discs must be swapped. Three needed discs and one drive lead to
// copies of whatever is loaded now, so that disc can be taken out; two discs and two drives need
// none.
void InsertCDDlg::ResolveUseItems()
{
    // With a drive for every needed disc the files are read where they lie.
    if (m_neededLabels.GetSize() <= m_driveCount)
        return;
    CStringArray sources, targets;
    std::vector<AlbumItem*> copied;
    for (void* entry : m_missingUse) {
        auto* item = static_cast<AlbumItem*>(entry);
        const CString path = PathOf(item);
        // Files on discs not loaded now wait for a later scan, and files copied earlier are not
        // copied again.
        if (LoadedRootOf(path).IsEmpty() || Find(m_useResults, item))
            continue;
        const CString file = PathFileName(path);
        const CString extension = PathExtension(file);
        CString temporary;
        // Without a temporary name the item is skipped and remains missing.
        if (!TempFolder::Instance().GetTempFileName(
                temporary, TempFileInfo(extension, file.Left(file.GetLength() - extension.GetLength()))))
            continue;
        sources.Add(path);
        targets.Add(temporary);
        copied.push_back(item);
    }
    // Unlike the copies made for the album, these do not have the items' times applied.
    CopyAndRecord(sources, targets, copied, TempCopyValue, FALSE, m_useResults);
}

// Adds a row for each missing file but only one for each disc: three files on disc A and one on
// disc B give four file rows and two disc rows. m_shownLabels spans the calls for copy and use
// items, so a disc needed by both is shown once.
void InsertCDDlg::ListMissing(const CPtrArray& items, const Results& results, BOOL onlyWhenGone,
                              CStringArray& labels)
{
    for (INT_PTR i = items.GetSize() - 1; i >= 0; --i) {
        const auto* item = static_cast<const AlbumItem*>(items[i]);
        const CString path = PathOf(item);
        // A use item is available where it lies while its disc is in; a copy item needs its copy.
        if (Find(results, item) || (onlyWhenGone && !LoadedRootOf(path).IsEmpty()))
            continue;
        if (m_hWnd != nullptr)
            if (CWnd* list = GetDlgItem(IDC_UNAVAILABLE_LIST))
                list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(PathFileName(path))));
        const CString label = LabelOf(item);
        BOOL shown = FALSE;
        for (const CString& each : m_shownLabels)
            shown = shown || each == label;
        if (shown)
            continue;
        // Noted with or without a window, since the result of Scan depends on it.
        m_shownLabels.Add(label);
        AddSorted(labels, label);
        if (m_hWnd != nullptr)
            if (CWnd* list = GetDlgItem(IDC_INSERT_CD_LIST))
                list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(label)));
    }
}

BOOL InsertCDDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    RestoreWindowPlacementValue(m_hWnd, LoadResString(IDS_INSERT_CD_LAYOUT));
    // The restored size may differ from the template's, so the controls are placed after it.
    Layout();
    // ResolveItems has just run a resolving scan, so this one only fills the lists; resolving here
    // could ask for the copy options again at once.
    Scan(FALSE);
    return TRUE;
}

BOOL InsertCDDlg::OnDeviceChange(UINT event, DWORD_PTR)
{
    // An arrival can make files readable, and a removal can make use items unavailable again. The
    // scan's answer is not used, so the dialog stays open until the user closes it.
    if (event == DBT_DEVICEARRIVAL || event == DBT_DEVICEREMOVECOMPLETE)
        Scan(TRUE);
    return TRUE;
}

void InsertCDDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    OUIDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = MinimumWidth;
    info->ptMinTrackSize.y = MinimumHeight;
}

void InsertCDDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    Layout();
}

void InsertCDDlg::Layout()
{
    CWnd* discGroup = m_hWnd != nullptr ? GetDlgItem(IDC_INSERT_CD_GROUP) : nullptr;
    CWnd* itemGroup = m_hWnd != nullptr ? GetDlgItem(IDC_UNAVAILABLE_GROUP) : nullptr;
    // Size messages can come before the controls exist.
    if (discGroup == nullptr || itemGroup == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    auto placeOf = [this](CWnd* control) {
        CRect place;
        control->GetWindowRect(&place);
        ScreenToClient(&place);
        return place;
    };
    const CRect disc = placeOf(discGroup);
    // The disc group's left edge is the margin for the whole layout, and it is not changed below.
    const int m = disc.left;
    // Help, Cancel and OK in a row at the bottom right, Help m from both edges.
    int right = client.right - m;
    int buttonTop = client.bottom - m;
    // Placed from right to left with a gap of 5. In a client area 400 wide with margin 10 and
    // buttons 75 wide, Help spans 315-390, Cancel 235-310 and OK 155-230.
    for (int id : {int(IDC_INSERT_CD_HELP), int(IDCANCEL), int(IDOK)})
        if (CWnd* button = GetDlgItem(id)) {
            const CRect place = placeOf(button);
            buttonTop = client.bottom - m - place.Height();
            button->MoveWindow(right - place.Width(), buttonTop, place.Width(), place.Height());
            right -= place.Width() + 5;
        }
    // The disc group keeps its height and only its width follows the window; the item group takes
    // the height left down to the buttons.
    const CRect discPlace(disc.left, disc.top, client.right - m, disc.bottom);
    const CRect itemPlace(disc.left, disc.bottom + m, client.right - m, buttonTop - m);
    discGroup->MoveWindow(&discPlace);
    itemGroup->MoveWindow(&itemPlace);
    const std::pair<int, CRect> lists[] = {{IDC_INSERT_CD_LIST, discPlace}, {IDC_UNAVAILABLE_LIST, itemPlace}};
    // The lists are placed from the new group rectangles, with 5 more at the top. The sizes stop
    // at zero, as a very small window would make them negative.
    for (const auto& [id, group] : lists)
        if (CWnd* list = GetDlgItem(id))
            list->MoveWindow(group.left + m, group.top + m + 5, std::max(0, group.Width() - 2 * m),
                             std::max(0, group.Height() - 2 * m - 5));
    // The moved controls uncover parts of the old layout, so everything is erased and painted
    // again.
    Invalidate(TRUE);
}

BOOL InsertCDDlg::OnEraseBkgnd(CDC* dc)
{
    // The lists paint themselves whole.
    for (int id : {IDC_INSERT_CD_LIST, IDC_UNAVAILABLE_LIST})
        if (CWnd* list = GetDlgItem(id)) {
            CRect place;
            list->GetWindowRect(&place);
            ScreenToClient(&place);
            // Clipping works in the DC's client coordinates, hence the conversion from screen
            // coordinates above.
            dc->ExcludeClipRect(&place);
        }
    return OUIDialog::OnEraseBkgnd(dc);
}

void InsertCDDlg::OnDestroy()
{
    // The window must still exist for its placement to be read.
    SaveWindowPlacementValue(m_hWnd, LoadResString(IDS_INSERT_CD_LAYOUT));
    OUIDialog::OnDestroy();
}

void InsertCDDlg::OnHelp()
{
    ShowAlbumHelpTopic(HelpTopic);
}

INT_PTR RunInsertCDDialog(CPtrArray& useItems, CPtrArray& copyItems, CPtrArray& useResults, CPtrArray& copyResults)
{
    // The dialog lives for this one call; its destructor releases the missing items, while the
    // records handed out keep the caller's references.
    InsertCDDlg dialog;
    return dialog.ResolveItems(useItems, copyItems, useResults, copyResults);
}
