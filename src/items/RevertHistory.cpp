/*
 * Keeps an ordered list of non-empty file paths, one counted record each, and stores it in an
 * archive as a plain string array. Adding, inserting, copying and loading all pass through
 * RevertItem::SetPath, which turns away an empty path and, when asked, one whose file is missing.
 * Lookups stop at the first exact match, so of two records with the same path only the earlier is
 * found or removed.
 */
#include "src/items/RevertHistory.h"

#include "platform/archive/Archive.h"
#include "platform/core/FileSystem.h"

namespace {

bool PathIsValid(const CString& path, BOOL checkExists)
{
    return !path.IsEmpty() && (!checkExists || PathFileExists(path));
}

} // namespace

BOOL RevertItem::SetPath(const CString& path, BOOL checkExists)
{
    // A refused path leaves the old one in place.
    if (!PathIsValid(path, checkExists))
        return FALSE;
    m_path = path;
    return TRUE;
}

BOOL RevertItem::IsValidPath(BOOL checkExists) const { return PathIsValid(m_path, checkExists); }

RevertHistory::RevertHistory(const RevertHistory& other) { *this = other; }

// Each history keeps its own records, so editing a copy leaves the original alone.
RevertHistory& RevertHistory::operator=(const RevertHistory& other)
{
    // Without this check, assigning a history to itself would clear the list before it is copied.
    if (this == &other)
        return *this;
    m_items.clear();
    for (const auto& item : other.m_items) {
        Kernel::CPtr<RevertItem> copy(new RevertItem);
        // The file is not checked, so a record whose file has gone is copied too.
        copy->SetPath(item->GetPath(), FALSE);
        m_items.push_back(copy);
    }
    return *this;
}

Kernel::CPtr<RevertItem> RevertHistory::GetRevertItem(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}

BOOL RevertHistory::AddPath(const CString& path, BOOL checkExists)
{
    Kernel::CPtr<RevertItem> item(new RevertItem);
    if (!item->SetPath(path, checkExists))
        return FALSE;
    m_items.push_back(item);
    return TRUE;
}

BOOL RevertHistory::InsertPath(int index, const CString& path)
{
    Kernel::CPtr<RevertItem> item(new RevertItem);
    if (!item->SetPath(path, FALSE))
        return FALSE;
    // A negative index also means the end: with three records, -1 and 7 both become 3, while 1
    // inserts before the second.
    const int at = index < 0 || index > GetCount() ? GetCount() : index;
    m_items.insert(m_items.begin() + at, item);
    return TRUE;
}

int RevertHistory::IndexOf(const CString& path) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[static_cast<std::size_t>(i)]->GetPath() == path)
            return i;
    return -1;
}

Kernel::CPtr<RevertItem> RevertHistory::FindRevertItem(const CString& path) const
{
    for (const auto& item : m_items)
        if (item->GetPath() == path)
            return item;
    return nullptr;
}

BOOL RevertHistory::RemovePath(const CString& path)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if ((*it)->GetPath() == path) {
            // Erasing invalidates the iterator, so the loop must end here.
            m_items.erase(it);
            return TRUE;
        }
    return FALSE;
}

// The paths in order; empty ones in a damaged record are dropped.
void RevertHistory::Serialize(CArchive& ar)
{
    CStringArray paths;
    if (ar.IsStoring()) {
        for (const auto& item : m_items)
            paths.Add(item->GetPath());
        paths.Serialize(ar);
        return;
    }
    paths.Serialize(ar);
    // The old records go only after the array has been read, and those loaded replace them.
    m_items.clear();
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        AddPath(paths[i], FALSE);
}
