/*
 * Sorts album items into groups, gives each a key within its group, and holds the members of one
 * section. Folder nodes, sections and search keys are all compared through CompareFolderKeys, so a
 * list sorted with one case setting has to be searched with the same one. A section collects items
 * unsorted and puts them in pointer order at the first call that needs it. Its geometry is not
 * worked out here but asked from the mode's layout.
 */
#include "src/views/folder/FolderModeSection.h"

#include "platform/core/ShellFolders.h"
#include "src/document/AlbumSorts.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderModeContentHelper.h"
#include "src/views/folder/FolderModeLayout.h"

namespace {

CString LoadProjectsName()
{
    CString text;
    return text.LoadString(1917) && !text.IsEmpty() ? text : CString(u"My Projects");
}

// One static string, so that functions returning a reference have something lasting to refer to
// when there is no status or folder.
const CString& EmptyText()
{
    static const CString empty;
    return empty;
}

} // namespace

// Negative, zero or positive, as the callers test only the sign or equality with zero.
int CompareFolderKeys(const CString& a, const CString& b, BOOL ignoreCase)
{
    if (ignoreCase)
        return a.CompareNoCase(b);
    const int order = a.Str().compare(b.Str());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The collection flag is tested before the label, so a collection that also carries a disc label
// still counts as a project. An item without a status falls to the folders.
int GetFolderModeGroup(const AlbumItem* item)
{
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    if (status == nullptr)
        return FolderModeGroupFolders;
    if (status->GetKind() & AlbumItemKind::Collection)
        return FolderModeGroupProjects;
    return status->GetCDLabel().IsEmpty() ? FolderModeGroupFolders : FolderModeGroupLabels;
}

CString GetFolderModeKey(const AlbumItem* item, int group)
{
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    switch (group) {
    case FolderModeGroupProjects:
        return LoadProjectsName();
    case FolderModeGroupLabels:
        return status != nullptr ? status->GetCDLabel() : CString();
    default:
        return status != nullptr ? status->GetFolder() : CString();
    }
}

const CString& GetStoredFolderModeKey(const AlbumItem* item, int group)
{
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    if (status == nullptr)
        return EmptyText();
    return group == FolderModeGroupLabels ? status->GetCDLabel() : status->GetFolder();
}

FolderModeSection::~FolderModeSection() = default;

// Binds the section to its mode and folder; members are untouched. The header text stays null
// without a content helper or folder, and the renderer then draws no path.
void FolderModeSection::Init(FolderMode* mode, AlbumItemFolderTreeItem* folder)
{
    m_rect.SetRectEmpty();
    m_mode = mode;
    FolderModeHierarchy* tree = mode != nullptr ? mode->GetHierarchy() : nullptr;
    if (tree != nullptr && folder != nullptr) {
        AlbumItemFolderTreeItem* root = folder->GetRoot();
        for (int special : {CSIDL_PERSONAL, CSIDL_MYPICTURES, CSIDL_MYVIDEO})
            if (root != nullptr && root == tree->GetSpecialRoot(special)) {
                // A folder reached as /data/Pictures/Trip under the Pictures root is swapped for
                // the node with that path under My Computer. Without such a node the given folder
                // is kept.
                if (AlbumItemFolderTreeItem* twin = tree->FindFolder(tree->GetMyComputer(), folder->GetPath()))
                    folder = twin;
                break;
            }
    }
    m_folder = folder;
    m_headerText = nullptr;
    auto* helper = mode != nullptr ? dynamic_cast<FolderModeContentHelper*>(mode->GetContentHelper()) : nullptr;
    if (helper != nullptr && folder != nullptr) {
        m_headerText = new CachedText(&helper->GetBannerTextCache());
        m_headerText->Append(folder->GetPath());
    }
}

const CString& FolderModeSection::GetPath() const
{
    return m_folder ? m_folder->GetPath() : EmptyText();
}

// Neither looks for duplicates nor detaches the item from an earlier section, so the caller
// removes it there first. Sorting is put off, so a batch of adds costs one sort.
void FolderModeSection::Add(FolderModeItem* item)
{
    if (item == nullptr)
        return;
    m_items.Add(item->GetAlbumItem());
    item->SetSection(this);
    m_unsorted = 1;
}

void FolderModeSection::SortIfNeeded()
{
    if (!m_unsorted)
        return;
    AlbumItemPtrSort sort;
    sort.Sort(TRUE, m_items.GetData(), GetCount());
    m_unsorted = 0;
}

int FolderModeSection::Remove(FolderModeItem* item)
{
    if (item == nullptr)
        return 0;
    // The search relies on pointer order. RemoveAt keeps that order, so a run of removals sorts at
    // most once.
    SortIfNeeded();
    PtrSearch<AlbumItem> search;
    int index = -1;
    // An item that is not a member keeps its section pointer, which may name another section.
    if (!search.Find(TRUE, m_items.GetData(), item->GetAlbumItem(), GetCount(), &index))
        return 0;
    m_items.RemoveAt(index);
    item->SetSection(nullptr);
    return 1;
}

// The index counts in pointer order, not display order, and an Add in between can shift what it
// refers to.
AlbumItem* FolderModeSection::GetItem(int index)
{
    SortIfNeeded();
    return index >= 0 && index < GetCount() ? m_items[index] : nullptr;
}

void FolderModeSection::CopyItems(CTypedPtrArray<CPtrArray, AlbumItem*>& out)
{
    SortIfNeeded();
    out.Copy(m_items);
}

void FolderModeSection::GetVisibleGridRect(CRect& out) const
{
    out.SetRectEmpty();
    if (m_mode != nullptr && m_mode->GetFolderLayout() != nullptr)
        out = m_mode->GetFolderLayout()->Grid().VisibleGridRect(this);
}

// Without a mode or layout the range is 0 to -1, which a loop from first to last runs zero times.
void FolderModeSection::GetVisibleItemRange(int& first, int& last) const
{
    first = 0;
    last = -1;
    if (m_mode != nullptr && m_mode->GetFolderLayout() != nullptr)
        m_mode->GetFolderLayout()->Grid().SectionItemRange(this, first, last);
}

// Never null, since the rank sort dereferences the key unchecked. It points into the item's
// status, so the status must not change while a sort is using it.
const CString* PhotowellModeItemFolderSortLC::KeyOf(PhotowellModeItem* const& item)
{
    return &GetStoredFolderModeKey(item != nullptr ? item->GetAlbumItem() : nullptr, FolderModeGroupFolders);
}

const CString* PhotowellModeItemCDLabelSortLC::KeyOf(PhotowellModeItem* const& item)
{
    return &GetStoredFolderModeKey(item != nullptr ? item->GetAlbumItem() : nullptr, FolderModeGroupLabels);
}

BOOL FolderModeSectionSortLC::IsLess(FolderModeSection* const& a, FolderModeSection* const& b)
{
    return CompareFolderKeys(a->GetPath(), b->GetPath(), m_ignoreCase) < 0;
}

// Together with IsGreater this defines a match: an element that is neither less nor greater than
// the key.
BOOL FolderModeSectionSearchLC::IsLess(FolderModeSection* const& element)
{
    return CompareFolderKeys(element->GetPath(), m_key, m_ignoreCase) < 0;
}

BOOL FolderModeSectionSearchLC::IsGreater(FolderModeSection* const& element)
{
    return CompareFolderKeys(element->GetPath(), m_key, m_ignoreCase) > 0;
}

BOOL AlbumItemFolderTreeItemSortLC::IsLess(AlbumItemFolderTreeItem* const& a, AlbumItemFolderTreeItem* const& b)
{
    return CompareFolderKeys(a->GetPath(), b->GetPath(), m_ignoreCase) < 0;
}

BOOL AlbumItemFolderTreeItemSearchLC::IsLess(AlbumItemFolderTreeItem* const& element)
{
    return CompareFolderKeys(element->GetPath(), m_key, m_ignoreCase) < 0;
}

BOOL AlbumItemFolderTreeItemSearchLC::IsGreater(AlbumItemFolderTreeItem* const& element)
{
    return CompareFolderKeys(element->GetPath(), m_key, m_ignoreCase) > 0;
}
