#include "src/actions/upload/FlickrAuthenticateRequest.h"

#include "src/settings/LocalMachine.h"

FlickrAuthenticateRequest::FlickrAuthenticateRequest(const LocalMachine& machine, const CString& frob)
    : FlickrRequest(machine, machine.GetFlickrMaxLoginTries()),
      m_tokenMarker(machine.GetFlickrCreateAuthTokenServletResponse())
{
    BuildQueryRequest(machine, {{machine.GetFlickrMethod(), machine.GetFlickrCreateAuthTokenServlet()},
                                {machine.GetFlickrFrob(), frob}});
}
