#pragma once
// The document manager's dialogs: the common file dialog, the start-up wizard whose outcome
// becomes the StartupChoice, questions and reports in message boxes.
#include "src/document/DocManager.h"

class OCFileDialog;

class AppFileDialogs : public FileDialogSeam {
public:
    BOOL Run(const FileDialogRequest& request, CString& chosen) override;
    BOOL IsOpen() const { return m_open != nullptr; }
    // Ends the dialog being shown as cancelled.
    void Cancel();

private:
    OCFileDialog* m_open = nullptr;
};

class AppStartup : public StartupSeam {
public:
    StartupChoice RunWizard(BOOL documentExists) override;
    BOOL AskReplace(const CString& path) override;
    void ReportMessage(UINT stringId, const CString& path) override;
    void ImportFromFolder(const CString& folder, int mediaKind, BOOL ask) override;
    BOOL IsProcessingShellCommand() override;
};
