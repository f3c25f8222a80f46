#include "src/actions/upload/FlickrFrobRequest.h"

#include "src/settings/LocalMachine.h"

FlickrFrobRequest::FlickrFrobRequest(const LocalMachine& machine)
    : FlickrRequest(machine, machine.GetFlickrMaxLoginTries()),
      m_frobMarker(machine.GetFlickrCreateFrobTokenServletResponse())
{
    BuildQueryRequest(machine, {{machine.GetFlickrMethod(), machine.GetFlickrCreateFrobTokenServlet()}});
}
