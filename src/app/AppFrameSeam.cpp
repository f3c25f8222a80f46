#include "src/app/AppFrameSeam.h"

#include "src/app/AppStartup.h"
#include "src/app/LumivaultApp.h"

BOOL AppFrameSeam::ConfirmCloseWhileBusy()
{
    return m_app.ConfirmStopOperations();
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
