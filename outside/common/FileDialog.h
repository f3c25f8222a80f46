#pragma once
// OCFileDialog: the common library's file dialog, built up call by call (filters one at a time,
// default extension and file, initial folder, title, buffer size, selected filter) and shown
// modally; 1 on OK.
#include "platform/core/CString.h"
#include "platform/uihost/dialogs/CommonDialogs.h"

class OCFileDialog : public CFileDialog {
public:
    // The filter is in the "Name|*.ext|...||" form; AddFilterFull adds more after it.
    explicit OCFileDialog(BOOL openDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr, DWORD flags = 0,
                          LPCTSTR filter = nullptr, CWnd* parent = nullptr);

    void AddFilterFull(LPCTSTR name, LPCTSTR pattern);
    // With or without its dot.
    void SetDefExt(LPCTSTR extension);
    void SetDefaultFile(LPCTSTR name);
    void SetInitialDir(LPCTSTR folder);
    void SetTitle(LPCTSTR title);
    // Characters the chosen path may take, its ending 0 included; a longer choice fails.
    void SetFileBufferSize(DWORD characters);
    // 1 for the first filter; the index callers keep between uses.
    void SetSelectedFilter(int index);
    int GetSelectedFilterIndex() const;

private:
    CString m_extension;
    CString m_folder;
    CString m_title;
};
