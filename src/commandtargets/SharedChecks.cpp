/*
 * Decides whether publishing into a folder may go ahead, asking the user when needed.
 * ConfirmPublishFolderOverwrite relies on two hooks set from outside: a test that says whether the
 * folder calls for the question, and a replacement for the message box.
 */
#include "src/commandtargets/SharedChecks.h"

#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/commandtargets/AlbumPhotowellModeCT.h"
#include "src/controls/AskAgainDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"

namespace {

PublishedFolderTest g_publishedFolderTest = nullptr;
OverwriteQuestion g_overwriteQuestion;

CString WithoutTrailingSeparator(const CString& folder)
{
    CString trimmed = folder;
    // A lone separator is kept, so "/" stays "/", while "/web//" becomes "/web".
    while (trimmed.GetLength() > 1 && (trimmed.Right(1) == u"/" || trimmed.Right(1) == u"\\"))
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    return trimmed;
}

} // namespace

BOOL AlbumPhotowellModeCT::IsVista64()
{
    // The program never runs as a 32-bit process under a 64-bit Windows 6.0.
    return FALSE;
}

void SetPublishedFolderTest(PublishedFolderTest test)
{
    g_publishedFolderTest = test;
}

void SetPublishOverwriteQuestion(OverwriteQuestion ask)
{
    g_overwriteQuestion = std::move(ask);
}

BOOL ConfirmPublishFolderOverwrite(const CString& folder, const OverwriteQuestion& ask)
{
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    // Until a test is installed no folder counts as published, and the answer is TRUE without a
    // question.
    const BOOL published = g_publishedFolderTest != nullptr && g_publishedFolderTest(folder);
    if (!published || user == nullptr || !user->GetPublishFlashWarning())
        return TRUE;
    CString message;
    message.Format(LoadResString(IDS_PUBLISH_FOLDER_NOT_EMPTY), static_cast<LPCTSTR>(WithoutTrailingSeparator(folder)));
    BOOL show = TRUE;
    BOOL yes = FALSE;
    // The caller's question goes before the installed one, and the box is used only when neither
    // is set.
    if (ask || g_overwriteQuestion) {
        yes = (ask ? ask : g_overwriteQuestion)(IDS_PUBLISH_FLASH_SLIDESHOW, message, show);
    } else {
        AskAgainDlg box(AfxGetMainWnd(), LoadResString(IDS_PUBLISH_FLASH_SLIDESHOW), message, TRUE, 100, 0);
        yes = box.DoModalWhileShown(show) == IDOK ? TRUE : FALSE;
    }
    // The setting is saved after a No as well as a Yes; once it is FALSE, later calls return TRUE
    // without asking.
    user->SetPublishFlashWarning(show);
    return yes;
}
