/*
 * Gives a dialog the main frame's icon in both sizes; when the icon cannot be loaded, the dialog
 * keeps what it has.
 */
#include "src/controls/ProgramIcon.h"

#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Icons.h"
#include "resources/ResourceIds.h"

void SetProgramIcon(CWnd& dialog)
{
    if (HICON icon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME))) {
        dialog.SetIcon(icon, TRUE);
        dialog.SetIcon(icon, FALSE);
    }
}
