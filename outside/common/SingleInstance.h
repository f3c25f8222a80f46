#pragma once
// OCSingleInstance: one running copy of the program per user and display session, and the
// hand-over by which a later copy brings the running one to the front and passes it a command.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <functional>
#include <memory>

class OCSingleInstance {
public:
    static OCSingleInstance* Instance();
    ~OCSingleInstance();

    // Non-zero for the first running copy, which from then on holds the user's lock and listens
    // for later copies on the thread that called (a Qt application must exist for that).
    // nameId is the string whose first line names the main window's class.
    BOOL Create(UINT nameId, UINT reserved1, UINT reserved2);
    // The main window's class name: the first line of the name string and " Class".
    CString GetClassName() const;

    // From a later copy: asks the running copy to come to the front and, with a non-zero
    // command id, to post that command to its main window. FALSE when no copy answered.
    BOOL ActivateRunningInstance(UINT commandId = 0);

    // The window that receives handed-over commands; without one, the application's main window.
    void SetMainWindow(HWND hwnd);
    // Raises the main window when a later copy asks; runs on the listening thread.
    void SetActivateHandler(std::function<void(HWND mainWindow)> handler);
    // Stops listening and gives up the lock.
    void Close();

    // Where the lock and the socket live: the user's private runtime folder; empty when there is
    // none, and then every copy runs as the first.
    static CString GetRendezvousFolder();
    // The lock a copy of that main-window class holds while it runs, and the socket it listens
    // on, for this display session; empty without a rendezvous folder.
    static CString GetLockPath(const CString& className);
    static CString GetSocketPath(const CString& className);

private:
    OCSingleInstance();
    struct State;
    std::unique_ptr<State> m_state;
};
