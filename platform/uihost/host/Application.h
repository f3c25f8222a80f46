#pragma once
// The application's start: the command line with the standard shell switches, the recent-file
// list kept in the profile, and AfxWinMain, which runs the application object over QApplication.
#include <vector>

#include "platform/core/CString.h"
#include "platform/ui/WinApp.h"

// What the command line asks for; the program derives from it to take switches of its own.
class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    // One parameter, without its leading "/" or "-" when bFlag; bLast for the final one.
    virtual void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast);
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    BOOL m_bRegisterPerUser = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    // The first switch the parser does not know, without its leading "/" or "-"; empty when none.
    CString m_strUnknownFlag;

protected:
    void ParseParamFlag(const CString& flag);
    void ParseParamNotFlag(const CString& param);
    void ParseLast(BOOL bLast);
};

// The most recently used files, newest first, kept in the profile as "File1", "File2"...
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

    int GetSize() const { return m_nSize; }
    // Empty for a place with no file.
    CString operator[](int nIndex) const;
    // Moves an existing entry to the front, else puts the path there and drops the oldest.
    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    void WriteList();

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;

private:
    int m_nSize;
    std::vector<CString> m_arrNames;
};

// Keeps the arguments that ParseCommandLine reads.
void AfxSetCommandLine(int argc, char** argv);
// Makes the QApplication, installs the Qt host, runs InitInstance and then Run (or ExitInstance
// when InitInstance fails) of the application object, and gives the exit code; -1 without one.
int AfxWinMain(int argc, char** argv);
