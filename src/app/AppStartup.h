#pragma once
// The document manager's dialogs as the program has them so far: no file dialog and no start-up
// wizard yet, so File Open offers nothing and File New makes the plain empty album; questions
// and reports go to message boxes.
#include "src/document/DocManager.h"

class AppFileDialogs : public FileDialogSeam {
public:
    BOOL Run(const FileDialogRequest& request, CString& chosen) override;
};

class AppStartup : public StartupSeam {
public:
    StartupChoice RunWizard(BOOL documentExists) override;
    BOOL AskReplace(const CString& path) override;
    void ReportMessage(UINT stringId, const CString& path) override;
    void ImportFromFolder(const CString& folder, int mediaKind, BOOL ask) override;
};
