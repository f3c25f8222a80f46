/*
 * Carries out the dialogs the document manager asks for through its two seams. AppFileDialogs
 * shows the file dialog and remembers it while it is open, so the main frame can cancel it from
 * outside. AppStartup runs the wizard through the application object, and its questions and
 * reports share FormatWithPath, which puts the path into the message text.
 */
#include "src/app/AppStartup.h"

#include "outside/common/FileDialog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/app/LumivaultApp.h"
#include "src/dialogs/SplashScreen.h"
#include "src/dialogs/StartupDlg.h"
#include "src/settings/CurrentUser.h"
#include "src/import/FolderImport.h"

namespace {


// The text of the string with the path in its place: "%1" in the framework's strings, "%s" in
// the program's own. A string without a place is shown as it is.
CString FormatWithPath(UINT stringId, const CString& path)
{
    const CString format = LoadResString(stringId);
    CString text = format;
    // AfxFormatString1 loads the string again by its id, so the copy loaded above serves to find
    // the placeholder and to supply the text for the other two cases. "%1" is tested first and
    // wins if both occur.
    if (format.Find(u"%1") >= 0)
        AfxFormatString1(text, stringId, path);
    else if (format.Find(u"%s") >= 0)
        text.Format(format, static_cast<LPCTSTR>(path));
    return text;
}

} // namespace

BOOL AppFileDialogs::Run(const FileDialogRequest& request, CString& chosen)
{
    const LPCTSTR defaultName = request.defaultName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(request.defaultName);
    // While no main window shows, the start-up wizard owns the prompt.
    CWnd* owner = AfxGetMainWnd();
    // Before the main window exists, or when its handle is gone, the dialog would otherwise have
    // no owner to be modal to.
    if (owner == nullptr || !owner->GetSafeHwnd())
        owner = StartupDlg::GetInstance();
    OCFileDialog dialog(request.open, request.defaultExt, defaultName, request.flags, nullptr, owner);
    if (!request.filterName.IsEmpty())
        dialog.AddFilterFull(request.filterName, request.filterPattern);
    if (!request.initialFolder.IsEmpty())
        dialog.SetInitialDir(request.initialFolder);
    if (request.titleId != 0)
        dialog.SetTitle(LoadResString(request.titleId));
    // The pointer refers to a local object, so it is set just for the modal loop and cleared at
    // once afterwards; Cancel and IsOpen rely on null meaning that no dialog is up.
    m_open = &dialog;
    const INT_PTR answer = dialog.DoModal();
    m_open = nullptr;
    // On anything but OK the caller's string keeps its old value.
    if (answer != IDOK)
        return FALSE;
    chosen = dialog.GetPathName();
    return TRUE;
}

void AppFileDialogs::Cancel()
{
    if (m_open)
        m_open->EndDialog(IDCANCEL);
}

StartupChoice AppStartup::RunWizard(BOOL documentExists)
{
    LumivaultApp* app = GetLumivaultApp();
    return app ? app->RunStartupWizard(documentExists) : StartupChoice();
}

StartupChoice LumivaultApp::RunStartupWizard(BOOL documentExists)
{
    StartupChoice choice;
    LumivaultApp* app = this;
    CurrentUser* user = app ? app->GetCurrentUser() : nullptr;
    LumivaultDocManager* documents = app ? app->GetDocManager() : nullptr;
    // Without settings or a document manager the default-made choice is returned and no wizard
    // appears.
    if (!user || !documents)
        return choice;
    // A splash screen still on show goes first; during start-up there is no main window yet.
    SplashScreen::CloseInstance();
    const DocTemplate& documentTemplate = documents->GetTemplate();
    StartupDlg wizard(*user, documents, documentExists, AfxGetMainWnd(),
                      documentTemplate.GetDocString(DocTemplate::docName),
                      documentTemplate.GetDocString(DocTemplate::filterExt));
    return wizard.MakeChoice(wizard.DoModal());
}

BOOL AppStartup::AskReplace(const CString& path)
{
    const CString question = FormatWithPath(IDS_REPLACE_FILE_QUESTION, path);
    return MessageBox(nullptr, question, LoadResString(IDS_REPLACE_FILE), MB_YESNO) == IDYES ? TRUE : FALSE;
}

void AppStartup::ReportMessage(UINT stringId, const CString& path)
{
    const CString text = FormatWithPath(stringId, path);
    // If the string resource yields no text, the path alone is shown rather than an empty box.
    AfxMessageBox(text.IsEmpty() ? path : text, MB_OK | MB_ICONEXCLAMATION);
}

void AppStartup::ImportFromFolder(const CString& folder, int mediaKind, BOOL ask)
{
    ::ImportFromFolder(folder, mediaKind, ask);
}

BOOL AppStartup::IsProcessingShellCommand()
{
    const LumivaultApp* app = GetLumivaultApp();
    return app && app->IsShellCommandInProgress();
}
