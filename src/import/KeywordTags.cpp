/*
 * Gathers keywords and looks up the album tags that match them by name; both steps compare text
 * exactly.
 */
#include "src/import/KeywordTags.h"

#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumRecordHost.h"

#include <algorithm>

std::vector<CString> DistinctKeywords(const std::vector<CStringArray>& lists)
{
    std::vector<CString> keywords;
    for (const CStringArray& list : lists)
        for (const CString& keyword : list)
            keywords.push_back(keyword);
    // std::unique drops only neighbouring duplicates, so the sort must come first.
    std::sort(keywords.begin(), keywords.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    return keywords;
}

CPtrArray AllAlbumTags()
{
    CPtrArray tags;
    if (AlbumRecordHost* host = GetAlbumRecordHost())
        host->GetAllTags(tags);
    return tags;
}

AlbumItemTag* FindRegularTag(const CPtrArray& tags, const CString& name)
{
    // Null entries are skipped, and with several tags of one name the earliest in the array wins.
    for (void* entry : tags) {
        auto* tag = static_cast<AlbumItemTag*>(entry);
        if (tag && !tag->IsSmart() && !tag->IsUnassigned() && tag->GetName() == name)
            return tag;
    }
    return nullptr;
}
