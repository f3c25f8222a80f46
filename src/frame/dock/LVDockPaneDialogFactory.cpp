// Which dialog fills which pane of the docking column.
#include "src/frame/dock/LVDockFarm.h"

#include "src/frame/dock/LVDockDiaryDlg.h"
#include "src/frame/dock/LVDockEventsDlg.h"
#include "src/frame/dock/LVDockFolderTreeDlg.h"
#include "src/frame/dock/LVDockModeDlg.h"
#include "src/frame/dock/LVDockTagDlg.h"
#include "src/frame/dock/LVDockTimelineDateDlg.h"

// Every call makes a new dialog and leaves it to the caller, so asking twice for pane 272 gives
// two tag dialogs. An id without a case, such as 300, gives null, which the caller must test for.
LVDockDialogBase* LVDockFarm::CreatePaneDialog(UINT paneId)
{
    switch (paneId) {
    case DockPaneId::Photos:
        return new LVDockModeDlg;
    case DockPaneId::Tags:
        return new LVDockTagDlg;
    case DockPaneId::Folders:
        return new LVDockFolderTreeDlg;
    case DockPaneId::Timeline:
        return new LVDockTimelineDateDlg;
    case DockPaneId::Diary:
        return new LVDockDiaryDlg;
    case DockPaneId::Events:
        return new LVDockEventsDlg;
    default:
        return nullptr;
    }
}
