#include "src/actions/upload/FacebookUploadAction.h"

#include "src/actions/upload/FacebookFileUploadRequest.h"
#include "src/actions/upload/FacebookGetAlbumsRequest.h"
#include "src/settings/LocalMachine.h"

IMPLEMENT_DYNAMIC(FacebookUploadAction, UploadAction)

FacebookUploadAction::FacebookUploadAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                           const LocalMachine& machine, const CString& sessionKey,
                                           const CString& sessionSecret, const FacebookAlbumChoice& album)
    : UploadAction(ActionState(ActionUploadToFacebook), items, machine), m_sessionKey(sessionKey),
      m_sessionSecret(sessionSecret), m_album(album)
{
}

BOOL FacebookUploadAction::GetSizeLimit(int* limit)
{
    *limit = m_limit;
    return TRUE;
}

BOOL FacebookUploadAction::UploadFile(const CString& filePath, const CString& namePath)
{
    FacebookFileUploadRequest request(m_machine, filePath, namePath, m_sessionKey, m_sessionSecret, m_album);
    if (!request.Perform())
        return FALSE;
    if (m_albumLink.IsEmpty())
        LookUpAlbumLink(request.m_albumId);
    return TRUE;
}

void FacebookUploadAction::LookUpAlbumLink(const CString& albumId)
{
    FacebookGetAlbumsRequest request(m_machine, std::vector<CString>{albumId}, m_sessionKey, m_sessionSecret);
    FacebookAlbum album;
    if (request.Perform() && request.FindAlbum(albumId, album))
        m_albumLink = album.link;
}

BOOL FacebookUploadAction::Output()
{
    return OpenServicePage(m_albumLink, m_machine.GetFacebookLoginServer());
}
