#pragma once
// The application's answers to the main frame: the busy prompt before the window closes, the
// in-place edit test, the OLE start, the settings released once the window is gone, the
// document manager's file dialog, and the application-wide command target with what it asks,
// the import from disk among it.
#include "src/frame/MainFrameSeams.h"

class LumivaultApp;
class AppFileDialogs;

class AppFrameSeam : public MainFrameAppSeam {
public:
    AppFrameSeam(LumivaultApp& app, AppFileDialogs& dialogs) : m_app(app), m_dialogs(dialogs) {}

    BOOL ConfirmCloseWhileBusy() override;
    BOOL IsInPlaceEditActive() override;
    BOOL IsStartedAsOleServer() override;
    void ReleaseSettings() override;
    BOOL HasOpenFileDialog() override;
    void CancelFileDialog() override;
    CurrentUser* GetCurrentUser() override;
    BOOL CreateCommandTargets(MainFrame& frame) override;
    LocalMachine* GetLocalMachine() override;
    ASyncExecute* GetAsyncQueue() override;
    LumivaultDocManager* GetDocManager() override;
    BOOL RunDiskImport() override;
    BOOL RunDeviceImport() override;
    HWND ShowHelpTopic(const CString& text, UINT command) override;
    BOOL CheckForUpdates(BOOL automatic) override;
    void RunDeepZoomCommand(UINT command, CWnd* owner) override;
    BOOL HasMpgExportPlugin() override;

private:
    LumivaultApp& m_app;
    AppFileDialogs& m_dialogs;
};
