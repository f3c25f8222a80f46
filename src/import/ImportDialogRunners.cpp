#include "src/import/ImportDialogRunners.h"

#include "src/document/Cmd.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumRecordHost.h"
#include "src/tags/CmdItemTag.h"

#include <algorithm>

namespace {

ImportReportRunner g_reportRunner = nullptr;
AttachedTagsRunner g_tagsRunner = nullptr;

constexpr UINT IDS_ADD_ITEM_TAG = 112;

// The first regular tag of exactly that name, depth first; null when none.
AlbumItemTag* FindRegularTag(const CString& name)
{
    AlbumRecordHost* host = GetAlbumRecordHost();
    if (!host)
        return nullptr;
    CPtrArray tags;
    host->GetAllTags(tags);
    for (void* entry : tags) {
        auto* tag = static_cast<AlbumItemTag*>(entry);
        if (!tag->IsSmart() && !tag->IsUnassigned() && tag->GetName() == name)
            return tag;
    }
    return nullptr;
}

// The distinct keywords of all lists, in ascending case-sensitive order.
std::vector<CString> DistinctKeywords(const ItemKeywordLists& lists)
{
    std::vector<CString> keywords;
    for (const CStringArray& list : lists)
        for (const CString& keyword : list)
            keywords.push_back(keyword);
    std::sort(keywords.begin(), keywords.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    return keywords;
}

// The confirmed defaults: a keyword without a regular tag of its name gets a new top-level tag.
BOOL ApplyDefaultTagMapping(const ItemKeywordLists& lists, ImportTagMapping& mapping)
{
    const std::vector<CString> keywords = DistinctKeywords(lists);
    CmdSession* created = nullptr;
    for (const CString& keyword : keywords) {
        if (FindRegularTag(keyword))
            continue;
        if (!created) {
            created = new CmdSession(IDS_ADD_ITEM_TAG);
            created->AddRef();
        }
        created->Add(new CmdItemTagAdd(IDS_ADD_ITEM_TAG, TRUE, nullptr, keyword, {}), TRUE);
    }
    if (created)
        created->Do();
    for (const CString& keyword : keywords)
        if (AlbumItemTag* tag = FindRegularTag(keyword)) {
            mapping.keywords.Add(keyword);
            mapping.tags.Add(tag);
        }
    mapping.createSession = created;
    return TRUE;
}

} // namespace

void SetImportReportRunner(ImportReportRunner runner)
{
    g_reportRunner = runner;
}

void SetAttachedTagsRunner(AttachedTagsRunner runner)
{
    g_tagsRunner = runner;
}

void RunImportReport(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                     const DuplicateItemAddArray& duplicates)
{
    if (g_reportRunner)
        g_reportRunner(info, items, failed, duplicates);
}

BOOL RunAttachedTags(const ItemKeywordLists& keywords, BOOL ask, ImportTagMapping& mapping)
{
    mapping = ImportTagMapping();
    if (g_tagsRunner)
        return g_tagsRunner(keywords, ask, mapping);
    return ApplyDefaultTagMapping(keywords, mapping);
}
