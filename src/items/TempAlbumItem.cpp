/*
 * Ties a temporary copy of a file to its album item and carries file times from the originals to
 * the copies. Init fills the object once, and the destructor has the item clear its link.
 */
#include "src/items/TempAlbumItem.h"

#include "src/base/FileHelpers.h"
#include "src/items/AlbumItem.h"

TempAlbumItem::~TempAlbumItem()
{
    // The item is held by a plain pointer, so it must still exist when the copy is destroyed.
    if (m_item)
        m_item->ClearLink(this);
}

BOOL TempAlbumItem::Init(AlbumItem* item, const CString& copyPath,
                         const std::vector<std::pair<CString, CString>>& pairs, DWORD value, BOOL applyTimes)
{
    if (m_item || !item)
        return FALSE;
    m_item = item;
    m_copyPath = copyPath;
    m_pairs = pairs;
    m_value = value;
    if (const AlbumItemStatus* status = item->GetStatus())
        m_itemPath = status->GetFileName(FALSE);
    // The result is not passed on: Init succeeds even when some times could not be set.
    if (applyTimes)
        ApplyFileTimes();
    return TRUE;
}

BOOL TempAlbumItem::ApplyFileTimes() const
{
    BOOL done = TRUE;
    if (const AlbumItemStatus* status = m_item ? m_item->GetStatus() : nullptr)
        done = status->ApplyFileTimes(m_copyPath, 2) && done;
    // The call stands before the &&, so a failed pair does not stop the later ones.
    for (const auto& [source, copy] : m_pairs)
        done = CopyFileTimes(source, copy, 2) && done;
    return done;
}

std::pair<CString, CString> TempAlbumItem::GetPair(int index) const
{
    if (index < 0 || index >= GetPairCount())
        return {};
    return m_pairs[static_cast<std::size_t>(index)];
}
