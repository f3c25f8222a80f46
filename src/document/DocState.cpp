/*
 * Keeps a sorted list of heap-allocated path strings, built once from the open album's items, and
 * answers membership by binary search. Stored paths and the path asked about both pass through
 * ComparableForm, so they match only in that one spelling. The list owns its strings, and copies
 * duplicate them.
 */
#include "src/document/DocState.h"

#include "src/base/AppHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

#include <algorithm>

namespace {
bool Less(const CString* a, const CString* b)
{
    return a->Compare(*b) < 0;
}
} // namespace

DocState::DocState()
{
    if (!IsMainThread() || !g_pAlbumDoc)
        return;
    const int n = g_pAlbumDoc->GetItemCount();
    AlbumItem* const* items = g_pAlbumDoc->GetItemData();
    for (int i = 0; i < n; ++i) {
        // An item without a status names no file.
        if (const AlbumItemStatus* status = items[i]->GetStatus())
            m_paths.Add(new CString(ComparableForm(status->GetFileName(FALSE))));
    }
    // ContainsPath searches with this same Less, so any path added later without a new sort would
    // break its lookups.
    std::sort(m_paths.GetData(), m_paths.GetData() + m_paths.GetSize(), Less);
}

DocState::DocState(const DocState& other)
{
    CopyFrom(other);
}

DocState::~DocState()
{
    Clear();
}

void DocState::Clear()
{
    for (INT_PTR i = 0; i < m_paths.GetSize(); ++i)
        delete m_paths[i];
    m_paths.RemoveAll();
}

void DocState::CopyFrom(const DocState& other)
{
    // Without this test a self-copy would delete its own strings in Clear before reading them.
    if (&other == this)
        return;
    Clear();
    // The source is already sorted, so copying in order keeps the list searchable.
    for (INT_PTR i = 0; i < other.m_paths.GetSize(); ++i)
        m_paths.Add(new CString(*other.m_paths[i]));
}

CString DocState::ComparableForm(const CString& path)
{
    CString form = GetLongPathNameNormalised(path);
    if (form.IsEmpty())
        form = NormaliseLongPath(path);
    form.MakeLower();
    return form;
}

BOOL DocState::ContainsPath(const CString& path) const
{
    const CString wanted = ComparableForm(path);
    if (wanted.IsEmpty())
        return FALSE;
    const CString* const* begin = m_paths.GetData();
    const CString* const* end = begin + m_paths.GetSize();
    return std::binary_search(begin, end, &wanted, Less) ? TRUE : FALSE;
}
