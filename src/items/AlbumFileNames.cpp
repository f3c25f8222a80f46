#include "src/items/AlbumFileNames.h"

#include "src/base/StringAndGuidSort.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

AlbumFileNames::AlbumFileNames(const CPtrArray& albumItems)
{
    m_names.reserve(static_cast<size_t>(albumItems.GetSize()));
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(albumItems[i]);
        if (item != nullptr && item->GetStatus() != nullptr)
            m_names.push_back(item->GetStatus()->GetFileName(FALSE));
    }
    CStringVectorSort().Sort(TRUE, m_names);
}

AlbumFileNames AlbumFileNames::OfAlbum()
{
    CPtrArray items;
    if (g_pAlbumDoc != nullptr) {
        AlbumItem** entries = g_pAlbumDoc->GetItemData();
        for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
            items.Add(entries[i]);
    }
    return AlbumFileNames(items);
}

BOOL AlbumFileNames::IsUsedByAlbum(const CString& path) const
{
    int index = -1;
    return CStringVectorSearch(path).Search(TRUE, m_names, index);
}
