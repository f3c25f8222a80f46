#pragma once
// The import report and the attached-tags dialog, installed as the runners an add shows them through.
#include "src/import/ImportDialogRunners.h"

void RunImportReportDialog(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                           const DuplicateItemAddArray& duplicates);
BOOL RunAttachedTagsDialog(const ItemKeywordLists& keywords, BOOL ask, ImportTagMapping& mapping);
// Called once at start-up.
void InstallImportDialogs();
