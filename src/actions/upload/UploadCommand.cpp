/*
 * Leads from a command's action id to the dialogs of one service and settles who looks after the
 * path changes. Until a login dialog is built they are this code's to undo and release, on a
 * cancelled details dialog as on an unknown id. From then on the login dialog has them, and they
 * are not touched here again.
 */
#include "src/actions/upload/UploadCommand.h"

#include "src/actions/ActionState.h"
#include "src/actions/upload/FacebookLoginDlg.h"
#include "src/actions/upload/FlickrLoginDlg.h"
#include "src/actions/upload/FlickrSizeDlg.h"
#include "src/actions/upload/YouTubeLoginDlg.h"
#include "src/actions/upload/YouTubeUploadDetailsDlg.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"

namespace {

// An upload that never started takes back the path changes gathered for it.
void DropPathChanges(Cmd* pathChanges)
{
    if (pathChanges == nullptr)
        return;
    // Undo has to come first, since Release may free the command.
    pathChanges->Undo();
    pathChanges->Release();
}

CTypedPtrArray<CPtrArray, AlbumItem*> Typed(const CPtrArray& items)
{
    // The cast is unchecked, so each entry must really be an AlbumItem. The new array adds no
    // references of its own.
    CTypedPtrArray<CPtrArray, AlbumItem*> typed;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        typed.Add(static_cast<AlbumItem*>(items[i]));
    return typed;
}

} // namespace

BOOL UploadCommand::Run(int actionId, const CPtrArray& items, Cmd* pathChanges)
{
    switch (actionId) {
    case ActionUploadToYouTube:
        return RunVideoUpload(items, pathChanges);
    case ActionUploadToFlickr:
        return RunPhotoUpload(items, pathChanges);
    case ActionUploadToFacebook:
        return RunPhotoSharingUpload(items, pathChanges);
    default:
        // The caller passed the changes along with the call, so an id that matches no service has
        // to drop them too.
        DropPathChanges(pathChanges);
        return FALSE;
    }
}

BOOL UploadCommand::RunVideoUpload(const CPtrArray& items, Cmd* pathChanges)
{
    // With no document open the dialog gets an empty path.
    YouTubeUploadDetailsDlg details(m_user, m_machine, g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetPathName() : CString(),
                                    m_parent);
    if (details.DoModal() != IDOK) {
        DropPathChanges(pathChanges);
        return FALSE;
    }
    YouTubeLoginDlg login(m_user, m_machine, Typed(items), details.GetTitle(), details.GetCategory(),
                          details.GetDescription(), details.SplitTags(), pathChanges, m_queue, m_parent);
    // A cancelled login does not call DropPathChanges: the dialog received the changes, and a
    // second undo here could follow its own.
    return login.DoModal() == IDOK ? TRUE : FALSE;
}

BOOL UploadCommand::RunPhotoUpload(const CPtrArray& items, Cmd* pathChanges)
{
    FlickrSizeDlg size(m_user, m_machine, m_parent);
    if (size.DoModal() != IDOK) {
        DropPathChanges(pathChanges);
        return FALSE;
    }
    FlickrLoginDlg login(m_user, m_machine, Typed(items), size.KeepsOriginalDimensions(), size.GetUploadSize(),
                         pathChanges, m_queue, m_parent);
    return login.DoModal() == IDOK ? TRUE : FALSE;
}

BOOL UploadCommand::RunPhotoSharingUpload(const CPtrArray& items, Cmd* pathChanges)
{
    // No question comes before this login, so there is no earlier cancel that would have to drop
    // the path changes.
    FacebookLoginDlg login(m_user, m_machine, Typed(items), pathChanges, m_queue, m_parent);
    return login.DoModal() == IDOK ? TRUE : FALSE;
}
