#pragma once
// The import report and the attached-tags dialog, installed as the runners an add shows them through.
#include "src/controls/ProgramIcon.h"
#include "src/import/ImportDialogRunners.h"

class CWnd;

void RunImportReportDialog(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                           const DuplicateItemAddArray& duplicates);
BOOL RunAttachedTagsDialog(const ItemKeywordLists& keywords, BOOL ask, ImportTagMapping& mapping);
// Called once at start-up.
void InstallImportDialogs();
// The range of a dialog's spin control.
void SetSpinRange(CWnd& dialog, int spinId, int low, int high);
