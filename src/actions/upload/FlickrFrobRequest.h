#pragma once
// FlickrFrobRequest: asks for the frob the authorisation page and the token request are made with.
#include "src/actions/upload/FlickrRequest.h"

class FlickrFrobRequest : public FlickrRequest {
public:
    explicit FlickrFrobRequest(const LocalMachine& machine);

    BOOL Perform() override { return ParseReply(m_frobMarker, m_frob); }

    CString m_frob;

private:
    CString m_frobMarker;
};
