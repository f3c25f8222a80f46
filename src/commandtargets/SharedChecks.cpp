#include "src/commandtargets/SharedChecks.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/archive/PathHelpers.h"
#include "src/controls/AskAgainDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"

namespace {

PublishedSlideshowCheck g_publishedCheck = nullptr;

} // namespace

BOOL IsVista64()
{
    return FALSE;
}

void SetPublishedSlideshowCheck(PublishedSlideshowCheck check)
{
    g_publishedCheck = check;
}

BOOL ConfirmPublishFolderOverwrite(const CString& folder)
{
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (g_publishedCheck == nullptr || !g_publishedCheck(folder) || user == nullptr ||
        !user->GetPublishFlashWarning())
        return TRUE;
    CString message;
    message.Format(LoadResString(IDS_PUBLISH_FOLDER_NOT_EMPTY), RemoveTrailingBackslash(folder).GetString());
    AskAgainDlg box(nullptr, LoadResString(IDS_PUBLISH_FLASH_SLIDESHOW), message, TRUE, 100, 0);
    BOOL show = TRUE;
    const INT_PTR answer = box.DoModalWhileShown(show);
    user->SetPublishFlashWarning(show);
    return answer == IDOK ? TRUE : FALSE;
}
