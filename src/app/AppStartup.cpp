#include "src/app/AppStartup.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/Dialog.h"

namespace {

constexpr UINT ReplaceQuestionId = 631;
constexpr UINT ReplaceCaptionId = 632;

// The text of the string, with the path for its "%s" when it has one.
CString FormatWithPath(UINT stringId, const CString& path)
{
    const CString format = LoadResString(stringId);
    if (format.Find(u"%s") < 0)
        return format;
    CString text;
    text.Format(format, static_cast<LPCTSTR>(path));
    return text;
}

} // namespace

BOOL AppFileDialogs::Run(const FileDialogRequest&, CString&)
{
    return FALSE;
}

StartupChoice AppStartup::RunWizard(BOOL)
{
    // Without the wizard the user makes no choice: the answer of a wizard closed at once.
    return StartupChoice();
}

BOOL AppStartup::AskReplace(const CString& path)
{
    return MessageBox(nullptr, FormatWithPath(ReplaceQuestionId, path), LoadResString(ReplaceCaptionId), MB_YESNO) == IDYES
               ? TRUE
               : FALSE;
}

void AppStartup::ReportMessage(UINT stringId, const CString& path)
{
    const CString text = FormatWithPath(stringId, path);
    AfxMessageBox(text.IsEmpty() ? path : text, MB_OK | MB_ICONEXCLAMATION);
}

void AppStartup::ImportFromFolder(const CString&, int, BOOL)
{
    // Importing joins the program later; the new album stays empty.
}
