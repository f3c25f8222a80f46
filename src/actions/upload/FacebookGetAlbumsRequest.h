#pragma once
// FacebookGetAlbumsRequest: lists the user's albums, or the albums of the given ids.
#include "src/actions/upload/FacebookRequest.h"

#include <vector>

struct FacebookAlbum {
    CString albumId;
    CString name;
    CString link;
};

class FacebookGetAlbumsRequest : public FacebookRequest {
public:
    FacebookGetAlbumsRequest(const LocalMachine& machine, const std::vector<CString>& albumIds,
                             const CString& sessionKey, const CString& sessionSecret);
    FacebookGetAlbumsRequest(const LocalMachine& machine, const CString& userId, const CString& sessionKey,
                             const CString& sessionSecret);

    BOOL Perform() override;

    // The first album whose id equals the given one, ignoring case.
    BOOL FindAlbum(const CString& albumId, FacebookAlbum& album) const;
    BOOL GetAlbum(int index, FacebookAlbum& album) const;
    int GetAlbumCount() const { return static_cast<int>(m_albums.size()); }

    std::vector<FacebookAlbum> m_albums;
    std::vector<CString> m_albumIds;
    CString m_userId;

private:
    FacebookGetAlbumsRequest(const LocalMachine& machine, const CString& listKey, const CString& listValue,
                             const CString& sessionKey, const CString& sessionSecret);

    CString m_albumMarker;
    CString m_idMarker;
    CString m_nameMarker;
    CString m_linkMarker;
};
