// Which dialog fills which pane of the docking column.
#include "src/frame/dock/LVDockFarm.h"

#include "src/frame/dock/LVDockFolderTreeDlg.h"
#include "src/frame/dock/LVDockModeDlg.h"
#include "src/frame/dock/LVDockTagDlg.h"

LVDockDialogBase* LVDockFarm::CreatePaneDialog(UINT paneId)
{
    switch (paneId) {
    case DockPaneId::Photos:
        return new LVDockModeDlg;
    case DockPaneId::Tags:
        return new LVDockTagDlg;
    case DockPaneId::Folders:
        return new LVDockFolderTreeDlg;
    // The Diary, Events and Timeline panes stay empty until their dialogs exist.
    case DockPaneId::Diary:
    case DockPaneId::Events:
    case DockPaneId::Timeline:
    default:
        return nullptr;
    }
}
