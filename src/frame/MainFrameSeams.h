#pragma once
// What the main frame and its command targets ask of the application and of the subsystems that
// join it later. The application installs its answers with MainFrame::SetAppSeam; without them
// the frame behaves as a plain start would: nothing busy, no in-place edit, not an OLE server,
// no command targets.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class ASyncExecute;
class CWnd;
class CurrentUser;
class LocalMachine;
class LumivaultDocManager;
class MainFrame;

class MainFrameAppSeam {
public:
    virtual ~MainFrameAppSeam() = default;
    // TRUE when the close may go on (nothing runs, the user agreed to stop it, or the session ends).
    virtual BOOL ConfirmCloseWhileBusy() { return TRUE; }
    virtual BOOL IsInPlaceEditActive() { return FALSE; }
    virtual BOOL IsStartedAsOleServer() { return FALSE; }
    // Once the main window is gone: the settings objects are released (the user's are saved).
    virtual void ReleaseSettings() {}
    // The document manager's file dialog.
    virtual BOOL HasOpenFileDialog() { return FALSE; }
    virtual void CancelFileDialog() {}
    // The show command the main window is shown with first; -1 once taken.
    virtual int GetShowCommand() { return m_showCommand; }
    virtual void SetShowCommand(int command) { m_showCommand = command; }
    // The user's settings (the developer menu's "DevMode"), or null.
    virtual CurrentUser* GetCurrentUser() { return nullptr; }
    // Tells the OLE items of an embedded album that it changed (TRUE) or closed (FALSE).
    virtual void NotifyAllItems(BOOL changed) { (void)changed; }

    // Makes the frame's application-wide command targets, which list themselves; FALSE fails
    // the frame's creation.
    virtual BOOL CreateCommandTargets(MainFrame& frame)
    {
        (void)frame;
        return TRUE;
    }
    // What the command targets ask: the machine's settings (or null), the help viewer and the
    // update check (TRUE when the window was asked to close for an installer).
    virtual LocalMachine* GetLocalMachine() { return nullptr; }
    // The queue of the item actions that run, or null.
    virtual ASyncExecute* GetAsyncQueue() { return nullptr; }
    // The program's documents, which open an album put back from a backup; null without them.
    virtual LumivaultDocManager* GetDocManager() { return nullptr; }
    // The import dialogs of photos from disk and from cameras and scanners, TRUE when photos
    // were added; they are cancelled until they are part of the program.
    virtual BOOL RunDiskImport() { return FALSE; }
    virtual BOOL RunDeviceImport() { return FALSE; }
    // Whether the MPG export templates of the slideshow discs are installed; without them the
    // slideshow page makes no disc buttons.
    virtual BOOL HasMpgExportPlugin() { return FALSE; }
    virtual HWND ShowHelpTopic(const CString& text, UINT command)
    {
        (void)text;
        (void)command;
        return nullptr;
    }
    virtual BOOL CheckForUpdates(BOOL automatic)
    {
        (void)automatic;
        return FALSE;
    }
    // The developer menu's Deep Zoom commands, whose export lives above the frame.
    virtual void RunDeepZoomCommand(UINT command, CWnd* owner)
    {
        (void)command;
        (void)owner;
    }

private:
    int m_showCommand = 1; // SW_SHOWNORMAL
};
