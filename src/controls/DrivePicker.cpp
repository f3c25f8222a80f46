/*
 * Offers the user's folders, the computer, its mounted drives and a row for browsing in an
 * owner-drawn combo box. DrivePickerListBox owns the entries and fills them before it is attached
 * to any window; the combo holds one string per entry, so an index means the same row in both. The
 * list takes over the real drop-down window when that first asks for its colours. Selections end
 * in ApplySelection, which stores the path and tells the parent. Browsing turns the browse row
 * into a folder row and adds a new browse row behind it.
 */
#include "src/controls/DrivePicker.h"

#include <algorithm>

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/core/ShellFolders.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/ShellFileInfo.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/base/FileHelpers.h"
#include "src/controls/BrowseForFolder.h"

namespace {

// Sizes in pixels. The two indents show the hierarchy: folders start at 0, the computer at 5 and
// its drives at 10.
constexpr int kItemHeight = 18;
constexpr int kIconSide = 16;
constexpr int kTextGap = 3;
constexpr int kComputerIndent = 5;
constexpr int kDriveIndent = 10;

} // namespace

// The shell supplies the name and a small icon, which the entry then owns and destroys. If the
// shell doesn't know the path, the path serves as the name and there is no icon.
DrivePickerListBoxItem DrivePickerListBox::MakeEntry(const CString& path, int indent)
{
    DrivePickerListBoxItem entry;
    entry.path = path;
    entry.indent = indent;
    SHFILEINFO info;
    if (SHGetFileInfo(path, 0, &info, sizeof info, SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_SMALLICON) != 0) {
        entry.displayName = info.szDisplayName;
        entry.icon = info.hIcon;
    } else {
        entry.displayName = path;
    }
    return entry;
}

// browsedPath stays empty here, and that marks the row that opens the folder browser. A browse
// entry with a path stands for a folder already chosen.
DrivePickerListBoxItem DrivePickerListBox::MakeBrowseEntry(int indent)
{
    DrivePickerListBoxItem entry;
    entry.path = entry.displayName = LoadResString(IDS_BROWSE);
    entry.isBrowse = TRUE;
    entry.indent = indent;
    return entry;
}

namespace {

// A stored folder names the same place with or without its trailing separator.
bool SamePlace(const CString& a, const CString& b)
{
    return PathWithoutTrailingSeparator(a) == PathWithoutTrailingSeparator(b);
}

bool FolderExists(const CString& path)
{
    const DWORD attributes = ::GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

// Each item destroys its icon in the destructor, so a copy needs a handle of its own; sharing one
// would destroy it twice.
DrivePickerListBoxItem::DrivePickerListBoxItem(const DrivePickerListBoxItem& other)
    : path(other.path), displayName(other.displayName), browsedPath(other.browsedPath),
      icon(other.icon != nullptr ? ::CopyIcon(other.icon) : nullptr), isBrowse(other.isBrowse), indent(other.indent)
{
}

DrivePickerListBoxItem& DrivePickerListBoxItem::operator=(const DrivePickerListBoxItem& other)
{
    // Without this check a self-assignment would destroy the icon and then try to copy it.
    if (this == &other)
        return *this;
    browsedPath = other.browsedPath;
    path = other.path;
    displayName = other.displayName;
    if (icon != nullptr)
        ::DestroyIcon(icon);
    icon = other.icon != nullptr ? ::CopyIcon(other.icon) : nullptr;
    isBrowse = other.isBrowse;
    indent = other.indent;
    return *this;
}

DrivePickerListBoxItem::~DrivePickerListBoxItem()
{
    if (icon != nullptr)
        ::DestroyIcon(icon);
}

// Draws one entry, either as a row of the list or, with face set, in the closed combo's field,
// where the indent is dropped. Changes of focus alone draw nothing.
void DrivePickerListBoxItem::Draw(const DRAWITEMSTRUCT* drawItem, BOOL face, BOOL enabled) const
{
    if (drawItem->itemAction != ODA_DRAWENTIRE && drawItem->itemAction != ODA_SELECT)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect item(drawItem->rcItem);
    CPoint iconAt = item.TopLeft();
    CRect text(item.left + kIconSide, item.top, item.right, item.bottom);
    if (face) {
        text.left += kTextGap;
    } else {
        iconAt.x += indent;
        text.left += indent + kTextGap;
    }
    // Without an icon the text moves into its place: for a drive row starting at 0 the text begins
    // at 29 with an icon and at 13 without.
    if (icon == nullptr)
        text.left -= kIconSide;
    const CString& shown = face && isBrowse ? browsedPath : displayName;
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    const auto paint = [&](int background, int foreground) {
        dc->FillSolidRect(&item, ::GetSysColor(background));
        if (icon != nullptr)
            ::DrawIconEx(dc->GetSafeHdc(), iconAt.x, iconAt.y, icon, 0, 0, 0, nullptr, DI_NORMAL);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(::GetSysColor(foreground));
        CRect area = text;
        dc->DrawText(shown, area, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    };
    if (drawItem->itemAction == ODA_DRAWENTIRE || !selected)
        paint(enabled ? COLOR_WINDOW : COLOR_BTNFACE, enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (selected)
        paint(COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT);
}

BEGIN_MESSAGE_MAP(DrivePickerListBox, CListBox)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

void DrivePickerListBox::FillEntries(CArray<DrivePickerListBoxItem>& out, BOOL withBrowse)
{
    out.RemoveAll();
    for (int folder : {CSIDL_PERSONAL, CSIDL_MYPICTURES, CSIDL_MYMUSIC, CSIDL_MYVIDEO, CSIDL_DESKTOPDIRECTORY}) {
        TCHAR path[MAX_PATH] = {};
        // A folder that the system can't name is left out; FALSE asks for it not to be created.
        if (SHGetSpecialFolderPath(nullptr, path, folder, FALSE))
            out.Add(MakeEntry(path, 0));
    }
    // The whole file system stands for the computer, and its mounted drives hang below it.
    out.Add(MakeEntry(CString(u"/"), kComputerIndent));
    for (const Drives::Mount& mount : Drives::UserMounts()) {
        const CString point = CString::FromUtf8(mount.mountPoint);
        // Drops the mounts whose type is unknown or whose root doesn't exist, the two lowest drive
        // types.
        if (GetPathDriveType(point) > DRIVE_NO_ROOT_DIR)
            out.Add(MakeEntry(point, kDriveIndent));
    }
    // The browse row has to come last, because BrowseFromEntry finds its rows by counting from the
    // end.
    if (withBrowse)
        out.Add(MakeBrowseEntry(0));
}

void DrivePickerListBox::ReloadEntries()
{
    CArray<DrivePickerListBoxItem> fresh;
    FillEntries(fresh, TRUE);
    m_entries.Copy(fresh);
}

// Rebuilds the fixed rows but carries over the browse rows. A browsed folder that no longer exists
// is dropped, while the row that opens the browser stays. The copies are made first, since
// FillEntries empties the array, and go back in their old order behind the fixed rows.
void DrivePickerListBox::RefreshEntries()
{
    CArray<DrivePickerListBoxItem> kept;
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
        const DrivePickerListBoxItem& entry = m_entries[i];
        if (entry.isBrowse && (entry.browsedPath.IsEmpty() || FolderExists(entry.browsedPath)))
            kept.Add(entry);
    }
    FillEntries(m_entries, FALSE);
    m_entries.Append(kept);
}

void DrivePickerListBox::AddEntry(const DrivePickerListBoxItem& entry)
{
    m_entries.Add(entry);
}

// An index out of range gives null, which callers use as their bounds check. The pointer leads
// into the array, so it must not be kept across a call that adds or reloads entries.
DrivePickerListBoxItem* DrivePickerListBox::GetEntry(int index)
{
    return index >= 0 && index < GetEntryCount() ? &m_entries[index] : nullptr;
}

void DrivePickerListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Windows sends an item id of -1 for an empty list, where there is no row to draw.
    if (m_suppressDraw || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    if (const DrivePickerListBoxItem* entry = GetEntry(static_cast<int>(lpDrawItemStruct->itemID)))
        entry->Draw(lpDrawItemStruct, FALSE, TRUE);
}

// Gives the new first row for a scroll command. With a page of 8 and a lastTop of 12, page down
// from 3 goes to 11 and then to 12, and page up from 3 goes to 0. A list shorter than its page has
// a negative lastTop, which is raised to 0 so that it stays put.
int DrivePickerListBox::ScrollTarget(UINT code, int position, int page, int lastTop, int track)
{
    lastTop = std::max(lastTop, 0);
    switch (code) {
    case SB_LINEUP: return std::max(position - 1, 0);
    case SB_TOP: return 0;
    case SB_LINEDOWN: return std::min(position + 1, lastTop);
    case SB_PAGEUP: return position < page ? 0 : position - page;
    case SB_PAGEDOWN: return std::min(position + page, lastTop);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return std::min(track, lastTop);
    case SB_BOTTOM: return lastTop;
    default: return position;
    }
}

void DrivePickerListBox::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(m_hWnd, SB_VERT, &info))
        return;
    m_suppressDraw = TRUE;
    const int page = static_cast<int>(info.nPage);
    // The last first row is the one that still fills the page: 20 rows give nMax 19, and 19 - 8 +
    // 1 = 12 shows rows 12 to 19.
    const int target = ScrollTarget(nSBCode, info.nPos, page, info.nMax - page + 1, info.nTrackPos);
    m_suppressDraw = FALSE;
    if (target != info.nPos) {
        SetTopIndex(target);
        Invalidate();
    }
}

BEGIN_MESSAGE_MAP(DrivePickerCombo, CComboBox)
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

DrivePickerCombo::DrivePickerCombo(const CString& searchFolder, const CString& picturesFolder)
    : m_selectedPath(searchFolder), m_picturesFolder(picturesFolder)
{
}

DrivePickerCombo::~DrivePickerCombo()
{
    // The drop-down window may outlive this object, so it must stop sending its messages to the
    // list about to be destroyed.
    if (m_list != nullptr && m_list->GetSafeHwnd() != nullptr)
        m_list->UnsubclassWindow();
}

void DrivePickerCombo::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // The order matters: the strings are made from the entries, and the selection needs both.
    CreateDriveList();
    AddEntryStrings();
    SelectDefaultDrive();
}

void DrivePickerCombo::CreateDriveList()
{
    m_list = std::make_unique<DrivePickerListBox>();
    m_list->ReloadEntries();
}

void DrivePickerCombo::AddEntryStrings()
{
    // String i has to stand for entry i, since selection and drawing use the combo's index to look
    // up the entry.
    for (int i = 0; i < m_list->GetEntryCount(); ++i)
        AddString(m_list->GetEntry(i)->displayName);
}

void DrivePickerCombo::SubclassDriveList(CWnd* listWnd)
{
    // The colour request comes at every repaint, so an attached list is left as it is.
    if (m_list != nullptr && m_list->GetSafeHwnd() == nullptr && listWnd != nullptr)
        m_list->SubclassWindow(listWnd->GetSafeHwnd());
}

UINT DrivePickerCombo::GetBrowseTitleId()
{
    return IDS_CHOOSE_PHOTOS_LOCATION;
}

void DrivePickerCombo::SelectDefaultDrive()
{
    // Searches from the end, so if two rows name the same place the later one wins, such as a
    // browsed folder over a fixed row. An empty path matches nothing.
    const auto lastMatching = [this](const CString& wanted) {
        for (int i = m_list->GetEntryCount() - 1; i >= 0; --i)
            if (!wanted.IsEmpty() && SamePlace(m_list->GetEntry(i)->path, wanted))
                return i;
        return -1;
    };
    // The remembered folder comes first, then the pictures folder, then the first row. Without any
    // entries the index stays -1 and the selection is cleared.
    int index = lastMatching(m_selectedPath);
    if (index < 0)
        index = lastMatching(m_picturesFolder);
    if (index < 0 && m_list->GetEntryCount() > 0)
        index = 0;
    Select(index);
}

void DrivePickerCombo::Select(int index)
{
    m_selectedIndex = index;
    // Setting the selection from code sends no CBN_SELCHANGE, so the result is applied by hand.
    SetCurSel(index);
    ApplySelection();
}

void DrivePickerCombo::ApplySelection()
{
    const DrivePickerListBoxItem* entry = m_list != nullptr ? m_list->GetEntry(m_selectedIndex) : nullptr;
    if (entry == nullptr)
        m_selectedPath.Empty();
    else
        m_selectedPath = entry->isBrowse ? entry->browsedPath : entry->path;
    // The path is stored before this call, because the parent may ask for it while handling the
    // message.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_DRIVEPICKER_SELCHANGE, 0, 0);
}

void DrivePickerCombo::GetSelectedPath(CString& path) const
{
    path = PathWithTrailingSeparator(m_selectedPath);
}

void DrivePickerCombo::OnSelChange()
{
    if (m_list == nullptr)
        return;
    // Once attached, the drop-down list itself knows which row was picked; before that the combo
    // is asked.
    const int index = m_list->GetSafeHwnd() != nullptr ? m_list->GetCurSel() : GetCurSel();
    if (index < 0) {
        m_selectedIndex = -1;
        ApplySelection();
        return;
    }
    const DrivePickerListBoxItem* entry = m_list->GetEntry(index);
    if (entry == nullptr) {
        Select(m_selectedIndex);
        return;
    }
    if (entry->isBrowse && entry->browsedPath.IsEmpty()) {
        // m_selectedIndex still names the row from before the click, so a cancelled browse can
        // return to it.
        BrowseFromEntry(index);
        return;
    }
    m_selectedIndex = index;
    ApplySelection();
}

void DrivePickerCombo::BrowseFromEntry(int index)
{
    // A copy, because adding an entry below may move the array and leave a pointer into it
    // dangling.
    const DrivePickerListBoxItem clicked = *m_list->GetEntry(index);
    // The drop-down holds the mouse; it closes before the folder browser takes over.
    ShowDropDown(FALSE);
    BrowseForFolder picker(GetBrowseTitleId());
    if (!picker.Browse(AfxGetMainWnd(), clicked.browsedPath) || picker.GetPath().IsEmpty()) {
        Select(m_selectedIndex);
        return;
    }
    // The root keeps its separator; any other folder is kept without one.
    const CString chosen = PathWithoutTrailingSeparator(picker.GetPath());
    const int count = m_list->GetEntryCount();
    const DrivePickerListBoxItem* beforeLast = m_list->GetEntry(count - 2);
    // Makes sure that two browse rows end the list. With 7 entries and the browse row at 6, the
    // first choice adds another at 7 and row 6 becomes the folder. A later choice finds row 6
    // already a browse row and replaces its folder, so the list doesn't grow again.
    if (beforeLast == nullptr || !beforeLast->isBrowse) {
        DrivePickerListBoxItem browse = DrivePickerListBox::MakeBrowseEntry(clicked.indent);
        m_list->AddEntry(browse);
        AddString(browse.displayName);
    }
    const int target = m_list->GetEntryCount() - 2;
    DrivePickerListBoxItem* folder = m_list->GetEntry(target);
    // isBrowse stays set on the folder row, which is how RefreshEntries recognises it as one to
    // keep.
    folder->path = folder->displayName = folder->browsedPath = chosen;
    Select(target);
    Invalidate();
}

void DrivePickerCombo::RefreshDrives()
{
    if (m_list == nullptr)
        return;
    const DrivePickerListBoxItem* selected = m_list->GetEntry(m_selectedIndex);
    const bool hadSelection = selected != nullptr;
    // The path is copied out now, since the refresh replaces the entries that the pointer leads
    // to.
    const CString selectedPath = hadSelection ? selected->path : CString();
    m_list->RefreshEntries();
    ResetContent();
    AddEntryStrings();
    if (!hadSelection)
        return;
    if (m_list->GetEntryCount() == 0) {
        Select(-1);
    } else {
        // Mounted or removed drives shift the rows, so the old selection is found again by its
        // path and not by its index. If it is gone, the default order decides.
        int match = -1;
        for (int i = 0; i < m_list->GetEntryCount() && match < 0; ++i)
            if (m_list->GetEntry(i)->path == selectedPath)
                match = i;
        if (match >= 0)
            Select(match);
        else
            SelectDefaultDrive();
    }
    Invalidate();
}

void DrivePickerCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (m_list == nullptr)
        return;
    // The drop-down list's rows come here too; the list draws those.
    if ((lpDrawItemStruct->itemState & ODS_COMBOBOXEDIT) == 0) {
        m_list->DrawItem(lpDrawItemStruct);
        return;
    }
    if (const DrivePickerListBoxItem* entry = m_list->GetEntry(GetCurSel()))
        entry->Draw(lpDrawItemStruct, TRUE, IsWindowEnabled());
}

void DrivePickerCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // Leaves two pixels over the height of the 16-pixel icon.
    lpMeasureItemStruct->itemHeight = kItemHeight;
}

HBRUSH DrivePickerCombo::OnCtlColor(CDC*, CWnd* pWnd, UINT nCtlColor)
{
    // This message carries the drop-down list's window, which gives the combo the chance to attach
    // its own list object to it.
    if (nCtlColor == CTLCOLOR_LISTBOX)
        SubclassDriveList(pWnd);
    return reinterpret_cast<HBRUSH>(Default());
}

void DrivePickerCombo::OnDestroy()
{
    // Detaches the list while its window still exists, before the base class handles the
    // destruction.
    if (m_list != nullptr && m_list->GetSafeHwnd() != nullptr)
        m_list->UnsubclassWindow();
    CComboBox::OnDestroy();
}
