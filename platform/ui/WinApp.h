#pragma once
// CWinApp: the application object, whose Run is the UI thread's message loop with idle
// processing, and the last stop of command routing.
#include <memory>

#include "platform/core/Threads.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/Wnd.h"

class CCommandLineInfo;
class CRecentFileList;

class CWinApp : public CCmdTarget, public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // GetMessage, PreTranslateMessage, dispatch; OnIdle(count) while the queue is empty until it
    // returns FALSE, the count starting again after each message that is not a paint or a
    // repeated mouse move. Ends with ExitInstance on WM_QUIT.
    int Run() override;
    // The exit code that WM_QUIT carried.
    int ExitInstance() override;
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual BOOL PumpMessage();

    // ID_APP_EXIT: asks the main window to close, as its close box does.
    void OnAppExit();
    // The print set-up dialog; the printer chosen stays the application's for the next one. The
    // visible host, which has the dialog, defines it.
    void OnFilePrintSetup();

    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur; // the message PumpMessage took last
    CString m_strAppName;

    // The command line and the profile belong to the visible host (platform/uihost), which
    // defines these. The profile lives under HKEY_CURRENT_USER\Software\<registry key>\<profile
    // name> once SetRegistryKey has run; before that reads give the default and writes fail.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // The caller frees *ppData with delete[].
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // Reads the recent-file list of nMaxMRU entries.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Icons and cursors of the resource handle's module, else the program's own; shared
    // handles at the system size. The standard ones are the system cursors (IDC_...).
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    virtual void AddToRecentFileList(LPCTSTR lpszPathName)
    {
        if (s_addToRecentFileList != nullptr)
            s_addToRecentFileList(*this, lpszPathName);
    }
    // Set by the host's library, so that this library links without it.
    static inline void (*s_addToRecentFileList)(CWinApp&, LPCTSTR) = nullptr;

    CString m_strRegistryKey;
    CString m_strProfileName;
    std::shared_ptr<CRecentFileList> m_pRecentFileList;

    DECLARE_MESSAGE_MAP()
};

// The application object, or nullptr before one exists.
CWinApp* AfxGetApp();
// The application's name: the one its constructor gave, else the AFX_IDS_APP_TITLE string, else
// the program file's name. Message boxes take it for their caption.
CString AfxGetAppName();
CWnd* AfxGetMainWnd();
// The application's PreTranslateMessage on the thread that runs it, else the window tree's.
BOOL AfxPreTranslateMessage(MSG* pMsg);
