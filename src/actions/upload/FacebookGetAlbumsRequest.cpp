#include "src/actions/upload/FacebookGetAlbumsRequest.h"

#include "src/actions/upload/UploadReply.h"
#include "src/settings/LocalMachine.h"

namespace {

CString JoinIds(const std::vector<CString>& ids)
{
    CString joined;
    for (const CString& id : ids)
        joined += (joined.IsEmpty() ? CString() : CString(u",")) + id;
    return joined;
}

} // namespace

FacebookGetAlbumsRequest::FacebookGetAlbumsRequest(const LocalMachine& machine, const CString& listKey,
                                                   const CString& listValue, const CString& sessionKey,
                                                   const CString& sessionSecret)
    : FacebookRequest(machine, machine.GetFacebookMaxUploadAttempts()),
      m_albumMarker(machine.GetFacebookGetAlbumServletAlbumResponse()),
      m_idMarker(machine.GetFacebookGetAlbumServletAidResponse()),
      m_nameMarker(machine.GetFacebookGetAlbumServletNameResponse()),
      m_linkMarker(machine.GetFacebookGetAlbumServletLinkResponse())
{
    BuildFormRequest({{machine.GetFacebookMethod(), machine.GetFacebookGetAlbumServlet()},
                      {machine.GetFacebookSessionKey(), sessionKey},
                      {machine.GetFacebookVersion(), machine.GetFacebookVersionNumber()},
                      {listKey, listValue}},
                     sessionSecret);
}

FacebookGetAlbumsRequest::FacebookGetAlbumsRequest(const LocalMachine& machine, const std::vector<CString>& albumIds,
                                                   const CString& sessionKey, const CString& sessionSecret)
    : FacebookGetAlbumsRequest(machine, machine.GetFacebookAids(), JoinIds(albumIds), sessionKey, sessionSecret)
{
    m_albumIds = albumIds;
}

FacebookGetAlbumsRequest::FacebookGetAlbumsRequest(const LocalMachine& machine, const CString& userId,
                                                   const CString& sessionKey, const CString& sessionSecret)
    : FacebookGetAlbumsRequest(machine, machine.GetFacebookUid(), userId, sessionKey, sessionSecret)
{
    m_userId = userId;
}

BOOL FacebookGetAlbumsRequest::Perform()
{
    if (!FacebookRequest::Perform())
        return FALSE;
    const CString& reply = GetReplyText();
    int position = 0;
    while (true) {
        const int hit = UploadReply::FindMarker(reply, m_albumMarker, position, false);
        if (hit < 0)
            return m_albums.empty() ? FALSE : TRUE;
        position = hit + 1;
        FacebookAlbum album;
        if (!UploadReply::ValueAfter(reply, m_idMarker, position, false, album.albumId) ||
            !UploadReply::ValueAfter(reply, m_nameMarker, position, false, album.name) ||
            !UploadReply::ValueAfter(reply, m_linkMarker, position, false, album.link))
            return FALSE;
        m_albums.push_back(album);
    }
}

BOOL FacebookGetAlbumsRequest::FindAlbum(const CString& albumId, FacebookAlbum& album) const
{
    for (const FacebookAlbum& each : m_albums) {
        if (each.albumId.CompareNoCase(albumId) == 0) {
            album = each;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL FacebookGetAlbumsRequest::GetAlbum(int index, FacebookAlbum& album) const
{
    if (index < 0 || index >= GetAlbumCount())
        return FALSE;
    album = m_albums[static_cast<size_t>(index)];
    return TRUE;
}
