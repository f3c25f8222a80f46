/*
 * Passes the main frame's questions on to the application object, to the file dialogs and to the
 * import and export commands. It keeps no state beyond two references, so the application and the
 * dialogs must outlive it; the application owns it and withdraws it from MainFrame before
 * destroying either.
 */
#include "src/app/AppFrameSeam.h"

#include "src/app/AppSeams.h"
#include "src/app/AppStartup.h"
#include "src/app/LumivaultApp.h"
#include "src/commandtargets/FileCT.h"
#include "src/dialogs/HDImportDlg.h"
#include "src/dialogs/USBTwainImportDlg.h"
#include "src/frame/MainFrame.h"
#include "src/output/DZCExportCommand.h"

BOOL AppFrameSeam::ConfirmCloseWhileBusy()
{
    return m_app.ConfirmStopOperations();
}

// The MPEG templates the movie and disc exports write with were found at start-up.
BOOL AppFrameSeam::HasMpgExportPlugin()
{
    return m_app.IsMpegPluginPresent();
}

BOOL AppFrameSeam::IsInPlaceEditActive()
{
    return m_app.IsInPlaceEditActive();
}

BOOL AppFrameSeam::IsStartedAsOleServer()
{
    return m_app.IsStartedAsOleServer();
}

void AppFrameSeam::ReleaseSettings()
{
    // Besides deleting the settings, this detaches the document from the frame and from the
    // settings, so the frame must not rely on settings after the call.
    m_app.OnMainWindowClosed();
}

BOOL AppFrameSeam::HasOpenFileDialog()
{
    return m_dialogs.IsOpen();
}

void AppFrameSeam::CancelFileDialog()
{
    m_dialogs.Cancel();
}

CurrentUser* AppFrameSeam::GetCurrentUser()
{
    return m_app.GetCurrentUser();
}

BOOL AppFrameSeam::CreateCommandTargets(MainFrame& frame)
{
    // The target lists itself with the frame, which deletes it when it goes.
    new FileCT(frame.GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    return TRUE;
}

LocalMachine* AppFrameSeam::GetLocalMachine()
{
    return m_app.GetLocalMachine();
}

ASyncExecute* AppFrameSeam::GetAsyncQueue()
{
    // No background work may be installed, and an installed one may have no queue; callers have to
    // expect null in both cases.
    BackgroundWorkSeam* work = m_app.GetBackgroundWork();
    return work != nullptr ? work->GetAsyncQueue() : nullptr;
}

LumivaultDocManager* AppFrameSeam::GetDocManager()
{
    return m_app.GetDocManager();
}

HWND AppFrameSeam::ShowHelpTopic(const CString& text, UINT command)
{
    return m_app.ShowHelpTopic(text, command);
}

BOOL AppFrameSeam::RunDiskImport()
{
    return RunHDImportDialog();
}

BOOL AppFrameSeam::RunDeviceImport()
{
    return RunDeviceImportDialog();
}

BOOL AppFrameSeam::CheckForUpdates(BOOL automatic)
{
    return m_app.CheckForUpdates(automatic);
}

void AppFrameSeam::RunDeepZoomCommand(UINT command, CWnd* owner)
{
    DZCExportCommand::Run(command, owner);
}
