/*
 * Keeps the rows of a folder tree, their parent and child links, and the sorted lists used to look
 * up rows and photo sections. Init ties a row to its folder and hangs it under a parent, and a row
 * deletes its children when it is cleared. Children are put in path order only when an index is
 * asked for, so adding many rows costs one sort. The container orders rows by folder address
 * instead and doesn't own them. Photo counts come from sections matched to folders by path, summed
 * over sub-folders and remembered per folder.
 */
#include "src/frame/trees/FolderTreeCtrlItem.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "src/archive/PathHelpers.h"
#include "src/views/trees/TreeRowParts.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderModeSection.h"

namespace {

const CString& PathOf(const FolderTreeCtrlItem* row)
{
    static const CString none;
    return row->GetFolder() != nullptr ? row->GetFolder()->GetPath() : none;
}

const CString& SectionPath(FolderModeSection* section)
{
    static const CString none;
    return section->GetFolder() != nullptr ? section->GetFolder()->GetPath() : none;
}

} // namespace

void FolderTreeCtrlItem::Init(FolderTreeCtrl* owner, FolderTreeCtrlItem* parent, AlbumItemFolderTreeItem* folder)
{
    m_owner = owner;
    m_folder = folder;
    // AddChild ignores a child whose parent is already that row, so the link must be null before
    // it is called.
    m_parent = nullptr;
    if (parent != nullptr)
        parent->AddChild(this);
    MeasureName();
}

void FolderTreeCtrlItem::Clear()
{
    // Deleting a child runs its own Clear, which calls RemoveChild on this row; that shortens
    // m_children, so front() is a new child on each turn and the loop ends.
    while (!m_children.empty())
        delete m_children.front();
    m_children.clear();
    // The row leaves its parent while m_folder is still set, because RemoveChild may sort the
    // siblings by folder path.
    if (m_parent != nullptr)
        m_parent->RemoveChild(this);
    m_owner = nullptr;
    m_folder = nullptr;
    m_childrenUnsorted = TRUE;
}

void FolderTreeCtrlItem::MeasureName()
{
    if (m_folder == nullptr)
        return;
    CString text = m_folder->GetDisplayName().IsEmpty() ? m_folder->GetPath() : m_folder->GetDisplayName();
    text.Trim();
    text = RemoveTrailingBackslash(text);
    // For the text photos/2019 the slash is at 6 and the length is 11, so the name becomes 2019. A
    // text that ends in the slash has nothing after it and is kept whole.
    const int slash = text.ReverseFind(u'/');
    if (slash >= 0 && slash + 1 < text.GetLength())
        text = text.Mid(slash + 1);
    m_name = text;
    m_nameExtent = TreeRowParts::MeasureLabel(m_name);
}

CString FolderTreeCtrlItem::GetFolderPath() const
{
    CString path = PathOf(this);
    path.Trim();
    return RemoveTrailingBackslash(path);
}

void FolderTreeCtrlItem::SortChildren()
{
    // AddChild and Clear set the flag; removing a child leaves the rest in order, so it needs no
    // new sort.
    if (!m_childrenUnsorted)
        return;
    FolderTreeCtrlItemSortLC sort;
    sort.Sort(TRUE, m_children.data(), static_cast<int>(m_children.size()));
    m_childrenUnsorted = FALSE;
}

FolderTreeCtrlItem* FolderTreeCtrlItem::GetChild(int index)
{
    SortChildren();
    return index >= 0 && index < GetChildCount() ? m_children[static_cast<size_t>(index)] : nullptr;
}

int FolderTreeCtrlItem::FindChild(FolderTreeCtrlItem* child)
{
    // Sorting first makes the index returned agree with the one GetChild takes.
    SortChildren();
    const auto at = std::find(m_children.begin(), m_children.end(), child);
    return at == m_children.end() ? -1 : static_cast<int>(at - m_children.begin());
}

void FolderTreeCtrlItem::AddChild(FolderTreeCtrlItem* child)
{
    if (child == nullptr || child->m_parent == this)
        return;
    // Only the new list changes here: a child that hangs under another row must be removed from
    // that row first.
    child->SetParent(this);
    m_children.push_back(child);
    m_childrenUnsorted = TRUE;
}

void FolderTreeCtrlItem::RemoveChild(FolderTreeCtrlItem* child)
{
    const int index = FindChild(child);
    if (index < 0)
        return;
    m_children.erase(m_children.begin() + index);
    child->SetParent(nullptr);
    // A row left without children counts as collapsed. The removed child isn't deleted here; it
    // passes to the caller.
    if (m_children.empty())
        m_expanded = FALSE;
}

void FolderTreeCtrlItem::RemoveAllChildren()
{
    // Unlike Clear this only cuts the links, so the rows live on and must be owned elsewhere.
    for (FolderTreeCtrlItem* child : m_children)
        child->SetParent(nullptr);
    m_children.clear();
    m_expanded = FALSE;
}

FolderTreeCtrlItem* FolderTreeCtrlItem::GetRoot()
{
    FolderTreeCtrlItem* row = this;
    while (row->m_parent != nullptr)
        row = row->m_parent;
    return row;
}

int FolderTreeCtrlItem::GetDepth() const
{
    int depth = 0;
    for (const FolderTreeCtrlItem* row = m_parent; row != nullptr; row = row->m_parent)
        ++depth;
    return depth;
}

BOOL FolderTreeCtrlItem::IsShown() const
{
    for (const FolderTreeCtrlItem* row = m_parent; row != nullptr; row = row->m_parent)
        if (!row->m_expanded)
            return FALSE;
    return TRUE;
}

BOOL FolderTreeCtrlItem::IsDescendantOf(const FolderTreeCtrlItem* ancestor) const
{
    for (const FolderTreeCtrlItem* row = m_parent; row != nullptr; row = row->m_parent)
        if (row == ancestor)
            return TRUE;
    return FALSE;
}

void FolderTreeCtrlItem::CollectDescendants(std::vector<FolderTreeCtrlItem*>& out)
{
    // A child comes before its own descendants, siblings in path order, and this row itself isn't
    // added.
    for (int i = 0; i < GetChildCount(); ++i) {
        FolderTreeCtrlItem* child = GetChild(i);
        out.push_back(child);
        child->CollectDescendants(out);
    }
}

BOOL FolderTreeCtrlItem::HasExpander(BOOL useCache) const
{
    if (useCache && m_expanderCacheOn)
        return m_expanderCached;
    if (m_folder == nullptr)
        return FALSE;
    int special = -1;
    const BOOL plain = !m_folder->GetSpecialFolder(special) && m_folder->GetKind() == AlbumItemFolderTreeItem::DiskFolder;
    // A folder that is not yet listed, or is still being listed, may turn out to have sub-folders,
    // so a plain disk folder shows the glyph without any child rows. Other folders are judged by
    // their rows alone.
    const BOOL maybeMore = !m_folder->IsListed() || m_folder->IsListing();
    const BOOL has = plain ? (maybeMore || !m_children.empty()) : !m_children.empty();
    return has && !m_expanded;
}

void FolderTreeCtrlItem::SetExpanderCache(BOOL on)
{
    // FALSE forces a fresh answer, as a cache that is already on would only return its old value.
    if (on)
        m_expanderCached = HasExpander(FALSE);
    m_expanderCacheOn = on;
}

FolderTreeCtrlItem* FolderTreeCtrlItemContainer::Find(AlbumItemFolderTreeItem* folder)
{
    FolderTreeCtrlItemFolderPtrSearch search;
    int index = -1;
    // The search relies on Add keeping m_items in order of folder address.
    if (!search.Find(TRUE, m_items.data(), folder, static_cast<int>(m_items.size()), &index))
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

BOOL FolderTreeCtrlItemContainer::Holds(const FolderTreeCtrlItem* item) const
{
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end() ? TRUE : FALSE;
}

void FolderTreeCtrlItemContainer::Add(FolderTreeCtrlItem* item, BOOL recursive)
{
    if (item == nullptr || item->GetFolder() == nullptr)
        return;
    FolderTreeCtrlItemFolderPtrInsersionSearch search;
    int index = 0;
    const int count = static_cast<int>(m_items.size());
    search.Find(TRUE, m_items.data(), item->GetFolder(), count, &index);
    BOOL present = FALSE;
    // The insertion index can lie on either side of an equal folder, so both neighbours are
    // checked too. A folder that already has a row gets no second one, but its child rows are
    // still visited.
    for (int at : {index - 1, index, index + 1})
        if (at >= 0 && at < count && m_items[static_cast<size_t>(at)]->GetFolder() == item->GetFolder())
            present = TRUE;
    if (!present)
        m_items.insert(m_items.begin() + index, item);
    if (recursive)
        for (int i = 0; i < item->GetChildCount(); ++i)
            Add(item->GetChild(i), TRUE);
}

void FolderTreeCtrlItemContainer::Remove(FolderTreeCtrlItem* item, BOOL recursive)
{
    // A cleared row has no folder and is passed over here, so a row must be removed before it is
    // cleared.
    if (item == nullptr || item->GetFolder() == nullptr)
        return;
    FolderTreeCtrlItemFolderPtrSearch search;
    int index = -1;
    if (search.Find(TRUE, m_items.data(), item->GetFolder(), static_cast<int>(m_items.size()), &index))
        m_items.erase(m_items.begin() + index);
    if (recursive)
        for (int i = 0; i < item->GetChildCount(); ++i)
            Remove(item->GetChild(i), TRUE);
}

BOOL FolderTreeCtrlItemSortLC::IsLess(FolderTreeCtrlItem* const* a, FolderTreeCtrlItem* const* b)
{
    return PathOf(*a).Str() < PathOf(*b).Str() ? TRUE : FALSE;
}

BOOL FolderTreeCtrlItemSortLC::IsGreater(FolderTreeCtrlItem* const* a, FolderTreeCtrlItem* const* b)
{
    return PathOf(*b).Str() < PathOf(*a).Str() ? TRUE : FALSE;
}

BOOL FolderTreeCtrlItemFolderPtrSearch::IsLess(FolderTreeCtrlItem* const* element,
                                               const AlbumItemFolderTreeItem* const& key)
{
    // std::less orders unrelated pointers consistently, which the built-in operator does not
    // promise. The insertion search must use the same order as this one.
    return std::less<const void*>()((*element)->GetFolder(), key) ? TRUE : FALSE;
}

BOOL FolderTreeCtrlItemFolderPtrSearch::IsGreater(FolderTreeCtrlItem* const* element,
                                                  const AlbumItemFolderTreeItem* const& key)
{
    return std::less<const void*>()(key, (*element)->GetFolder()) ? TRUE : FALSE;
}

BOOL FolderTreeCtrlItemFolderPtrInsersionSearch::IsLess(FolderTreeCtrlItem* const* element,
                                                        const AlbumItemFolderTreeItem* const& key)
{
    return std::less<const void*>()((*element)->GetFolder(), key) ? TRUE : FALSE;
}

BOOL FolderTreeCtrlItemFolderPtrInsersionSearch::IsGreater(FolderTreeCtrlItem* const* element,
                                                           const AlbumItemFolderTreeItem* const& key)
{
    return std::less<const void*>()(key, (*element)->GetFolder()) ? TRUE : FALSE;
}

BOOL FolderModeSectionFolderPathSortLC::IsLess(FolderModeSection* const* a, FolderModeSection* const* b)
{
    return SectionPath(*a).Str() < SectionPath(*b).Str() ? TRUE : FALSE;
}

BOOL FolderModeSectionFolderPathSortLC::IsGreater(FolderModeSection* const* a, FolderModeSection* const* b)
{
    return SectionPath(*b).Str() < SectionPath(*a).Str() ? TRUE : FALSE;
}

BOOL FolderModeSectionFolderPathSearchLC::IsLess(FolderModeSection* const* element, const CString& key)
{
    return SectionPath(*element).Str() < key.Str() ? TRUE : FALSE;
}

BOOL FolderModeSectionFolderPathSearchLC::IsGreater(FolderModeSection* const* element, const CString& key)
{
    return key.Str() < SectionPath(*element).Str() ? TRUE : FALSE;
}

FolderTreeCtrlItemPhotoInfo::FolderTreeCtrlItemPhotoInfo(FolderMode* mode) : m_mode(mode)
{
    if (m_mode == nullptr)
        return;
    // Only folder sections count: labels and projects have no folder of their own on disk.
    for (FolderModeSection* section : m_mode->GetAllSections())
        if (section->GetFolder() != nullptr && section->GetFolder()->GetKind() == AlbumItemFolderTreeItem::DiskFolder)
            m_sections.push_back(section);
    // CountFolderItems searches these sections by path, so they must be in path order.
    FolderModeSectionFolderPathSortLC sort;
    sort.Sort(TRUE, m_sections.data(), static_cast<int>(m_sections.size()));
}

void FolderTreeCtrlItemPhotoInfo::GetCounts(AlbumItemFolderTreeItem* folder, BOOL populate, int& count, int& total)
{
    count = total = 0;
    if (folder == nullptr)
        return;
    CountFolderItems(folder, count, populate);
    AlbumItemFolderTreeItem* parent = folder->GetParent();
    // A folder counts as top-level when it has no parent or its parent has none.
    if (parent == nullptr || parent->GetParent() == nullptr)
        total = m_mode != nullptr ? m_mode->GetItemCount() : 0;
    else
        CountFolderItems(parent, total, populate);
}

void FolderTreeCtrlItemPhotoInfo::CountFolderItems(AlbumItemFolderTreeItem* folder, int& accumulator, BOOL populate)
{
    if (folder == nullptr || folder->GetKind() != AlbumItemFolderTreeItem::DiskFolder || m_mode == nullptr)
        return;
    // The cache is keyed by folder alone and ignores populate, so the first call for a folder
    // settles its count for this object's life.
    const auto cached = m_counts.find(folder);
    if (cached != m_counts.end()) {
        accumulator += cached->second;
        return;
    }
    int direct = 0;
    FolderModeSectionFolderPathSearchLC search;
    int index = -1;
    if (search.Find(TRUE, m_sections.data(), folder->GetPath(), static_cast<int>(m_sections.size()), &index))
        direct = m_sections[static_cast<size_t>(index)]->GetCount();
    // A separate sum keeps what accumulator already held out of the cache. With 3 photos in the
    // folder itself and 2 and 5 in its sub-folders, sub is 7, and 10 is both added and cached.
    int sub = 0;
    const int children = folder->GetChildCount(populate);
    for (int i = 0; i < children; ++i)
        CountFolderItems(folder->GetChild(i, populate), sub, populate);
    accumulator += direct + sub;
    m_counts[folder] = direct + sub;
}
