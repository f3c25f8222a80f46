#pragma once
// DZCExportCommand: the developer menu's Deep Zoom commands as the main frame runs them. The
// export writes the active photowell's selected photos, in display order and read-locked while
// it runs, into a folder the user picks; the viewport command checks the viewport computation.
#include "platform/core/WinTypes.h"

class CWnd;

class DZCExportCommand {
public:
    // Runs command ID_DEBUG_DZC_OUTPUT or ID_DEBUG_DZC_VIEWPORT; others do nothing.
    static void Run(UINT command, CWnd* owner);

private:
    static void ExportSelection(CWnd* owner);
    static void ComputeFixedViewports();
};
