/*
 * Shows the dialog if it is still hidden, saves its window, prints the outcome and destroys the
 * window whether or not the save worked.
 */
#include "tools/screenshots/DialogShot.h"

#include <cstdio>
#include <string>

#include "platform/ui/Wnd.h"
#include "platform/uihost/host/QtHost.h"

bool SaveDialogShot(CWnd& dialog, const std::filesystem::path& folder, const char* name)
{
    if (!dialog.IsWindowVisible())
        dialog.ShowWindow(SW_SHOWNOACTIVATE);
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(dialog.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    dialog.DestroyWindow();
    return saved;
}
