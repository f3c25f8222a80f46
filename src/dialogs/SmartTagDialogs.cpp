/*
 * Picks the settings dialog by the smart tag's runtime type, runs it modally and hands back the
 * command it built along with its in-use flag. InstallSmartTagDialogs registers that function as
 * the tags' callback.
 */
#include "src/dialogs/SmartTagDialogs.h"

#include "src/dialogs/SmartImportSessionTagDlg.h"
#include "src/dialogs/SmartRatingTagDlg.h"
#include "src/dialogs/SmartTextTagDlg.h"
#include "src/document/Cmd.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartRatingTag.h"
#include "src/tags/SmartTextTag.h"

namespace {

template <class Dialog, class Tag>
void RunDialog(Tag* tag, Cmd*& command, BOOL& accepted)
{
    Dialog dialog(tag);
    dialog.DoModal();
    command = dialog.GetCommand();
    // GetCommand adds no reference, and the dialog's own may end with it, so the caller's is taken
    // here.
    if (command)
        command->AddRef();
    accepted = dialog.IsInUse();
}

} // namespace

void RunSmartTagSettingsDialog(SmartTag& tag, Cmd*& command, BOOL& accepted)
{
    // A tag of another type keeps these values.
    command = nullptr;
    accepted = FALSE;
    if (auto* rating = dynamic_cast<SmartRatingTag*>(&tag))
        RunDialog<SmartRatingTagDlg>(rating, command, accepted);
    else if (auto* text = dynamic_cast<SmartTextTag*>(&tag))
        RunDialog<SmartTextTagDlg>(text, command, accepted);
    else if (auto* history = dynamic_cast<SmartImportSessionTag*>(&tag))
        RunDialog<SmartImportSessionTagDlg>(history, command, accepted);
}

void InstallSmartTagDialogs()
{
    SetSmartTagSettingsDialog(RunSmartTagSettingsDialog);
}
