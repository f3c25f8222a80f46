#include "src/commandtargets/MovieExportName.h"

#include "platform/core/PathNames.h"
#include "src/base/StringAndGuidSort.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

MovieExportName::MovieExportName(const CPtrArray& albumItems)
{
    m_names.reserve(static_cast<size_t>(albumItems.GetSize()));
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(albumItems[i]);
        if (item != nullptr && item->GetStatus() != nullptr)
            m_names.push_back(item->GetStatus()->GetFileName(FALSE));
    }
    CStringVectorSort().Sort(TRUE, m_names);
}

BOOL MovieExportName::IsUsedByAlbum(const CString& path) const
{
    int index = -1;
    return CStringVectorSearch(path).Search(TRUE, m_names, index);
}

int MovieExportName::FormatOf(BOOL mpgExport, int filterIndex)
{
    return mpgExport && filterIndex == 1 ? MpegFormat : WindowsMediaFormat;
}

CString MovieExportName::WithExtension(const CString& path, int format)
{
    if (!PathExtension(path).IsEmpty())
        return path;
    return path + (format == MpegFormat ? u".mpg" : u".wmv");
}
