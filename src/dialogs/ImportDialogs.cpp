/*
 * Runs the import report and the attached-tags dialog modally and registers them, together with
 * the USB thumbnail and CD import dialogs, as the functions the import code calls.
 */
#include "src/dialogs/ImportDialogs.h"

#include "platform/uihost/controls/ListControls.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/CDImportDlg.h"
#include "src/dialogs/ConfigureMetaDataTagDlg.h"
#include "src/dialogs/ImportReportDlg.h"
#include "src/dialogs/USBThumbnailDlg.h"
#include "src/import/FolderImport.h"
#include "src/document/Cmd.h"

namespace {


} // namespace

void RunImportReportDialog(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                           const DuplicateItemAddArray& duplicates)
{
    ImportReportDlg dialog(info, items, failed, duplicates);
    dialog.DoModal();
}

BOOL RunAttachedTagsDialog(const ItemKeywordLists& keywords, BOOL ask, ImportTagMapping& mapping)
{
    // Cleared first, so a cancelled dialog leaves the caller an empty mapping and not one from an
    // earlier run.
    mapping = ImportTagMapping();
    ConfigureMetaDataTagDlg dialog(keywords, ask);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetTagMapping(mapping.keywords, mapping.tags);
    mapping.createSession = dialog.GetTagCreateSession();
    // The mapping takes a reference of its own here, before the dialog goes out of scope.
    if (mapping.createSession)
        mapping.createSession->AddRef();
    return TRUE;
}

void InstallImportDialogs()
{
    SetImportReportRunner(RunImportReportDialog);
    SetAttachedTagsRunner(RunAttachedTagsDialog);
    SetThumbnailChoiceDialog(RunUSBThumbnailDialog);
    SetCDImportDialog(RunCDImportDialog);
}

void SetSpinRange(CWnd& dialog, int spinId, int low, int high)
{
    // A missing control is passed over without an error.
    if (CWnd* spin = dialog.GetDlgItem(spinId))
        spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(low), high);
}
