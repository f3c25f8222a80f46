#include "src/tags/TagSession.h"

#include "src/document/AlbumSorts.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumRecordHost.h"

#include <cstring>

namespace {

BOOL IsImportSessionTag(const AlbumItemTag* tag)
{
    return std::strcmp(tag->GetRuntimeClass()->m_lpszClassName, "SmartImportSessionTag") == 0 ? TRUE : FALSE;
}

} // namespace

void TagSession::GetTagStates(int mode, CPtrArray& tags, CArray<int, int>& enabled, CArray<int, int>& second)
{
    CPtrArray all;
    if (AlbumRecordHost* host = GetAlbumRecordHost())
        host->GetAllTags(all);
    GetTagStatesOf(mode, all, tags, enabled, second);
}

void TagSession::GetTagStatesOf(int mode, const CPtrArray& input, CPtrArray& tags, CArray<int, int>& enabled,
                                CArray<int, int>& second)
{
    CPtrArray existing;
    existing.Copy(input);
    KeepExistingTags(existing);
    tags.RemoveAll();
    enabled.RemoveAll();
    for (void* entry : existing) {
        auto* tag = static_cast<AlbumItemTag*>(entry);
        int state = 0;
        switch (mode) {
        case EnableAll:
            state = 1;
            break;
        case DisableAll:
            state = 0;
            break;
        case ImportSessionOnly:
            state = IsImportSessionTag(tag) ? 1 : 0;
            break;
        case DisableSmart:
            if (!tag->IsSmart())
                continue;
            state = 0;
            break;
        default:
            continue;
        }
        tags.Add(tag);
        enabled.Add(state);
        second.Add(0);
    }
}

void TagSession::KeepExistingTags(CPtrArray& tags)
{
    CPtrArray all;
    if (AlbumRecordHost* host = GetAlbumRecordHost())
        host->GetAllTags(all);
    auto** data = reinterpret_cast<AlbumItemTag**>(all.GetData());
    const int count = static_cast<int>(all.GetSize());
    AlbumItemTagPtrSort sort;
    sort.Sort(TRUE, data, count);
    AlbumItemTagPtrSearch search;
    for (INT_PTR i = tags.GetSize() - 1; i >= 0; --i) {
        int index = -1;
        if (!search.Find(TRUE, data, static_cast<AlbumItemTag*>(tags[i]), count, &index))
            tags.RemoveAt(i);
    }
}
