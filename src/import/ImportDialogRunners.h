#pragma once
// The import report and the attached-tags dialog as an add reaches them: the dialogs live above
// the commands, so the program installs them at start-up.
#include "platform/core/Collections.h"
#include "src/import/DuplicateItemAdd.h"

#include <vector>

class Cmd;
class ImportSessionInfo;

using DuplicateItemAddArray = CArray<DuplicateItemAdd, DuplicateItemAdd>;
// One sorted, duplicate-free keyword list per new item, in item order.
using ItemKeywordLists = std::vector<CStringArray>;

// What the attached-tags dialog settled, read once it ended with OK.
struct ImportTagMapping {
    // Pairs in keyword order: tags[i] (an AlbumItemTag, no reference) is attached for keywords[i].
    CStringArray keywords;
    CPtrArray tags;
    // The compound command that already created the new tags, with one reference for the caller;
    // null when no tag was created.
    Cmd* createSession = nullptr;
};

// Shows the import report modally over the add's description, new items, failed items and duplicates.
using ImportReportRunner = void (*)(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                                    const DuplicateItemAddArray& duplicates);
// Runs the attached-tags dialog (ask FALSE: not shown, its default choices confirmed); TRUE for OK
// with the mapping filled, FALSE for Cancel with it empty.
using AttachedTagsRunner = BOOL (*)(const ItemKeywordLists& keywords, BOOL ask, ImportTagMapping& mapping);

// Called once at start-up by the dialogs; null puts back the behaviour without dialogs.
void SetImportReportRunner(ImportReportRunner runner);
void SetAttachedTagsRunner(AttachedTagsRunner runner);
// Without an installed runner: no report is shown.
void RunImportReport(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                     const DuplicateItemAddArray& duplicates);
// Without an installed runner: the dialog's defaults as if confirmed unasked (each keyword maps to
// the first regular tag of its exact name, else to a new top-level tag made for it).
BOOL RunAttachedTags(const ItemKeywordLists& keywords, BOOL ask, ImportTagMapping& mapping);
