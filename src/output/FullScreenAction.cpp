/*
 * Opens the viewer frame over the main frame's monitor, runs it as a modal loop, then turns what
 * its session recorded into a single command on the document's stacks. The order after the loop
 * matters: the window goes, the session gives up its lock and hands over the edits, the frame
 * object is freed, and only then is the command executed.
 */
#include "src/output/FullScreenAction.h"

#include "outside/ui/Monitors.h"
#include "platform/ui/Activation.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/output/FullScreenDlg.h"
#include "src/output/FullScreenFrame.h"

#include <memory>

BOOL FullScreenAction::Run(AlbumItem* start, CTypedPtrArray<CPtrArray, AlbumItem*>& items)
{
    MainFrame* main = MainFrame::GetMainFrame();
    const CRect monitor =
        OUIGetMonitorRect(OUIMonitorFromWindow(main != nullptr ? main->m_hWnd : nullptr, MONITOR_DEFAULTTONEAREST), FALSE);
    auto frame = std::make_unique<FullScreenFrame>();
    // Owned by the main frame: a window manager keeps an unowned window to the work area, short
    // of the whole monitor.
    if (!frame->Create(main, start, &items, monitor))
        return FALSE;
    frame->SetWindowText(LoadResString(IDS_FULL_SCREEN_VIEW));
    if (CWinApp* app = AfxGetApp()) {
        HICON icon = app->LoadIcon(128);
        frame->SetIcon(icon, TRUE);
        frame->SetIcon(icon, FALSE);
    }
    // Remembered so that a main frame already disabled by something else is not enabled on the way
    // out.
    const BOOL mainWasEnabled = main != nullptr && main->IsWindowEnabled() ? TRUE : FALSE;
    if (mainWasEnabled)
        main->EnableWindow(FALSE);
    frame->RunModalLoop(0);
    frame->DestroyWindow();
    if (mainWasEnabled)
        main->EnableWindow(TRUE);
    // The viewing lock goes first: the commands leave locked items out.
    Kernel::CPtr<CmdSession> edits;
    // Destroying the window leaves the frame object in place, so its dialog can still be asked;
    // edits holds its own reference and outlives frame.reset().
    if (FullScreenDlg* dialog = frame->GetDialog()) {
        dialog->GetSession().ReleaseLock();
        edits = dialog->GetSession().MakeEditSession();
    }
    frame.reset();
    if (main != nullptr)
        ::SetActiveWindow(main->m_hWnd);
    if (edits && g_pAlbumDoc != nullptr)
        ExecuteCommand(edits.GetPtr(), *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
    return TRUE;
}
