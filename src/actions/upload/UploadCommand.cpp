#include "src/actions/upload/UploadCommand.h"

#include "src/actions/ActionState.h"
#include "src/actions/upload/FlickrSizeDlg.h"
#include "src/actions/upload/YouTubeUploadDetailsDlg.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"

namespace {

// An upload that never started takes back the path changes gathered for it.
void DropPathChanges(Cmd* pathChanges)
{
    if (pathChanges == nullptr)
        return;
    pathChanges->Undo();
    pathChanges->Release();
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
        DropPathChanges(pathChanges);
        return FALSE;
    }
}

BOOL UploadCommand::RunVideoUpload(const CPtrArray& items, Cmd* pathChanges)
{
    (void)items;
    YouTubeUploadDetailsDlg details(m_user, m_machine, g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetPathName() : CString(),
                                    m_parent);
    details.DoModal();
    DropPathChanges(pathChanges);
    return FALSE;
}

BOOL UploadCommand::RunPhotoUpload(const CPtrArray& items, Cmd* pathChanges)
{
    (void)items;
    FlickrSizeDlg size(m_user, m_machine, m_parent);
    size.DoModal();
    DropPathChanges(pathChanges);
    return FALSE;
}

BOOL UploadCommand::RunPhotoSharingUpload(const CPtrArray& items, Cmd* pathChanges)
{
    (void)items;
    DropPathChanges(pathChanges);
    return FALSE;
}
