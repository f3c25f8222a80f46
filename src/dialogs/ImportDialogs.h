#pragma once
// The import report and the attached-tags dialog, installed as the runners an add shows them through.
#include "src/import/ImportDialogRunners.h"

class CWnd;

void RunImportReportDialog(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                           const DuplicateItemAddArray& duplicates);
BOOL RunAttachedTagsDialog(const ItemKeywordLists& keywords, BOOL ask, ImportTagMapping& mapping);
// Called once at start-up.
void InstallImportDialogs();
// Gives the dialog the program's icon as its big and small icon.
void SetProgramIcon(CWnd& dialog);
// The range of a dialog's spin control.
void SetSpinRange(CWnd& dialog, int spinId, int low, int high);
