/*
 * Passes an add's report and its keyword lists to the installed runners, and works out the tag
 * mapping itself when no tag runner is installed. That default looks keywords up twice, before and
 * after creating the missing tags, so old and new tags end up in one mapping.
 */
#include "src/import/ImportDialogRunners.h"

#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/import/KeywordTags.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"

namespace {

ImportReportRunner g_reportRunner = nullptr;
AttachedTagsRunner g_tagsRunner = nullptr;


// The confirmed defaults: a keyword without a regular tag of its name gets a new top-level tag.
BOOL ApplyDefaultTagMapping(const ItemKeywordLists& lists, ImportTagMapping& mapping)
{
    const std::vector<CString> keywords = DistinctKeywords(lists);
    const CPtrArray before = AllAlbumTags();
    CmdSession* created = nullptr;
    for (const CString& keyword : keywords) {
        if (FindRegularTag(before, keyword))
            continue;
        // Made at the first missing tag, so createSession stays null when every keyword already
        // has one. The added reference passes to the caller through the mapping.
        if (!created) {
            created = new CmdSession(IDS_ADD_ITEM_TAG);
            created->AddRef();
        }
        created->Add(new CmdItemTagAdd(IDS_ADD_ITEM_TAG, TRUE, nullptr, keyword, {}), TRUE);
    }
    // Has to run before the tags are listed again, or the new ones would not be found. With
    // "Beach" present and "Paris" missing, one command runs and both keywords are mapped.
    if (created)
        created->Do();
    const CPtrArray tags = AllAlbumTags();
    for (const CString& keyword : keywords)
        if (AlbumItemTag* tag = FindRegularTag(tags, keyword)) {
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
